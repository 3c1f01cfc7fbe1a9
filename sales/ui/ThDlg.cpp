/*
 * Finds the sold line a customer returns and hands it to the caller. SpeedButton2Click resets
 * every box, the department combo, the five payment labels and the day without starting a search.
 * SpeedButton1Click turns the boxes into a SoldLineQuery and opens ADOQuery1 on [销售管理]. Each open
 * or row change runs DataSource1DataChange, which shows how the current row's bill was paid.
 * BitBtn1Click, from the button or a double-click, checks the quantity, asks for confirmation,
 * reads the stock values and sets Chosen and Accepted. reject clears Accepted for every way of
 * cancelling.
 */
#include "sales/ui/ThDlg.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/DictionaryNames.h"
#include "core/data/OpenList.h"
#include "core/platform/ListGrid.h"
#include "sales/MemberLookup.h"
#include "ui_TfrmTh.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

TfrmTh* frmTh = nullptr;

namespace {

// The session's SaleStore value that unlocks the department combo. Any other value pins the combo
// to that department.
const QString kAllDepartments = u"全部"_s;

// Returns a copy of the column with a footer. Columns not passed through here have no footer.
qm::GridColumn footed(qm::GridColumn column, qm::GridFooter footer)
{
    column.footer = std::move(footer);
    return column;
}

} // namespace

TfrmTh::TfrmTh(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);

    using qm::gridColumn;
    // The footers show a count of bill numbers, a fixed "合计" label, and sums of quantity and
    // amount.
    ui->DBGridEh2->setColumns({
        footed(gridColumn(u"单据号"_s, 110), qm::GridFooter::count()),
        footed(gridColumn(u"服装编码"_s, 80, u"产品货号"_s), qm::GridFooter::fixed(u"合计"_s)),
        gridColumn(u"条形码"_s, 100),
        gridColumn(u"服装名称"_s, 90, u"产品名称"_s),
        gridColumn(u"所属部门"_s, 70),
        gridColumn(u"颜色"_s, 50),
        gridColumn(u"尺码"_s, 50),
        gridColumn(u"定价"_s, 60),
        footed(gridColumn(u"数量"_s, 50), qm::GridFooter::sum()),
        gridColumn(u"折扣"_s, 50),
        footed(gridColumn(u"合计"_s, 70), qm::GridFooter::sum()),
        gridColumn(u"会员卡号"_s, 80),
        gridColumn(u"商品类型"_s, 60, u"类型"_s),
        gridColumn(u"计量单位"_s, 50, u"单位"_s),
    });
    // A search by department alone reads years of sale lines; the return needs these
    // fields of the chosen line besides the columns shown.
    ui->DBGridEh2->setLargeResult({}, {u"ID"_s, u"尺码号"_s, u"推销员"_s, u"品牌"_s, u"季节"_s, u"厂家"_s,
                                   u"进货价格"_s});
    ui->DBGridEh2->setDataSet(ADOQuery1);

    // Enter in any search box searches. Edit5, the return quantity, is not among them.
    for (QLineEdit* box : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit6})
        connect(box, &QLineEdit::returnPressed, this, &TfrmTh::SpeedButton1Click);
    // Every change of the day searches at once, ticked or not.
    connect(ui->DateTimePicker1, &QDateEdit::dateChanged, this, &TfrmTh::SpeedButton1Click);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TfrmTh::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TfrmTh::SpeedButton2Click);
    // Both signals refresh the payment labels, so the first row found shows its bill's payment
    // right after a search.
    connect(ADOQuery1, &qm::DataSet::opened, this, &TfrmTh::DataSource1DataChange);
    connect(ADOQuery1, &qm::DataSet::currentRowChanged, this, &TfrmTh::DataSource1DataChange);
    connect(ui->DBGridEh2, &qm::ListGrid::rowDoubleClicked, this, &TfrmTh::BitBtn1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmTh::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmTh::BitBtn2Click);
}

TfrmTh::~TfrmTh() = default;

void TfrmTh::FormShow()
{
    SpeedButton2Click();
}

