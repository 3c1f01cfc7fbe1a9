/*
 * Prints the POS receipt after a bill is stored. SellPrint takes the bill's figures and the
 * login's texts and builds the port lines and printer lines. It also wraps the template path in a
 * closure, and printReceiptRun walks the outputs the login names, in their order. The template
 * path writes the bill's lines into [打印表] for the operator in one transaction, reads them back as
 * report rows, sets the template variables and hands the report to the Tfrmdy window.
 * openDrawerAndPrintReceipts opens the drawer first, then repeats one print run per copy. The
 * Windows printer and the Report are made on first use and kept through the caller's pointers.
 */
#include "sales/ui/ReceiptPrint.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/Gbk.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/Database.h"
#include "core/data/DataSet.h"
#include "core/data/DeskRows.h"
#include "core/platform/Forms.h"
#include "core/platform/Report.h"
#include "sales/BillInProgress.h"
#include "sales/BillSave.h"
#include "sales/ReceiptPort.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/SellManDlg.h"
#include "sales/ui/dyDlg.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QString operatorName()
{
    return loginSession().OperatorName;
}

QString receiptPort()
{
    return loginSession().PrintPost;
}

// The receipt is printed after the bill is stored: a box that holds no number counts as
// 0 instead of stopping the print.
Money amountOf(const QString& text)
{
    return tenderAmount(text).value_or(Money());
}

// Whole points shown on the receipt: a missing, non-numeric or non-finite value gives 0, and a
// fraction is cut toward zero, so "12.9" gives 12 and "-3.5" gives -3.
qint64 wholePoints(const QString& text)
{
    const std::optional<double> v = parseNumber(text);
    if (!v || !std::isfinite(*v))
        return 0;
    return qint64(std::trunc(*v));
}

// The receipt on the Windows printer ("58MM"), one line after the other.
bool printOnPrinter(TCustPrinter*& custPrinter, QObject* owner, const QList<QByteArray>& lines)
{
    // The printer is created once, parented to owner, and stored back in the caller's pointer so
    // later runs reuse it.
    if (!custPrinter)
        custPrinter = new TCustPrinter(owner);
    TCustPrinter& printer = *custPrinter;
    // Index and font size are set again on every run, so the printer currently in the login
    // session is used.
    printer.PrinterIndex = loginSession().PrinterIndex;
    printer.PrinterFontSize = 8;
    if (!printer.BeginPrint()) {
        showError(printer.errorString());
        return false;
    }
    // An empty byte line prints as a blank line; any other line is GBK bytes and is decoded before
    // it is written.
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            printer.NewLine();
        else
            printer.WriteLine(Gbk::decode(line));
    }
    if (!printer.EndPrint()) {
        showError(printer.errorString());
        return false;
    }
    return true;
}

} // namespace

bool printThroughTemplate(std::unique_ptr<Report>& reportObject, const QString& mode,
                          const QList<SaleLine>& saleLines, const QList<SaleLine>& giftLines,
                          const QList<QPair<QString, QString>>& variables)
{
    // Created on the first template print and kept in the caller's pointer for the next ones.
    if (!reportObject)
        reportObject = std::make_unique<Report>();
    Report& report = *reportObject;
    // The message uses the after-checkout wording, because this path runs once the bill is stored.
    if (!preparePrintRows(report, saleLines, giftLines)) {
        showError(receiptNotPreparedMessage(true));
        return false;
    }
    // The old variables are cleared first, so no value from the previous receipt remains in the
    // report.
    report.clearVariables();
    for (const auto& [name, value] : variables)
        report.setVariable(name, value);

    // The choice window holds the report only while it is shown modally; the pointer is cleared
    // afterwards. Whatever the user picks there, the result is true.
    Tfrmdy* choice = ensureForm(frmdy);
    choice->Mode = mode;
    choice->Report = &report;
    services().showModal(choice);
    choice->Report = nullptr;
    return true;
}

bool printReceiptRun(const ReceiptRun& run, TCustPrinter*& printer, QObject* owner)
{
    for (const ReceiptOutput output : receiptRunOutputs(loginReceiptOutputs())) {
        switch (output) {
        case ReceiptOutput::Port:
            // Only NotReady and WriteFailed stop the run. Ok goes on to the next output.
            switch (PortPrinter(receiptPort(), run.portLines)) {
            case PortStatus::Ok:
                break;
            case PortStatus::NotReady:
                // Nothing of this run is printed, on the Windows printer neither.
                showWarning(portNotReadyMessage());
                return true;
            case PortStatus::WriteFailed:
                showError(receiptPortWriteMessage());
                return false;
            }
            break;
        case ReceiptOutput::PrinterText:
            if (!printOnPrinter(printer, owner, run.printerLines))
                return false;
            break;
        case ReceiptOutput::CustomTemplate:
            // A run with no template closure skips that output.
            if (run.throughTemplate && !run.throughTemplate())
                return false;
            break;
        }
    }
    return true;
}

