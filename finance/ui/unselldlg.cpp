/*
 * Lists unsold goods with their stock. The constructor wires the grid through setUpList and tunes
 * its large-result reading. FormShow closes the query and resets the period check box, the dates
 * and the brand choices. Button1Click opens the query for the chosen brand, and passes a period
 * only when the check box is ticked.
 */
#include "finance/ui/unselldlg.h"

#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/ListGrid.h"
#include "finance/Rankings.h"
#include "finance/ui/RankingTools.h"
#include "ui_Tfrmunsell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

using namespace Qt::StringLiterals;

Tfrmunsell* frmunsell = nullptr;

QList<qm::GridColumn> Tfrmunsell::gridColumns()
{
    // The first column's footer is the fixed label "合计", and the stock column's footer is the sum
    // of its rows.
    return {qm::footed(qm::gridColumn(u"服装编码"_s, 100, u"产品货号"_s), qm::GridFooter::fixed(u"合计"_s)),
            qm::gridColumn(u"服装名称"_s, 160, u"产品名称"_s), qm::gridColumn(u"品牌"_s, 90),
            qm::footed(qm::gridColumn(u"库存量"_s, 80), qm::GridFooter::sum())};
}

Tfrmunsell::Tfrmunsell(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = qm::setUpList(this, ui->DBGridEh1, gridColumns(), ui->Button2, ui->Button3, ui->Button4);
    // one row per goods code of the catalogue
    qm::LargeResult grouped;
    // Only memoryLimit departs from the LargeResult defaults; the rest stay as constructed.
    grouped.memoryLimit = 200000;
    ui->DBGridEh1->setLargeResult(grouped);
    connect(ui->Button1, &QPushButton::clicked, this, &Tfrmunsell::Button1Click);
}

Tfrmunsell::~Tfrmunsell() = default;

void Tfrmunsell::FormShow()
{
    ADOQuery1->close();
    ui->CheckBox1->setChecked(false);
    qm::setToday(ui->DateTimePicker1, ui->DateTimePicker2);
    qm::fillChoices(ui->ComboBox1, u"select [品牌名称] from [品牌]"_s);
}

void Tfrmunsell::Button1Click()
{
    // Left empty, the optional asks unsoldStatement for all time. The dates are read only when the
    // box is ticked, so stale dates never narrow an unticked query.
    std::optional<qm::DayPeriod> period;
    if (ui->CheckBox1->isChecked())
        period = qm::periodOf(ui->DateTimePicker1, ui->DateTimePicker2);
    qm::openList(ADOQuery1, [&] { return qm::unsoldStatement(ui->ComboBox1->currentText(), period); });
}
