/*
 * Settles open credit bills. ADOQuery1 lists the open bills under one filter (bill number, member
 * card, wholesaler, sale day or all), and Label6 shows their sum. ADOQuery2 shows the current
 * bill's lines, and is reloaded whenever the bill list opens, closes or moves. Settling one bill
 * or all listed bills first reads the amount owed now, presets frmqz with it, and passes the typed
 * amount to settleBill or settleAllBills. The lists are read again whenever the database no longer
 * matches them. m_quiet keeps the window's own writes to the filter boxes from starting searches,
 * and m_filter keeps the last filter so readListsAgain can recompute the sum.
 */
#include "sales/ui/qzCheck.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/NumberLimits.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/data/OpenList.h"
#include "core/platform/Forms.h"
#include "core/platform/GridModel.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/platform/ListRows.h"
#include "sales/MemberCard.h"
#include "sales/MemberLookup.h"
#include "sales/ReceiptPort.h"
#include "sales/SaleQueries.h"
#include "sales/Wholesale.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/qzDlg.h"
#include "ui_TfrmqzCheck.h"
#include "ui_Tfrmqz.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

TfrmqzCheck* frmqzCheck = nullptr;

namespace {

QList<qm::GridColumn> lineColumns()
{
    using qm::gridColumn;
    QList<qm::GridColumn> c{gridColumn(u"时间"_s, 60),
                            gridColumn(u"单据号"_s, 110),
                            gridColumn(u"服装编码"_s, 80, u"产品货号"_s),
                            gridColumn(u"条形码"_s, 90),
                            gridColumn(u"服装名称"_s, 110, u"产品名称"_s),
                            gridColumn(u"定价"_s, 60),
                            gridColumn(u"数量"_s, 50),
                            gridColumn(u"折扣"_s, 50),
                            gridColumn(u"合计"_s, 70),
                            gridColumn(u"颜色"_s, 50),
                            gridColumn(u"尺码"_s, 50),
                            gridColumn(u"商品类型"_s, 60, u"类型"_s),
                            gridColumn(u"计量单位"_s, 50, u"单位"_s)};
    // The time column shows only the first 8 characters of its text: a value whose text is
    // "09:30:15.5" shows "09:30:15", and null shows empty.
    c[0].format = [](const QVariant& v) { return v.isNull() ? QString() : v.toString().left(8); };
    // The footers are set by position in the list above, so reordering the columns means moving
    // these indices too.
    c[1].footer = qm::GridFooter::count();
    c[2].footer = qm::GridFooter::fixed(u"合计"_s);
    c[6].footer = qm::GridFooter::sum();
    c[8].footer = qm::GridFooter::sum();
    return c;
}

QString textOf(const qm::DataSet& data, const QString& field)
{
    const int f = data.fieldIndex(field);
    // This gives empty text when the field is missing or there is no current row, so callers need
    // no checks of their own.
    return f < 0 || data.recNo() < 0 ? QString() : qm::gridValueText(data.currentValue(f));
}

} // namespace

