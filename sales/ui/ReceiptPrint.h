#pragma once

#include "sales/ReceiptText.h"
#include "sales/SaleLine.h"

#include <QList>
#include <QPair>
#include <QString>

class TfrmSellMan;

namespace qm {

class BillInProgress;
class Database;

// The receipt texts and outputs of the login state.
ReceiptTexts loginReceiptTexts();
ReceiptOutputSettings loginReceiptOutputs();

// The bill as its receipt prints it: the lines of both lists, the member, totals and
// tenders as they stand, the bill number and now.
RetailReceiptData posReceiptData(const BillInProgress& bill);

// The variables of the shop's receipt template (dyTime, dyDh ... dyZl, in that order); the
// member's values are empty on a retail bill.
QList<QPair<QString, QString>> posReceiptVariables(const BillInProgress& bill);

// The rows the receipt template runs over: the operator's rows of [打印表] replaced by one
// row per sale line, then one per gift line. A failure leaves what was written and is
// not reported: the receipt prints what is there.
void writePrintTable(Database& db, const QString& operatorName, const QList<SaleLine>& saleLines,
                     const QList<SaleLine>& giftLines);

// The receipt printer took the port but not the whole receipt.
QString receiptPortWriteMessage();   // "小票打印机写入失败！"

// What follows a stored bill: the cash drawer when the till opens it ("弹钱箱"), then,
// when it prints receipts ("打小票"), ReceiptCopies print runs of the receipt. A drawer that does not open, a receipt
// printer that fails half way and a Windows printer that cannot print end the checkout
// there (false; the message is shown and the stored bill stays on screen). A receipt
// port that is not ready only skips that print run.
bool openDrawerAndPrintReceipts(TfrmSellMan& pos, bool openDrawer, bool printReceipts);

} // namespace qm
