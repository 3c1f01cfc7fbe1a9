/*
 * A dialog that records a stock change, in or out, against one stock item. The person searches
 * items through frmSellCunIf, picks a change type whose direction is looked up in [变动类型], types a
 * quantity, and confirms on a grid row. For items that keep colour rows, frmSelCC picks the colour
 * and size cells first. saveStockChange then books the change, and on success the grid is
 * requeried. FormShow resets the boxes each time the dialog is shown.
 */
#include "stock/ui/AddBdDlg.h"

#include "core/platform/GridColumns.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/DictionaryNames.h"
#include "core/platform/Forms.h"
#include "core/platform/ListGrid.h"
#include "stock/ColourSizeMatrix.h"
#include "stock/StockChange.h"
#include "stock/ui/PurchaseListWindow.h"
#include "stock/ui/SelCCDlg.h"
#include "stock/ui/SellCunIfDlg.h"
#include "ui_TfrmAddBd.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// A global pointer to the dialog, null until it is set.
TfrmAddBd* frmAddBd = nullptr;

namespace {

QList<qm::GridColumn> gridColumns()
{
    using qm::GridColumn;
    // The stock column's footer sums the rows shown, and the code column's footer counts them.
    GridColumn stock = qm::gridColumn(u"库存总量"_s, 70);
    stock.footer = qm::GridFooter::sum();
    GridColumn code = qm::gridColumn(u"服装编码"_s, 80, u"产品货号"_s);
    code.footer = qm::GridFooter::count();
    return {qm::gridColumn(u"所属部门"_s, 80), stock, code, qm::gridColumn(u"条形码"_s, 120), qm::gridColumn(u"服装名称"_s, 120, u"产品名称"_s),
            qm::gridColumn(u"商品类型"_s, 70, u"产品类型"_s), qm::gridColumn(u"计量单位"_s, 60), qm::gridColumn(u"品牌"_s, 70), qm::gridColumn(u"季节"_s, 60),
            qm::gridColumn(u"厂家"_s, 100), qm::gridColumn(u"进货价格"_s, 70), qm::gridColumn(u"进货折扣"_s, 60), qm::gridColumn(u"销售价格"_s, 70),
            qm::gridColumn(u"会员价格"_s, 70), qm::gridColumn(u"库存上限"_s, 60), qm::gridColumn(u"库存下限"_s, 60), qm::gridColumn(u"进货日期"_s, 90),
            qm::gridColumn(u"状态"_s, 60), qm::gridColumn(u"颜色尺码设置"_s, 100)};
}

} // namespace

TfrmAddBd::TfrmAddBd(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh1->setColumns(gridColumns());
    ui->DBGridEh1->setDataSet(ADOQuery1);
    // the grid scrolls: however many columns it has, the window fits a small screen
    ui->DBGridEh1->setMinimumSize(400, 200);

    // activated fires only on a pick by the person, so the clearing and setCurrentIndex(-1) in
    // FormShow do not trigger a lookup.
    connect(ui->ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmAddBd::Button1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmAddBd::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmAddBd::BitBtn2Click);
    // A double click on a row confirms, just as BitBtn1 does.
    connect(ui->DBGridEh1, &qm::ListGrid::rowDoubleClicked, this, [this] { BitBtn1Click(); });
}

TfrmAddBd::~TfrmAddBd() = default;

void TfrmAddBd::FormShow()
{
    ui->ComboBox1->clear();
    // The change types are reloaded from [变动类型] each time the dialog is shown.
    qm::guarded([&] { ui->ComboBox1->addItems(qm::dictionaryNames(u"变动类型"_s, u"名称"_s)); });
    // Index -1 leaves no type chosen, so BitBtn1Click refuses until one is picked.
    ui->ComboBox1->setCurrentIndex(-1);
    ui->Edit1->clear();
    ui->Edit3->clear();
    ui->Memo1->clear();
    ui->Edit2->setText(qm::loginSession().OperatorName);
    // Closing the grid's dataset means a new search is needed; BitBtn1Click returns at once on an
    // inactive dataset.
    ADOQuery1->close();
}