TfrmqzCheck::TfrmqzCheck(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery2 = new qm::DataSet(this);
    ADOQuery2->setUpdateTable(u"销售管理"_s, u"qm_key"_s);
    CustPrinter1 = new TCustPrinter(this);
    CustPrinter1->setObjectName(u"CustPrinter1"_s);
    CustPrinter1->PrinterFontSize = 10;
    ui->DBGridEh1->setDataSet(ADOQuery1);
    ui->DBGridEh2->setColumns(lineColumns());
    ui->DBGridEh2->setDataSet(ADOQuery2);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    connect(ui->Button1, &QPushButton::clicked, this, &TfrmqzCheck::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmqzCheck::Button2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmqzCheck::BitBtn1Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TfrmqzCheck::BitBtn4Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmqzCheck::BitBtn3Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The three filter handlers run only when the person types or picks. Writes made with m_quiet
    // set are ignored.
    connect(ui->Edit1, &QLineEdit::textChanged, this, [this] {
        if (!m_quiet)
            Edit1Change();
    });
    connect(ui->Edit3, &QLineEdit::textChanged, this, [this] {
        if (!m_quiet)
            Edit3Change();
    });
    // A wholesaler is searched only when one is activated, not on every keystroke in the box.
    connect(ui->ComboBox1, &QComboBox::activated, this, &TfrmqzCheck::ComboBox1Click);
    connect(ui->DateTimePicker1, &QDateEdit::dateChanged, this, [this] {
        if (!m_quiet)
            DateTimePicker1Change();
    });
    // Opening, closing or moving the bill list always brings the line list along.
    connect(ADOQuery1, &qm::DataSet::currentRowChanged, this, &TfrmqzCheck::showLinesOfCurrent);
    connect(ADOQuery1, &qm::DataSet::opened, this, &TfrmqzCheck::showLinesOfCurrent);
    connect(ADOQuery1, &qm::DataSet::closed, this, &TfrmqzCheck::showLinesOfCurrent);
    connect(ui->DBGridEh2, &qm::ListGrid::rowDoubleClicked, this, &TfrmqzCheck::DBGridEh2DblClick);
    // These two watch focus, so the box being entered clears the other one.
    ui->Edit3->installEventFilter(this);
    ui->ComboBox1->installEventFilter(this);
}

TfrmqzCheck::~TfrmqzCheck() = default;

void TfrmqzCheck::FormShow()
{
    qm::guarded([this] {
        QStringList names;
        // Wholesaler names are listed in the order of qm_key.
        QSqlQuery q = qm::db().select(u"select [批发商名称] from [批发商] order by [qm_key]"_s);
        while (q.next())
            names << q.value(0).toString();
        m_quiet = true;
        ui->ComboBox1->clear();
        ui->ComboBox1->addItems(names);
        m_quiet = false;
    });
    // The reset runs even when reading the names fails.
    resetWindow();
}

void TfrmqzCheck::resetWindow()
{
    // With m_quiet set, clearing the boxes and setting today's date open no filtered list. Closing
    // the bill list afterwards also closes the lines, through the closed signal.
    m_quiet = true;
    ui->ComboBox1->setCurrentIndex(-1);
    ui->ComboBox1->setEditText(QString());
    ui->Label6->setText(u"0"_s);
    ui->Edit1->clear();
    ui->Edit3->clear();
    ui->DateTimePicker1->setDate(qm::Clock::today());
    m_quiet = false;
    ADOQuery1->close();
    ADOQuery2->close();
}

bool TfrmqzCheck::eventFilter(QObject* watched, QEvent* event)
{
    // At most one of the two boxes names the customer.
    if (event->type() == QEvent::FocusIn) {
        // The other box is cleared quietly, so emptying it does not search for an empty customer.
        m_quiet = true;
        if (watched == ui->Edit3)
            ui->ComboBox1->setEditText(QString());
        else if (watched == ui->ComboBox1)
            ui->Edit3->clear();
        m_quiet = false;
    }
    // The event is never consumed: focus still reaches the box.
    return FormWindow::eventFilter(watched, event);
}

void TfrmqzCheck::openBills(const qm::OpenBillFilter& filter)
{
    // The filter is kept so that readListsAgain recomputes Label6 for the same bills.
    m_filter = filter;
    const qm::SqlStatement st = qm::openBillsStatement(filter);
    const bool ok = qm::openList(ADOQuery1, st);
    if (!ok)
        ADOQuery1->close();
    qm::Money sum;
    // The sum is read even when the list failed to open. When reading it fails, Label6 shows a
    // default-constructed Money.
    qm::guarded([&] { sum = qm::openBillsSum(qm::db(), filter); });
    ui->Label6->setText(sum.toString());
}

void TfrmqzCheck::showLinesOfCurrent()
{
    // The bill number box follows the current bill and is empty when there is no list.
    ui->DBEditEh1->setText(ADOQuery1->isActive() ? textOf(*ADOQuery1, u"单号"_s) : QString());
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty()) {
        ADOQuery2->close();
        return;
    }
    const qm::SqlStatement st = qm::billLinesStatement(textOf(*ADOQuery1, u"单号"_s));
    qm::openList(ADOQuery2, st);
}

