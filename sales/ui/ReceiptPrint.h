#pragma once

#include "sales/ReceiptText.h"
#include "sales/SaleLine.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class TCustPrinter;
class TfrmSellMan;

namespace qm {

class BillInProgress;
class Database;
class Report;
struct ReportRows;

// The receipt texts and outputs of the login state.
ReceiptTexts loginReceiptTexts();
ReceiptOutputSettings loginReceiptOutputs();

// The bill as its receipt prints it: the lines of both lists, the member, totals and
// tenders as they stand, the bill number and now.
RetailReceiptData posReceiptData(const BillInProgress& bill);

// The variables of the shop's receipt template (dyTime, dyDh ... dyZl, in that order); the
// member's values are empty on a retail bill.
QList<QPair<QString, QString>> posReceiptVariables(const BillInProgress& bill);

// The rows the receipt template runs over: the rows of [打印表] this till wrote for the
// operator (core/data/DeskRows.h) replaced by one row per sale line, then one per gift line,
// in one transaction. A failure (DbError) leaves the rows as they were: a receipt never shows
// another bill's lines or misses some, nor those of another till on the same login.
void writePrintTable(Database& db, const QString& operatorName, const QList<SaleLine>& saleLines,
                     const QList<SaleLine>& giftLines);

// The rows writePrintTable last wrote at this till, in their order.
ReportRows readPrintTable(Database& db, const QString& operatorName);

// The lines written to [打印表] for the logged-in operator and read back as the report's
// rows. False when that failed: the message says the receipt could not be prepared and
// nothing is to be printed through the template.
bool preparePrintRows(Report& report, const QList<SaleLine>& saleLines, const QList<SaleLine>& giftLines);
// "小票数据准备失败，这张小票没有打印。" and, after a checkout, where the bill stands.
QString receiptNotPreparedMessage(bool afterCheckout);

// The receipt printer took the port but not the whole receipt.
QString receiptPortWriteMessage();   // "小票打印机写入失败！"

// What follows a stored bill: the cash drawer when the till opens it ("弹钱箱"), then,
// when it prints receipts ("打小票"), ReceiptCopies print runs of the receipt. A drawer that does not open, a receipt
// printer that fails half way and a Windows printer that cannot print end the checkout
// there (false; the message is shown and the stored bill stays on screen). A receipt
// port that is not ready only skips that print run.
bool openDrawerAndPrintReceipts(TfrmSellMan& pos, bool openDrawer, bool printReceipts);
// The same for any window: printOne is one print run of its receipt.
bool openDrawerAndPrintReceipts(bool openDrawer, bool printReceipts, const std::function<bool()>& printOne);

// One print run of a receipt on every output the login state names, in order: the port
// lines on the receipt printer, the printer lines on the Windows printer (made on first
// use, owned by `owner`), or the shop's template through throughTemplate. A port that is
// not ready skips the run (true); a failure that ends the checkout gives false.
struct ReceiptRun {
    QList<QByteArray> portLines;
    QList<QByteArray> printerLines;
    std::function<bool()> throughTemplate;
};
bool printReceiptRun(const ReceiptRun& run, TCustPrinter*& printer, QObject* owner);

// A member's ticket (an order, a recharge) on the outputs the login state names: the port
// lines on the receipt printer, then the printer lines on the Windows printer. A port that
// is not ready ends it (false); the Windows printer's failures are shown and do not.
bool printMemberTicket(TCustPrinter& printer, const QList<QByteArray>& portLines,
                       const QList<QString>& printerLines);

// The receipt through the shop's template: the lines go to [打印表], the variables to
// the report, and the choice window (Tfrmdy in the mode "零售" or "批发") prints or
// previews it. False when the rows could not be written or read (preparePrintRows).
bool printThroughTemplate(std::unique_ptr<Report>& report, const QString& mode,
                          const QList<SaleLine>& saleLines, const QList<SaleLine>& giftLines,
                          const QList<QPair<QString, QString>>& variables);

} // namespace qm
