#pragma once

#include "core/base/Money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace qm {

class Database;

// The operator choice that sums every operator's rows.
QString allOperatorsText();   // "全部"

// The figures of the fund summary as its boxes show them. Each is the plain decimal text
// of its sum ("0.0" when the sum ran over no rows); the expense boxes are zero or negative.
// The names after each field are the boxes of the window.
struct FundSummaryBoxes {
    // income
    QString cash;            // Edit2: cash of sales
    QString cardDeduction;   // Edit3: stored value taken by sales
    QString bankCard;        // Edit4
    QString onAccount;       // Edit5
    QString coupon;          // Edit6
    QString deposits;        // Edit1: customer-order deposits
    QString recharges;       // Edit13: member recharges (the amount paid, not the bonus)
    QString extraIncome;     // Edit7
    // expense
    QString returnCash;      // Edit8: cash of return bills
    QString returnCard;      // Edit9: stored value given back by return bills
    QString returnCoupon;    // Edit10
    QString extraExpense;    // Edit11: expense entries, negated

    bool operator==(const FundSummaryBoxes&) const = default;
};

// The totals, each "0.00" style, added from the boxes' texts as shown so that the window
// and the ticket always add up.
struct FundSummaryTotals {
    QString income;    // Label7: every income box
    QString expense;   // Label33: every expense box
    QString balance;   // Label23: income + expense, as the two labels show them
    QString cashLeft;  // Edit12: cash of sales and returns, extra income and expense,
                       // recharges and deposits

    bool operator==(const FundSummaryTotals&) const = default;
};

// Sums the period's rows, both days included, for one operator or for all of them
// (allOperatorsText()); the operator text is compared exactly as typed. Sales are the
// bills with a receivable of 0 or more (a gifts-only bill counts as a sale), returns
// those below 0; the bank-card and on-account shares of return bills are summed nowhere.
// Sums are exact to the ten-thousandth whatever the number of rows. An empty operator
// text sums nothing: nullopt. Throws DbError.
std::optional<FundSummaryBoxes> sumFundSummary(Database& db, const QDate& from, const QDate& to,
                                               const QString& operatorText);

// The totals of the boxes' texts; a text that is no number counts as 0.
FundSummaryTotals fundSummaryTotals(const FundSummaryBoxes& boxes);

// What the ticket prints: the window's figures as shown, not a fresh sum.
struct FundSummaryTicketData {
    QString title;        // the receipt title of the login state
    QDate from;
    QDate to;
    QDateTime printedAt;
    FundSummaryBoxes boxes;
    FundSummaryTotals totals;
};

// The ticket's 25 lines, for the Windows printer.
QList<QString> fundSummaryTicketLines(const FundSummaryTicketData& t);
// The lines for the receipt port: the same in GBK, then four lines of one LF each.
QList<QByteArray> fundSummaryPortLines(const FundSummaryTicketData& t);

} // namespace qm
