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
    Settled,          // the whole remaining amount was paid: the bill is closed
    PartPaid,         // another amount: moved from on account to cash, the bill stays open
    NotANumber,       // no number, or one beyond limits::kAmountPerBox: nothing written
    NotOpen,          // the bill is no longer open (or gone), or none of the listed bills
                      // is: nothing written
    BalanceChanged,   // the amount shown was accepted, but what is owed moved since it was
                      // shown: nothing written
};

struct SettleResult {
    SettleOutcome outcome = SettleOutcome::NotANumber;
    Money amount;
    Money owed;   // what the bill owed as the settlement found it
};

// What a bill still owes as stored; nullopt when it is no longer open (or gone). The
// settlement dialog is preset with it: the list keeps what it showed before a settlement.
std::optional<Money> openBillOwed(Database& db, const QString& billNo);

struct ListedBillsOwed {
    int open = 0;   // how many of the listed bills are still open
    Money sum;      // what those still owe together
};
ListedBillsOwed listedBillsOwed(Database& db, const QStringList& billNos);

// Who paid, for the receipts register: the card box when it is not blank, else the
// wholesaler box when that is not blank, else nobody.
QString settlementCustomer(const QString& cardBox, const QString& wholesalerBox);

// The same, naming the customer as its bills do (顾客姓名): a card as its member row stores
// it (storedCardNumber), a wholesaler as the list holds it (listedWholesaler).
QString settlementCustomer(Database& db, const QString& cardBox, const QString& wholesalerBox);

// Settles one bill with the typed amount, in one transaction that reads the bill again:
// an amount equal to what is still on account closes it, any other (zero, negative or
// more) moves that amount from on account to cash. One receipts row of the amount,
// paid in cash, dated today. `shownOwed` is what the dialog showed as owed: the amount
// shown, accepted for a balance that has moved since, is refused (BalanceChanged), so
// that a preset never pays more or less than the bill owes.
SettleResult settleBill(Database& db, const QString& billNo, const QString& amountText, const Money& shownOwed,
                        const QString& customer, const QString& operatorName, const QDate& today);

struct SettleAllResult {
    // Settled; NotANumber; NotOpen when no listed bill is open any more; BalanceChanged
    // when the sum shown was accepted and the listed bills owe another sum now (owed).
    SettleOutcome outcome = SettleOutcome::NotANumber;
    int settled = 0;       // bills closed (the listed ones still open)
    Money amount;
    Money owed;            // what the listed open bills owed together
};

// Closes every listed bill still open by paying its whole remaining amount, and writes
// one receipts row of the typed amount, whatever it is, in one transaction; nothing when
// none of them is open any more. `shownSum` is the sum the dialog showed, as settleBill's
// `shownOwed`.
SettleAllResult settleAllBills(Database& db, const QStringList& billNos, const QString& amountText,
                               const Money& shownSum, const QString& customer, const QString& operatorName,
                               const QDate& today);

enum class LineTotalOutcome {
    Changed,       // the line and the bill's account carry the new total
    LineGone,      // no such line any more: nothing written
    BillNotOpen,   // its bill is closed (or gone): nothing written
    BelowZero,     // a total below 0 on a line of goods sold (isTotalBelowZero): nothing written
};

// Gives one sale line a new total and carries the change of the bill's sum into its
// receivable and its on-account share, in one transaction that holds the bill's header
// locked, so that two lines changed at once both count. Only an open bill's line is
// changed: a settled bill keeps the sum its cash was taken for. A part-paid bill is open,
// and its on-account share becomes the new sum less what was paid. Goods sold (a quantity
// of 0 or more) never take a total below 0, as at the till: the shop would owe the customer
// for them. A return line keeps its refund below 0.
LineTotalOutcome changeLineTotal(Database& db, const QVariant& lineKey, const Money& total);

// The refusal of a bill that another desk closed meanwhile.
QString billNotOpenMessage(const QString& billNo);
// The refusal of a line total when the line is gone.
QString lineGoneMessage();
// The refusal of a total below 0 on a line of goods sold: "合计不能小于0！".
QString lineTotalBelowZeroMessage();
// The refusal of 结账全部 when every listed bill is closed already.
QString noListedBillOpenMessage();
// The refusal of an amount shown for a balance that has moved since: one bill's, or the
// listed bills' sum (empty billNo).
QString balanceChangedMessage(const QString& billNo, const Money& owed);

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
