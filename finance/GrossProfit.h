#pragma once

#include "core/base/Money.h"
#include "core/data/SqlText.h"

#include <QDate>
#include <QString>

namespace qm {

class Database;

// The four items of the gross profit, in the order the list shows them.
QString grossSalesItem();     // "销售额"
QString grossIncomeItem();    // "收入"
QString grossExpenseItem();   // "支出"
QString grossProfitItem();    // "毛利润"

// A period's gross profit: the bills' receivables by their date (returns with their
// negative receivables), the income and the expense entries by theirs, both days
// included. No cost of goods enters it: 毛利润 = sales + income - expense. Sums over no
// rows are 0; every sum is exact to the ten-thousandth.
struct GrossProfitFigures {
    Money sales;
    Money income;
    Money expense;
    Money profit() const { return sales + income - expense; }
    bool operator==(const GrossProfitFigures&) const = default;
};

// Throws DbError.
GrossProfitFigures sumGrossProfit(Database& db, const QDate& from, const QDate& to);

// The list of the four rows (项目类型, 金额 as "0.00" text) in their order. The rows are
// the caller's alone: nothing is written, so two users summing at once never see each
// other's figures.
SqlStatement grossProfitRowsStatement(const GrossProfitFigures& figures);

// What a row of the list is made of, for the lists that show it: the sale lines of the
// period by their own date, of goods still in stock (a deleted item's lines drop out,
// although its bills count in 销售额); or the entries of a kind in the period.
SqlCondition grossSalesLinesCondition(const QDate& from, const QDate& to);
SqlCondition grossEntriesCondition(const QString& kind, const QDate& from, const QDate& to);

} // namespace qm