void TfrmTh::SpeedButton2Click()
{
    qm::guarded([this] {
        ui->ComboBox1->clear();
        // The reset goes on after this guarded read, so the other boxes are cleared even when the
        // department list cannot be read.
        ui->ComboBox1->addItems(qm::dictionaryNames(u"部门设置"_s, u"部门名称"_s));
    });
    const QString store = qm::loginSession().SaleStore;
    if (store != kAllDepartments) {
        ui->ComboBox1->setEditText(store);
        ui->ComboBox1->setEnabled(false);
    } else {
        ui->ComboBox1->setEnabled(true);
        ui->ComboBox1->setEditText(QString());
    }
    // The five payment labels return to "0" until a row is current.
    for (QLabel* share : {ui->Label7, ui->Label9, ui->Label11, ui->Label13, ui->Label15})
        share->setText(u"0"_s);
    for (QLineEdit* box : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit6})
        box->clear();
    {
        // Setting the day is no change by the cashier: it searches nothing.
        const QSignalBlocker quiet(ui->DateTimePicker1);
        ui->DateTimePicker1->setDate(qm::Clock::today());
    }
    // The return quantity starts at 1 on each reset.
    ui->Edit5->setText(u"1"_s);
    Accepted = false;
    ui->CheckBox1->setChecked(false);
    // Closing drops the last search, so the grid starts empty and BitBtn1Click has nothing to
    // take.
    ADOQuery1->close();
}

qm::SoldLineQuery TfrmTh::query() const
{
    qm::SoldLineQuery q;
    q.billNo = ui->Edit1->text();
    q.goodsCode = ui->Edit2->text();
    q.barcode = ui->Edit6->text();
    q.goodsName = ui->Edit3->text();
    q.department = ui->ComboBox1->currentText();
    q.cardNo = ui->Edit4->text();
    // The day limits the search only while CheckBox1 is ticked.
    if (ui->CheckBox1->isChecked())
        q.saleDate = ui->DateTimePicker1->date();
    return q;
}

void TfrmTh::SpeedButton1Click()
{
    qm::SoldLineQuery q = query();
    // a card typed without the blanks its member row keeps lists that card's lines
    qm::quietly([&] { q.cardNo = qm::storedCardNumber(qm::db(), q.cardNo).nameOr(q.cardNo); });
    const qm::SqlCondition where = qm::soldLineCondition(q);
    // An empty condition opens nothing, and the previous result stays listed.
    if (where.isEmpty()) {
        qm::showWarningBox(u"输入查询条件！"_s);
        return;
    }
    // The condition's values are passed apart from the clause text.
    qm::openList(ADOQuery1, {u"select * from [销售管理]"_s + where.whereClause(), where.values()});
    // A failed open leaves the set inactive, so "no records" is told only for a search that ran
    // and returned nothing.
    if (ADOQuery1->isActive() && ADOQuery1->isEmpty())
        qm::showWarningBox(u"没有找到符合条件的记录！"_s);
}

void TfrmTh::DataSource1DataChange()
{
    // A recNo below 0 means no current row. BitBtn1Click uses the same guard.
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty() || ADOQuery1->recNo() < 0)
        return;
    const QString billNo = ADOQuery1->fieldByName(u"单据号"_s).displayText();
    std::optional<qm::PaidShares> shares;
    // When the read fails or finds no payment shares, the labels keep what they showed before.
    if (!qm::guarded([&] { shares = qm::paidSharesOf(qm::db(), billNo); }) || !shares)
        return;
    ui->Label7->setText(shares->cash);
    ui->Label9->setText(shares->coupon);
    ui->Label11->setText(shares->cardDeduction);
    ui->Label13->setText(shares->bankCard);
    ui->Label15->setText(shares->onAccount);
}

void TfrmTh::BitBtn1Click()
{
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty() || ADOQuery1->recNo() < 0)
        return;
    const qm::SoldLine sold = qm::soldLineAt(*ADOQuery1);
    // The typed text is checked against the quantity sold on that line. Any refusal text is shown,
    // and the cashier is sent back to Edit5.
    if (const std::optional<QString> refusal = qm::returnQuantityRefusal(ui->Edit5->text(), sold.quantity)) {
        qm::showWarningBox(*refusal);
        ui->Edit5->setFocus();
        return;
    }
    if (qm::services().messageDlg(u"是否确定退货["_s + sold.goodsName + u"]商品？"_s, qm::MsgIcon::Warning,
                                  qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return;
    qm::StockValues stock;
    // A failed stock read returns before Chosen and Accepted change, so the dialog stays open and
    // Accepted stays false.
    if (!qm::guarded([&] { stock = qm::stockValuesOf(qm::db(), sold.stockItemId); }))
        return;
    ui->Edit7->setText(qm::shortestText(stock.total));
    ui->Edit8->setText(stock.matrixMode);
    // Chosen and Accepted are set before the dialog closes, so a caller reading them after exec()
    // sees the confirmed line.
    Chosen = sold;
    Accepted = true;
    // This calls the base accept directly. The reject override is the only path that clears
    // Accepted.
    QDialog::accept();
}

void TfrmTh::BitBtn2Click()
{
    reject();
}

void TfrmTh::reject()
{
    // Esc, the close box and BitBtn2 all come through here.
    Accepted = false;
    QDialog::reject();
}
