#pragma once

#include "core/base/Money.h"
#include "core/data/SqlText.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qm {

class Database;

// Which open bills the settlement window lists: all of them, those whose number holds
// a text, those of one customer (a member card or a wholesaler, as stored in 顾客姓名),
// or those of one sale day.
struct OpenBillFilter {
    enum class Kind { All, BillNo, Customer, Day };
    Kind kind = Kind::All;
    QString text;
    QDate day;

    static OpenBillFilter all() { return {}; }
    static OpenBillFilter billNo(const QString& t) { return {Kind::BillNo, t, {}}; }
    static OpenBillFilter customer(const QString& t) { return {Kind::Customer, t, {}}; }
    static OpenBillFilter saleDay(const QDate& d) { return {Kind::Day, {}, d}; }
};

// The open bill headers of the filter, by bill number for the whole list.
SqlStatement openBillsStatement(const OpenBillFilter& filter);
// Their outstanding sum; 0 when there is no such bill.
Money openBillsSum(Database& db, const OpenBillFilter& filter);
// The lines of every open bill (one bill's lines: billLinesStatement of SaleQueries.h).
SqlStatement openBillLinesStatement();

enum class SettleOutcome {
    Settled,      // the whole remaining amount was paid: the bill is closed
    PartPaid,     // another amount: moved from on account to cash, the bill stays open
    NotANumber,   // no number, or one beyond limits::kAmountPerBox: nothing written
    NotOpen,      // the bill is no longer open (or gone): nothing written
};

struct SettleResult {
    SettleOutcome outcome = SettleOutcome::NotANumber;
    Money amount;
};

// Who paid, for the receipts register: the card box when it is not blank, else the
// wholesaler box when that is not blank, else nobody.
QString settlementCustomer(const QString& cardBox, const QString& wholesalerBox);

// Settles one bill with the typed amount, in one transaction that reads the bill again:
// an amount equal to what is still on account closes it, any other (zero, negative or
// more) moves that amount from on account to cash. One receipts row of the amount,
// paid in cash, dated today.
SettleResult settleBill(Database& db, const QString& billNo, const QString& amountText,
                        const QString& customer, const QString& operatorName, const QDate& today);

struct SettleAllResult {
    bool ok = false;       // false: the amount is no number (or too large), nothing written
    int settled = 0;       // bills closed (the listed ones still open)
    Money amount;
};

// Closes every listed bill still open by paying its whole remaining amount, and writes
// one receipts row of the typed amount, whatever it is, in one transaction.
SettleAllResult settleAllBills(Database& db, const QStringList& billNos, const QString& amountText,
                               const QString& customer, const QString& operatorName, const QDate& today);

// Gives one sale line a new total and carries the change of the bill's sum into its
// receivable and its on-account share, in one transaction. False when the line is gone.
bool changeLineTotal(Database& db, const QVariant& lineKey, const Money& total);

// The refusal of a bill that another desk closed meanwhile.
QString billNotOpenMessage(const QString& billNo);

// The settlement ticket.
struct SettlementTicketData {
    QString title;        // the receipt title
    QString cardNo;       // the card box
    QString wholesaler;   // the wholesaler box
    QString amount;       // as typed
    QDateTime printedAt;
};
// Lines for the receipt port, GBK, without line ends (the port adds the reset first).
QList<QByteArray> settlementPortLines(const SettlementTicketData& t);
// Lines for the Windows printer, without the two empty lines at the end.
QStringList settlementPrinterLines(const SettlementTicketData& t);

// The receivables statements of a period: one row per wholesaler, and one wholesaler's
// bills newest first.
SqlStatement receivablesSummaryStatement(const QDate& from, const QDate& to);
SqlStatement receivablesDetailStatement(const QString& wholesaler, const QDate& from, const QDate& to);

} // namespace qm
