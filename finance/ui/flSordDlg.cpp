/*
 * Best-selling categories window. Each tab names a grouping attribute. Listing runs the sales
 * category statement for the tab's field over the picked period, then retitles the key column
 * after the tab. A tab change lists at once, except when FormShow resets to the first tab; the
 * m_showing flag suppresses that case.
 */
#include "finance/ui/flSordDlg.h"

#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/ListGrid.h"
#include "finance/Rankings.h"
#include "finance/ui/RankingTools.h"
#include "ui_TfrmFlSort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

using namespace Qt::StringLiterals;

TfrmFlSort* frmFlSort = nullptr;

QList<qm::GridColumn> TfrmFlSort::gridColumns()
{
    const qm::GridFooter sum = qm::GridFooter::sum();
    return {qm::footed(qm::gridColumn(u"操作"_s, 200, u"产品货号"_s), qm::GridFooter::fixed(u"合计"_s)),
            qm::footed(qm::gridColumn(u"销售数量"_s, 80), sum),
            qm::footed(qm::moneyColumn(u"销售合计"_s, 90), sum),
            qm::footed(qm::moneyColumn(u"销售成本"_s, 90), sum),
            qm::footed(qm::moneyColumn(u"销售利润"_s, 90), sum)};
}

TfrmFlSort::TfrmFlSort(QWidget* parent) : FormWindow(parent)
{
    // The returned dataset is the one opendata refreshes and the three list buttons act on.
    ADOQuery1 = qm::setUpList(this, ui->DBGridEh1, gridColumns(), ui->Button2, ui->Button3, ui->Button4);
    // one row per group: as many as the catalogue has codes, read in one statement
    qm::LargeResult grouped;
    grouped.memoryLimit = 200000;
    ui->DBGridEh1->setLargeResult(grouped);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmFlSort::Button1Click);
    for (const qm::StatTab& t : qm::bestCategoryTabs())
        ui->PageControl1->addTab(t.caption);
    ui->PageControl1->setDrawBase(false);
    // setCurrentIndex in FormShow also fires this signal, and m_showing keeps that reset from
    // running a query.
    connect(ui->PageControl1, &QTabBar::currentChanged, this, [this] {
        if (!m_showing)
            Button1Click();
    });
}

TfrmFlSort::~TfrmFlSort() = default;

void TfrmFlSort::FormShow()
{
    qm::setToday(ui->DateTimePicker1, ui->DateTimePicker2);
    // back to the first tab without listing: the list stays as it was
    m_showing = true;
    ui->PageControl1->setCurrentIndex(0);
    m_showing = false;
}

void TfrmFlSort::opendata(const QString& field, const QString& title)
{
    const bool ok = qm::openList(ADOQuery1, [&] {
        return qm::categoryStatement(qm::StatSource::Sales, field, qm::StatChoice::All, ui->DateTimePicker1->date(),
                                     ui->DateTimePicker2->date());
    });
    // A failed open leaves the grid's columns and titles as they were.
    if (!ok)
        return;
    QList<qm::GridColumn> cols = gridColumns();
    // Only the key column follows the tab. A tab captioned X titles column 0 X in place of 操作,
    // while the measure columns keep their fixed titles.
    cols[0].title = title;
    ui->DBGridEh1->columns()->reset(cols);
}

void TfrmFlSort::Button1Click()
{
    const int tab = ui->PageControl1->currentIndex();
    // Guards against -1 when no tab is current, and against an index past the known tabs.
    if (tab < 0 || tab >= qm::bestCategoryTabs().size())
        return;
    const qm::StatTab& t = qm::bestCategoryTabs().at(tab);
    opendata(t.field, t.caption);
}