// 显示全部欠账单: every open bill, and the lines of all of them until the list moves.
void TfrmqzCheck::Button1Click()
{
    // Opening the bills already loads the current bill's lines through the opened signal. The
    // lines of all open bills then replace them.
    openBills(qm::OpenBillFilter::all());
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty())
        return;
    const qm::SqlStatement st = qm::openBillLinesStatement();
    qm::openList(ADOQuery2, st);
}

// 打印欠账单
void TfrmqzCheck::Button2Click()
{
    // Printing is offered only when there are rows to print.
    if (qm::listHasRows(*ADOQuery1))
        qm::showGridPrintPreview(*ui->DBGridEh1);
}

void TfrmqzCheck::Edit1Change()
{
    openBills(qm::OpenBillFilter::billNo(ui->Edit1->text()));
}

void TfrmqzCheck::Edit3Change()
{
    QString customer = ui->Edit3->text();
    // The typed text is matched to a stored card. When the lookup fails or finds none, the typed
    // text is searched as it stands.
    qm::quietly([&] { customer = qm::storedCardNumber(qm::db(), customer).nameOr(customer); });
    openBills(qm::OpenBillFilter::customer(customer));
}

void TfrmqzCheck::ComboBox1Click()
{
    m_quiet = true;
    // Edit3 is cleared quietly so its change handler does not search by an empty card.
    ui->Edit3->clear();
    m_quiet = false;
    QString customer = ui->ComboBox1->currentText();
    qm::quietly([&] { customer = qm::listedWholesaler(qm::db(), customer).nameOr(customer); });
    openBills(qm::OpenBillFilter::customer(customer));
}

void TfrmqzCheck::DateTimePicker1Change()
{
    openBills(qm::OpenBillFilter::saleDay(ui->DateTimePicker1->date()));
}

void TfrmqzCheck::askPrint()
{
    if (qm::services().messageBox(u"操作成功！是否打印？"_s, u"提示"_s, qm::MsgIcon::Information,
                                  qm::MsgButtons::YesNo)
        == qm::MsgAnswer::Yes)
        prtzd();
}