bool printMemberTicket(TCustPrinter& printer, const QList<QByteArray>& portLines,
                       const QList<QString>& printerLines)
{
    const LoginSession& session = loginSession();
    // Any status other than Ok, a write failure included, shows the not-ready message and ends the
    // ticket before the Windows printer.
    if (session.PrintToPort && PortPrinter(session.PrintPost, portLines) != PortStatus::Ok) {
        showError(portNotReadyMessage());
        return false;
    }
    if (session.PrintToPrinter) {
        printer.PrinterIndex = session.PrinterIndex;
        if (!printer.BeginPrint()) {
            showError(printer.errorString());
            // A printer that cannot start is reported, but the result stays true, so the ticket
            // counts as done.
            return true;
        }
        for (const QString& line : printerLines)
            printer.WriteLine(line);
        // Two blank lines end the ticket on the Windows printer.
        printer.NewLine();
        printer.NewLine();
        if (!printer.EndPrint())
            showError(printer.errorString());
    }
    return true;
}

ReceiptTexts loginReceiptTexts()
{
    const LoginSession& session = loginSession();
    return {session.PrintTitle, session.PrintEnd1, session.PrintEnd2};
}

ReceiptOutputSettings loginReceiptOutputs()
{
    const LoginSession& session = loginSession();
    ReceiptOutputSettings s;
    s.toPort = session.PrintToPort;
    s.toPrinter = session.PrintToPrinter;
    s.printerLayout = session.PrinterLayout;
    s.copies = session.ReceiptCopies;
    return s;
}

RetailReceiptData posReceiptData(const BillInProgress& bill)
{
    // Without member figures, the member type, points and stored value are empty. Tenders are
    // copied as the text in their boxes.
    const std::optional<MemberFigures>& member = bill.member();
    RetailReceiptData d;
    d.saleLines = bill.saleLines();
    d.giftLines = bill.giftLines();
    d.receivable = bill.totals().receivableText();
    d.retailDiscount = bill.retailDiscount;
    d.quantityTotal = bill.totals().quantityText();
    d.memberMode = bill.memberMode();
    d.memberType = member ? member->type : QString();
    d.cardNo = bill.cardNo;
    d.points = member ? member->pointsText() : QString();
    d.storedValue = member ? member->storedValueText() : QString();
    d.cardDeduction = bill.tender(TenderBox::CardDeduction).text();
    d.onAccount = bill.tender(TenderBox::OnAccount).text();
    d.bankCard = bill.tender(TenderBox::BankCard).text();
    d.cashReceived = bill.tender(TenderBox::Cash).text();
    d.change = bill.changeText();
    d.salesman = bill.salesman;
    d.operatorName = operatorName();
    d.billNo = bill.billNo;
    d.printedAt = Clock::now();
    d.pointsRate = bill.pointsRate;
    return d;
}

QList<QPair<QString, QString>> posReceiptVariables(const BillInProgress& bill)
{
    const bool member = bill.memberMode();
    const std::optional<MemberFigures>& figures = bill.member();
    const qint64 earned = bill.earnedPoints();
    // The member values are blanked whenever the bill is not in member mode, even when member
    // figures are present.
    const auto memberOnly = [member](const QString& value) { return member ? value : QString(); };
    // Stored value left after this bill: 100.00 stored with "30" in the card box gives "70.00". A
    // non-numeric box counts as 0. dyJf adds the earned points to the current whole points, so
    // "120.5" and 8 earned give "128".
    const Money storedValue = figures ? figures->storedValue : Money();
    const QString points = figures ? figures->pointsText() : QString();
    const QString& cardDeduction = bill.tender(TenderBox::CardDeduction).text();
    return {
        {u"dyTime"_s, Clock::now().toString(u"yyyy-MM-dd HH:mm"_s)},
        {u"dyDh"_s, bill.billNo},
        {u"dySy"_s, operatorName()},
        {u"dyHy"_s, memberOnly(bill.cardNo)},
        {u"dyYe"_s, memberOnly((storedValue - amountOf(cardDeduction)).format2())},
        {u"dyJf"_s, memberOnly(QString::number(wholePoints(points) + earned))},
        {u"dyJfbc"_s, memberOnly(QString::number(earned))},
        {u"dyYs"_s, bill.totals().receivableText()},
        {u"dySk"_s, bill.tender(TenderBox::BankCard).text()},
        {u"dyKk"_s, cardDeduction},
        {u"dyYhq"_s, bill.tender(TenderBox::Coupon).text()},
        {u"dyGz"_s, bill.tender(TenderBox::OnAccount).text()},
        {u"dySlhj"_s, bill.totals().quantityText()},
        {u"dyTxy"_s, bill.salesman},
        {u"dyGkzf"_s, bill.tender(TenderBox::Cash).text()},
        {u"dyZl"_s, bill.changeText()},
    };
}

