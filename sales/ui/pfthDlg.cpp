/*
 * Picks a sold line for a wholesale return. The person types exact conditions and the matching
 * rows of 销售管理 are listed in ADOQuery1. On 确定, the return quantity is checked against the current
 * row's sold quantity. The stock item's figures are then read into the hidden boxes Edit7 and
 * Edit8, Accepted is set and the dialog closes. The caller reads ChosenLine, ChosenStock and
 * ReturnQuantity afterwards. These all read from the dialog's own boxes and current row, so they
 * must be called before the next showing resets them.
 */
#include "sales/ui/pfthDlg.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/NumberLimits.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/DictionaryNames.h"
#include "core/data/SqlText.h"
#include "core/platform/GridColumns.h"
#include "core/platform/ListGrid.h"
#include "sales/SaleReturn.h"
#include "sales/Wholesale.h"
#include "stock/GoodsLookup.h"
#include "ui_Tfrmpfth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>

using namespace Qt::StringLiterals;

Tfrmpfth* frmpfth = nullptr;

namespace {

} // namespace

QList<qm::GridColumn> Tfrmpfth::gridColumns()
{
    qm::GridColumn bill = qm::gridColumn(u"单据号"_s, 110);
    // The bill column counts rows, the code column carries the fixed 合计 label, and the quantity
    // and amount columns sum their values.
    bill.footer = qm::GridFooter::count();
    qm::GridColumn code = qm::gridColumn(u"服装编码"_s, 80, u"产品货号"_s);
    code.footer = qm::GridFooter::fixed(u"合计"_s);
    qm::GridColumn quantity = qm::gridColumn(u"数量"_s, 50);
    quantity.footer = qm::GridFooter::sum();
    qm::GridColumn amount = qm::gridColumn(u"合计"_s, 70);
    amount.footer = qm::GridFooter::sum();
    return {
        qm::gridColumn(u"会员卡号"_s, 90, u"批发商"_s),
        bill,
        code,
        qm::gridColumn(u"条形码"_s, 110),
        qm::gridColumn(u"服装名称"_s, 110, u"产品名称"_s),
        qm::gridColumn(u"颜色"_s, 50),
        qm::gridColumn(u"尺码"_s, 50),
        qm::gridColumn(u"定价"_s, 60),
        quantity,
        qm::gridColumn(u"折扣"_s, 50),
        amount,
        qm::gridColumn(u"商品类型"_s, 60, u"类型"_s),
        qm::gridColumn(u"计量单位"_s, 50, u"单位"_s),
    };
}

Tfrmpfth::Tfrmpfth(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    // Sale lines grow with the years: the grid reads them as it scrolls.
    ui->DBGridEh2->setColumns(gridColumns());
    ui->DBGridEh2->setDataSet(ADOQuery1);
    ui->DBGridEh2->setLargeResult({}, {u"ID"_s, u"尺码号"_s, u"推销员"_s, u"所属部门"_s, u"品牌"_s, u"季节"_s,
                                  u"厂家"_s, u"进货价格"_s});
    ui->BitBtn2->setAutoDefault(false);

    // Every handler except BitBtn2 runs inside qm::guarded; BitBtn2 only clears a flag and closes.
    connect(ui->SpeedButton1, &QToolButton::clicked, this, [this] { qm::guarded([this] { SpeedButton1Click(); }); });
    connect(ui->SpeedButton2, &QToolButton::clicked, this, [this] { qm::guarded([this] { SpeedButton2Click(); }); });
    // A double click on a row does the same as 确定.
    connect(ui->DBGridEh2, &qm::ListGrid::rowDoubleClicked, this, [this] { qm::guarded([this] { BitBtn1Click(); }); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { qm::guarded([this] { BitBtn1Click(); }); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &Tfrmpfth::BitBtn2Click);
}

Tfrmpfth::~Tfrmpfth() = default;

void Tfrmpfth::FormShow()
{
    qm::guarded([this] {
        // Resetting first is what makes Accepted false at every showing. The wholesaler list is
        // then reloaded and left with no selection and no text.
        SpeedButton2Click();
        ui->edit4->clear();
        ui->edit4->addItems(qm::dictionaryNames(u"批发商"_s, u"批发商名称"_s));
        ui->edit4->setCurrentIndex(-1);
        ui->edit4->setEditText(QString());
    });
}

void Tfrmpfth::SpeedButton2Click()
{
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit6})
        e->clear();
    ui->edit4->setEditText(QString());
    // The date condition takes effect only when CheckBox1 is ticked, so the date is just preset to
    // today. The return quantity defaults to 1.
    ui->DateTimePicker1->setDate(qm::Clock::today());
    ui->Edit5->setText(u"1"_s);
    Accepted = false;
    ui->CheckBox1->setChecked(false);
    // Closing the list means a line found at an earlier showing cannot be confirmed by a stray 确定.
    ADOQuery1->close();
}

