/*
 * Shows the stock items a stocktaking search found, so the person can move to one of them. The
 * dialog changes nothing but the current row of the data set it is given. setItems attaches that
 * set to the grid and follows its current-row signal. DataSource1DataChange then shows the row's
 * note and its picture, read from the photo folder.
 */
#include "stock/ui/PandianSelDlg.h"

#include "core/platform/GridColumns.h"
#include "core/base/Paths.h"
#include "core/data/DataSet.h"
#include "core/platform/ListGrid.h"
#include "ui_TfrmPandianSel.h"

#include <QLabel>
#include <QBoxLayout>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmPandianSel* frmPandianSel = nullptr;

namespace {

QString textOf(const qm::DataSet& data, const QString& field)
{
    return qm::textOr(data, field);
}

} // namespace

TfrmPandianSel::TfrmPandianSel(QWidget* parent) : FormWindow(parent)
{
    ui->verticalLayout->setStretch(0, 1);   // the found items get the room
    qm::GridColumn stock = qm::gridColumn(u"库存总量"_s, 70);
    stock.footer = qm::GridFooter::sum();
    qm::GridColumn code = qm::gridColumn(u"服装编码"_s, 80, u"产品编码"_s);
    code.footer = qm::GridFooter::count();
    qm::GridColumn cost = qm::gridColumn(u"进货价格"_s, 70);
    // The purchase price column is present but hidden until chosen for output.
    cost.visible = false;
    ui->DBGridEh1->setColumns({qm::gridColumn(u"所属部门"_s, 80), stock, qm::gridColumn(u"销售价格"_s, 70), code,
                           qm::gridColumn(u"服装名称"_s, 120, u"产品名称"_s), qm::gridColumn(u"商品类型"_s, 70, u"产品类型"_s),
                           qm::gridColumn(u"计量单位"_s, 60), qm::gridColumn(u"品牌"_s, 70), qm::gridColumn(u"季节"_s, 60), qm::gridColumn(u"厂家"_s, 100), cost,
                           qm::gridColumn(u"会员价格"_s, 70), qm::gridColumn(u"库存上限"_s, 60), qm::gridColumn(u"库存下限"_s, 60),
                           qm::gridColumn(u"进货日期"_s, 90), qm::gridColumn(u"状态"_s, 60)});

    ui->BitBtn1->setDefault(true);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click closes the dialog just as OK does.
    connect(ui->DBGridEh1, &qm::ListGrid::rowDoubleClicked, this, &QDialog::accept);
}

TfrmPandianSel::~TfrmPandianSel() = default;

void TfrmPandianSel::setItems(qm::DataSet* items)
{
    // The previous set is disconnected, so its row changes no longer update this dialog. Passing
    // null, as the stocktaking window does after the picker closes, detaches the dialog
    // completely.
    if (m_items)
        disconnect(m_items, nullptr, this, nullptr);
    m_items = items;
    ui->DBGridEh1->setDataSet(items);
    if (items)
        connect(items, &qm::DataSet::currentRowChanged, this, &TfrmPandianSel::DataSource1DataChange);
    // This runs once straight away, so the note and picture match the new set's current row, or
    // are cleared when the set is null.
    DataSource1DataChange();
}

void TfrmPandianSel::DataSource1DataChange()
{
    // With no set, a closed set or no current row, the memo and the picture are both cleared.
    const bool hasRow = m_items && m_items->isActive() && m_items->recNo() >= 0;
    ui->Memo1->setPlainText(hasRow ? textOf(*m_items, u"备注"_s) : QString());
    // photo/ + 图片 from the data folder; no name, or a file that cannot be read, hides it
    const QString picture = hasRow ? textOf(*m_items, u"图片"_s) : QString();
    QPixmap pixmap;
    // The pixmap stays null when the name is empty or the file cannot be loaded, and a null pixmap
    // hides the image.
    if (!picture.isEmpty())
        pixmap.load(qm::homePath(u"photo/"_s + picture));
    ui->Image1->setPixmap(pixmap);
    ui->Image1->setVisible(!pixmap.isNull());
}