void writePrintTable(Database& db, const QString& operatorName, const QList<SaleLine>& saleLines,
                     const QList<SaleLine>& giftLines)
{
    // The delete and all inserts share this transaction and become visible only at commit.
    Transaction tx(db);
    DeskRows rows(db, u"打印表"_s, operatorName);
    // DeskRows limits the delete to this operator's rows at this till, so other operators' rows
    // stay.
    rows.removeAll();
    const auto append = [&](const SaleLine& l, bool gift) {
        // 合计 is the undiscounted amount of a sale line; 打折价 what the line costs.
        const Money full = gift ? l.amount : l.price.times(l.quantity);
        rows.insert(u"[条形码],[产品货号],[产品名称],[颜色],[尺码],[单位],[单价],[数量],[折扣],[合计],[打折价]"_s,
                    {l.barcode, l.goodsCode, l.goodsName, l.colour, l.size, l.unit, l.price.sqlValue(), l.quantity,
                     l.discount, full.sqlValue(), l.amount.sqlValue()});
    };
    for (const SaleLine& l : saleLines)
        append(l, false);
    for (const SaleLine& l : giftLines)
        append(l, true);
    tx.commit();
}

ReportRows readPrintTable(Database& db, const QString& operatorName)
{
    // DeskRows supplies the SQL text and bound values that keep the read to the rows written for
    // this operator.
    const SqlStatement mine = DeskRows(db, u"打印表"_s, operatorName).select(u"*"_s);
    DataSet rows(&db);
    rows.setSql(mine.text, mine.values);
    rows.open();
    return reportRowsOf(rows);
}

bool preparePrintRows(Report& report, const QList<SaleLine>& saleLines, const QList<SaleLine>& giftLines)
{
    Database& db = qm::db();
    const QString op = operatorName();
    // The engine's words would tell a cashier nothing; what counts is that this receipt
    // is not printed and the bill is safe.
    return guarded(
        [&] {
            writePrintTable(db, op, saleLines, giftLines);
            report.setRows(readPrintTable(db, op));
        },
        [](const DbError&) {});
}

QString receiptNotPreparedMessage(bool afterCheckout)
{
    const QString notPrinted = u"小票数据准备失败，这张小票没有打印。"_s;
    // After a checkout, the message also says the bill is stored and can be printed again through
    // 补打票据; otherwise only the first sentence is shown.
    return afterCheckout ? notPrinted + u"单据已经保存，可以用【补打票据】重新打印。"_s : notPrinted;
}

QString receiptPortWriteMessage()
{
    return u"小票打印机写入失败！"_s;
}

bool openDrawerAndPrintReceipts(TfrmSellMan& pos, bool openDrawer, bool printReceipts)
{
    // The POS window's run is its SellPrint.
    return openDrawerAndPrintReceipts(openDrawer, printReceipts, [&pos] { return pos.SellPrint(); });
}

bool openDrawerAndPrintReceipts(bool openDrawer, bool printReceipts, const std::function<bool()>& printOne)
{
    // The drawer opens on the receipt port before any printing; if it fails, no receipt is
    // printed.
    if (openDrawer && OpenCashDrawer(receiptPort()) != PortStatus::Ok) {
        showError(cashDrawerMessage());
        return false;
    }
    if (printReceipts) {
        // A copy count of 0 or less prints nothing. The first run that returns false stops the
        // remaining copies.
        const int copies = loginSession().ReceiptCopies;
        for (int i = 0; i < copies; ++i) {
            if (!printOne())
                return false;
        }
    }
    return true;
}

} // namespace qm

bool TfrmSellMan::SellPrint()
{
    // With no output configured, nothing is built and the checkout goes on.
    if (qm::receiptRunOutputs(qm::loginReceiptOutputs()).isEmpty())
        return true;
    const qm::RetailReceiptData bill = qm::posReceiptData(*Bill);
    const qm::ReceiptTexts texts = qm::loginReceiptTexts();
    qm::ReceiptRun run;
    run.portLines = qm::retailReceiptPortLines(bill, texts);
    run.printerLines = qm::retailReceiptPrinterLines(bill, texts);
    // The closure reads Bill only when the template output is reached, not when the run is built.
    run.throughTemplate = [this] {
        return qm::printThroughTemplate(frReport1, u"零售"_s, Bill->saleLines(), Bill->giftLines(),
                                        qm::posReceiptVariables(*Bill));
    };
    return qm::printReceiptRun(run, CustPrinter1, this);
}