void Tfrmpfth::SpeedButton1Click()
{
    // the till's return conditions without its department; a wholesaler typed without the
    // blanks its listed name keeps lists that wholesaler's lines
    qm::SoldLineQuery q;
    q.billNo = ui->Edit1->text();
    q.goodsCode = ui->Edit2->text();
    q.barcode = ui->Edit6->text();
    q.goodsName = ui->Edit3->text();
    q.cardNo = ui->edit4->currentText();
    // When the lookup fails or finds no listed wholesaler, the typed text is kept as the card
    // number.
    qm::quietly([&] { q.cardNo = qm::listedWholesaler(qm::db(), q.cardNo).nameOr(q.cardNo); });
    if (ui->CheckBox1->isChecked())
        q.saleDate = ui->DateTimePicker1->date();
    const qm::SqlCondition where = qm::soldLineCondition(q);
    // With no condition at all the search is refused instead of listing every sale line.
    if (where.isEmpty()) {
        qm::showWarningBox(u"输入查询条件！"_s);
        return;
    }
    ADOQuery1->close();
    // The condition's values are bound apart from its clause text.
    ADOQuery1->setSql(u"select * from [销售管理]"_s + where.whereClause(), where.values());
    ADOQuery1->open();
    if (ADOQuery1->isEmpty())
        qm::showWarningBox(u"没有找到符合条件的记录！"_s);
}

void Tfrmpfth::BitBtn1Click()
{
    // Nothing happens without an open, non-empty list and a current row.
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty() || ADOQuery1->recNo() < 0)
        return;
    // A quantity of 0 or less would add a sale line nobody checked, as at the till.
    const std::optional<double> q = qm::parseQuantity(ui->Edit5->text(), qm::limits::kQuantityPerLine);
    // For example, "0" or text that parseQuantity rejects is refused here.
    if (!q || *q <= 0) {
        qm::showWarningBox(u"退货数量输入错误！"_s);
        ui->Edit5->setFocus();
        return;
    }
    const qm::SoldLine sold = qm::soldLineAt(*ADOQuery1, QString());
    // The check is made only against this line's own sold quantity. If 5 were sold, 5 is accepted
    // and 6 is refused, whatever was returned before.
    if (*q > sold.quantity) {
        qm::showWarningBox(u"退货数量大于售出数量！"_s);
        ui->Edit5->setFocus();
        return;
    }
    if (qm::services().messageDlg(u"是否确定退货["_s + sold.goodsName + u"]商品？"_s, qm::MsgIcon::Warning,
                                  qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return;
    // The stock figures are read now and kept in Edit7 and Edit8, so that ChosenStock still has
    // them after the dialog closes.
    const qm::StockValues stock = qm::stockValuesOf(qm::db(), sold.stockItemId);
    ui->Edit7->setText(qm::shortestText(stock.total));
    ui->Edit8->setText(stock.matrixMode);
    Accepted = true;
    accept();
}

void Tfrmpfth::BitBtn2Click()
{
    Accepted = false;
    // This calls QDialog::reject directly: reject below calls this method, so calling it back
    // would recurse.
    QDialog::reject();
}

void Tfrmpfth::reject()
{
    // Escape and the window's close button also end with Accepted false.
    BitBtn2Click();
}

qm::SoldLine Tfrmpfth::ChosenLine() const
{
    // This reads the current row at call time, so it is valid only while ADOQuery1 stays open on
    // the confirmed row.
    return qm::soldLineAt(*ADOQuery1, QString());
}

qm::StockValues Tfrmpfth::ChosenStock() const
{
    // Edit7 holds the total as written by shortestText. Text that does not parse gives 0.
    return {qm::parseNumber(ui->Edit7->text()).value_or(0), ui->Edit8->text()};
}

double Tfrmpfth::ReturnQuantity() const
{
    // This uses the same parse as BitBtn1Click and gives 0 when the box holds no accepted
    // quantity.
    return qm::parseQuantity(ui->Edit5->text(), qm::limits::kQuantityPerLine).value_or(0);
}