// 结帐当前
void TfrmqzCheck::BitBtn1Click()
{
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty())
        return;
    // The bill number is taken from the list before the question, and all later steps use this
    // number even if the list moves.
    const QString billNo = textOf(*ADOQuery1, u"单号"_s);
    if (qm::services().messageDlg(u"是否确定结帐单据号为:"_s + billNo + u" 帐单？"_s, qm::MsgIcon::Question,
                                  qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return;
    // The list shows the bill as it was before any settlement made on it since: the dialog
    // is preset with what the bill owes now.
    std::optional<qm::Money> owed;
    // If the read fails, nothing is settled.
    if (!qm::guarded([&] { owed = qm::openBillOwed(qm::db(), billNo); }))
        return;
    if (!owed) {
        // settled on another desk since the list was read: the list shows what is left
        readListsAgain();
        qm::showWarning(qm::billNotOpenMessage(billNo));
        return;
    }
    qm::ensureForm(frmqz);
    // Edit1 and Edit2 both start at the owed amount, and Edit2 is what is read back. With 300
    // owed, typing 200 passes "200" together with 300 as the expected balance.
    frmqz->ui->Edit1->setText(owed->toString());
    frmqz->ui->Edit2->setText(owed->toString());
    qm::services().showModal(frmqz);
    if (!frmqz->Accepted)
        return;
    const QString amount = frmqz->ui->Edit2->text();
    qm::SettleResult r;
    if (!qm::guarded([&] {
            // Whichever of the two customer boxes holds a name decides the customer recorded.
            r = qm::settleBill(qm::db(), billNo, amount, *owed,
                               qm::settlementCustomer(qm::db(), ui->Edit3->text(), ui->ComboBox1->currentText()),
                               qm::loginSession().OperatorName, qm::Clock::today());
        }))
        return;
    // A bad amount changes nothing and shows the refusal with the per-box limit. A bill no longer
    // open, or a changed balance, makes the lists be read again before the warning. Only a full or
    // part payment goes on to the print question.
    switch (r.outcome) {
    case qm::SettleOutcome::NotANumber:
        qm::showError(qm::numberRefusalMessage(amount, qm::limits::kAmountPerBox.toDouble()));
        return;
    case qm::SettleOutcome::NotOpen:
        readListsAgain();
        qm::showWarning(qm::billNotOpenMessage(billNo));
        return;
    case qm::SettleOutcome::BalanceChanged:
        readListsAgain();
        qm::showWarning(qm::balanceChangedMessage(billNo, r.owed));
        return;
    case qm::SettleOutcome::Settled:
    case qm::SettleOutcome::PartPaid:
        break;
    }
    askPrint();
}

// 结账全部: the listed bills still open, each in full, and one receipt of the typed amount.
void TfrmqzCheck::BitBtn4Click()
{
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty())
        return;
    if (qm::services().messageBox(u"是否确定结账全部帐单？"_s, u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return;
    // The bill numbers are collected from every listed row at the moment of the click.
    QStringList listed;
    const int f = ADOQuery1->fieldIndex(u"单号"_s);
    for (int row = 0; row < ADOQuery1->recordCount(); ++row)
        listed << ADOQuery1->value(row, f).toString();
    // 挂帐总额 is the sum as the list was opened: bills settled on it since owe less or
    // nothing, so the dialog is preset with what the listed bills owe now.
    qm::ListedBillsOwed open;
    if (!qm::guarded([&] { open = qm::listedBillsOwed(qm::db(), listed); }))
        return;
    // When every listed bill has been settled elsewhere since the list was read, nothing is
    // offered.
    if (open.open == 0) {
        qm::showWarning(qm::noListedBillOpenMessage());
        return;
    }
    qm::ensureForm(frmqz);
    frmqz->ui->Edit1->setText(open.sum.toString());
    frmqz->ui->Edit2->setText(open.sum.toString());
    qm::services().showModal(frmqz);
    if (!frmqz->Accepted)
        return;
    const QString amount = frmqz->ui->Edit2->text();
    qm::SettleAllResult r;
    if (!qm::guarded([&] {
            // open.sum is passed as the expected total of the listed bills.
            r = qm::settleAllBills(qm::db(), listed, amount, open.sum,
                                   qm::settlementCustomer(qm::db(), ui->Edit3->text(), ui->ComboBox1->currentText()),
                                   qm::loginSession().OperatorName, qm::Clock::today());
        }))
        return;
    switch (r.outcome) {
    case qm::SettleOutcome::NotANumber:
        qm::showError(qm::numberRefusalMessage(amount, qm::limits::kAmountPerBox.toDouble()));
        return;
    case qm::SettleOutcome::NotOpen:
        qm::showWarning(qm::noListedBillOpenMessage());
        return;
    case qm::SettleOutcome::BalanceChanged:
        // No single bill number fits here, so the message gets an empty one.
        qm::showWarning(qm::balanceChangedMessage({}, r.owed));
        return;
    case qm::SettleOutcome::Settled:
    case qm::SettleOutcome::PartPaid:
        break;
    }
    // The print question comes before the reset, so the ticket still reads the customer boxes. The
    // reset then clears the filter and closes both lists.
    askPrint();
    resetWindow();
}

// 修改价格
void TfrmqzCheck::BitBtn3Click()
{
    // This only tells the person how to change a total.
    qm::services().messageBox(u"双击绿色表格中的商品明细，可直接修改合计！"_s, u"提示"_s, qm::MsgIcon::Information,
                              qm::MsgButtons::Ok);
}

// A double click on a line: a new total for it, carried into the bill's account.
void TfrmqzCheck::DBGridEh2DblClick()
{
    // This needs an open line list with a current row.
    if (!ADOQuery2->isActive() || ADOQuery2->recNo() < 0)
        return;
    // The box starts at the line's current total, and cancelling gives no value.
    const std::optional<QString> text =
        qm::services().inputBox(u"输入销售合计"_s, u"合计金额：     "_s, textOf(*ADOQuery2, u"合计"_s));
    if (!text)
        return;
    // Text that is not an amount within kAmountPerBox is refused before any question.
    const std::optional<qm::Money> total = qm::Money::parse(*text, qm::limits::kAmountPerBox);
    if (!total) {
        qm::services().messageBox(u"合计输入错误！"_s, u"警告"_s, qm::MsgIcon::Information, qm::MsgButtons::Ok);
        return;
    }
    if (qm::services().messageDlg(u"您输入的销售合计为："_s + qm::typedEcho(*text) + u" 元！是否确定修改？"_s, qm::MsgIcon::Warning,
                                  qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return;
    // The key and bill number are read before any change, because reading the lists again moves
    // the current row.
    const QVariant key = ADOQuery2->currentValue(ADOQuery2->fieldIndex(u"qm_key"_s));
    const QString billNo = textOf(*ADOQuery2, u"单据号"_s);
    qm::LineTotalOutcome outcome = qm::LineTotalOutcome::Changed;
    // If the change fails, the lists stay as they are.
    if (!qm::guarded([&] { outcome = qm::changeLineTotal(qm::db(), key, *total); }))
        return;
    if (outcome == qm::LineTotalOutcome::BelowZero) {
        // nothing moved: the lists stay where the person was
        qm::showWarning(qm::lineTotalBelowZeroMessage());
        return;
    }
    // The lists are read again either way: a refusal means they showed a bill or a line
    // that is no longer there to change.
    readListsAgain();
    switch (outcome) {
    case qm::LineTotalOutcome::Changed:
    case qm::LineTotalOutcome::BelowZero:
        break;
    case qm::LineTotalOutcome::LineGone:
        qm::showWarning(qm::lineGoneMessage());
        break;
    case qm::LineTotalOutcome::BillNotOpen:
        qm::showWarning(qm::billNotOpenMessage(billNo));
        break;
    }
}

// The lines are always read again. The bills and Label6 are read again only when a bill list is
// open, and the sum uses the filter kept by openBills.
void TfrmqzCheck::readListsAgain()
{
    qm::guarded([&] {
        ADOQuery2->requery();
        if (!ADOQuery1->isActive())
            return;
        ADOQuery1->requery();
        ui->Label6->setText(qm::openBillsSum(qm::db(), m_filter).toString());
    });
}

void TfrmqzCheck::prtzd()
{
    // The ticket takes the session's title, both customer boxes, the amount last confirmed in
    // frmqz (empty when frmqz was never created) and the current time.
    const qm::LoginSession& session = qm::loginSession();
    qm::SettlementTicketData t;
    t.title = session.PrintTitle;
    t.cardNo = ui->Edit3->text();
    t.wholesaler = ui->ComboBox1->currentText();
    t.amount = frmqz ? frmqz->ui->Edit2->text() : QString();
    t.printedAt = qm::Clock::now();
    // A port failure warns and ends the printing, so the printer is not tried either.
    if (session.PrintToPort && qm::PortPrinter(session.PrintPost, qm::settlementPortLines(t)) != qm::PortStatus::Ok) {
        qm::showWarning(qm::portNotReadyMessage());
        return;
    }
    if (!session.PrintToPrinter)
        return;
    // The printer index is set from the session before each print run.
    CustPrinter1->PrinterIndex = session.PrinterIndex;
    if (!CustPrinter1->BeginPrint()) {
        qm::showError(CustPrinter1->errorString());
        return;
    }
    for (const QString& line : qm::settlementPrinterLines(t))
        CustPrinter1->WriteLine(line);
    // Two blank lines end the ticket.
    CustPrinter1->NewLine();
    CustPrinter1->NewLine();
    if (!CustPrinter1->EndPrint())
        qm::showError(CustPrinter1->errorString());
}