void TfrmAddBd::ComboBox1Change()
{
    qm::guarded([&] {
        const QVariant direction = qm::db().scalar(u"select [出入库] from [变动类型] where [名称]=?"_s,
                                                   {ui->ComboBox1->currentText()});
        // When the lookup gives no valid value, Edit3 keeps its previous text; BitBtn1Click checks
        // the direction before booking.
        if (direction.isValid())
            ui->Edit3->setText(direction.toString());
    });
}

// 查询库存商品
void TfrmAddBd::Button1Click()
{
    qm::ensureForm(frmSellCunIf);
    qm::services().showModal(frmSellCunIf);
    // A cancelled search leaves the grid as it was.
    if (!frmSellCunIf->Accepted)
        return;
    qm::guarded([&] {
        ADOQuery1->close();
        // The grid opens with the SQL the search dialog built.
        ADOQuery1->open(frmSellCunIf->SqlText);
    });
}

// 确定变动, and a double click on the grid
void TfrmAddBd::BitBtn1Click()
{
    if (!ADOQuery1->isActive() || ADOQuery1->recNo() < 0)
        return;
    if (ui->ComboBox1->currentText().isEmpty()) {
        qm::showWarning(u"请选择变动类型！"_s);
        return;
    }
    if (ui->Edit1->text().isEmpty()) {
        qm::showWarning(u"请输入变动数量！"_s);
        return;
    }
    // Empty text was handled above, so a missing value here means text that is not an acceptable
    // quantity.
    const std::optional<double> quantity = qm::stockChangeQuantity(ui->Edit1->text());
    if (!quantity) {
        qm::showWarning(qm::stockChangeQuantityErrorMessage());
        ui->Edit1->setFocus();
        return;
    }
    const QString direction = ui->Edit3->text();
    // The direction must be exactly kStockOut or kStockIn; a change type whose [出入库] holds
    // anything else is refused.
    if (direction != qm::kStockOut && direction != qm::kStockIn) {
        qm::showWarning(qm::stockChangeDirectionErrorMessage());
        return;
    }

    qm::StockChangeRequest request;
    request.stockItemId = qm::currentText(*ADOQuery1, u"ID"_s).toLongLong();
    request.changeType = ui->ComboBox1->currentText();
    request.direction = direction;
    request.quantity = *quantity;
    request.note = ui->Memo1->toPlainText();
    request.operatorName = qm::loginSession().OperatorName;

    // The item's mode decides whether colour and size cells must be picked.
    const QString mode = qm::currentText(*ADOQuery1, u"颜色尺码设置"_s);
    qm::guarded([&] {
        if (qm::keepsColourRows(mode)) {
            TfrmSelCC* picker = qm::ensureForm(frmSelCC);
            picker->LoadItem(request.stockItemId, qm::currentText(*ADOQuery1, u"所属尺码名称"_s), mode,
                             *quantity);
            // stock coming in needs none there already
            picker->CheckStock = direction == qm::kStockOut;
            qm::services().showModal(picker);
            // Cancelling the picker books nothing.
            if (!picker->Accepted)
                return;
            for (const TfrmSelCC::Cell& c : picker->PickedCells())
                request.cells << qm::StockChangeCell{c.colour, c.size, c.slot};
        }
        // An item without colour rows is booked with an empty cell list.
        const qm::StockChangeResult r = qm::saveStockChange(qm::db(), request);
        if (!r.booked) {
            qm::services().messageBox(r.message, u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
            return;
        }
        // the grid shows the item's stock as it now stands, other programs' changes included
        ADOQuery1->requery();
        qm::showInfo(u"当前商品变动成功！"_s);
    });
}

// 关闭返回
void TfrmAddBd::BitBtn2Click()
{
    // Closing returns without booking anything.
    reject();
}
