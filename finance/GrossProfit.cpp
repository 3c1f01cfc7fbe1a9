/*
 * Sums a period's sales receivables and its income and expense entries into GrossProfitFigures. It
 * turns them into a four-row statement that reads no table, and it builds the conditions the
 * drill-down lists use for each row. Each sum is its own prepared aggregate. The rows statement
 * carries its amounts as quoted literals, so nothing is written to the database.
 */
#include "finance/GrossProfit.h"

#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"
#include "finance/IncomeExpense.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// A sum over no rows is null, and the default Money is kept for it, so an empty period gives 0.
Money sumOf(Database& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = db.selectPrepared(sql, values);
    Money out;
    if (q.next() && !q.value(0).isNull())
        out = Money::fromVariant(q.value(0));
    q.finish();
    return out;
}

} // namespace

QString grossSalesItem() { return u"销售额"_s; }
QString grossIncomeItem() { return u"收入"_s; }
QString grossExpenseItem() { return u"支出"_s; }
QString grossProfitItem() { return u"毛利润"_s; }

GrossProfitFigures sumGrossProfit(Database& db, const QDate& from, const QDate& to)
{
    GrossProfitFigures f;
    f.sales = sumOf(db,
                    u"select "_s + db.driver().moneySum(u"[应收金额]"_s)
                        + u" from [销售汇总] where [销售时间]>=? and [销售时间]<=?"_s,
                    {from, to});
    // One statement text serves both kinds. Only the bound kind differs between the two calls.
    const QString entries = u"select "_s + db.driver().moneySum(u"[收支金额]"_s)
                            + u" from [收支管理] where [收支类型]=? and [日期]>=? and [日期]<=?"_s;
    f.income = sumOf(db, entries, {incomeKindText(), from, to});
    f.expense = sumOf(db, entries, {expenseKindText(), from, to});
    return f;
}

SqlStatement grossProfitRowsStatement(const GrossProfitFigures& f)
{
    // The amounts are made here from Money, never typed: written in as literals they give
    // both engines plain text columns. The hidden key keeps the rows in order and out of
    // the exports.
    const QList<std::pair<QString, Money>> rows{{grossSalesItem(), f.sales},
                                                {grossIncomeItem(), f.income},
                                                {grossExpenseItem(), f.expense},
                                                {grossProfitItem(), f.profit()}};
    QStringList parts;
    // The hidden key runs from 1 to 4 and fixes the row order. For example, sales 100, income 20
    // and expense 30 make the fourth row 毛利润 with "90.00".
    for (qsizetype i = 0; i < rows.size(); ++i)
        parts << u"select "_s + QString::number(i + 1) + u" as ["_s + kHiddenKey + u"],"_s
                     + sqlQuote(rows.at(i).first) + u" as [项目类型],"_s + sqlQuote(rows.at(i).second.format2())
                     + u" as [金额]"_s;
    return {parts.join(u" union all "_s) + u" order by ["_s + kHiddenKey + u"]"_s, {}};
}

SqlCondition grossSalesLinesCondition(const QDate& from, const QDate& to)
{
    SqlCondition c;
    // The subquery keeps only lines whose ID still exists in 销售库存, so lines of a deleted item drop
    // out.
    c.andCompare(u"[销售日期]", Cmp::Ge, from)
        .andCompare(u"[销售日期]", Cmp::Le, to)
        .andFixed(u"[ID] in (select [ID] from [销售库存])");
    return c;
}

SqlCondition grossEntriesCondition(const QString& kind, const QDate& from, const QDate& to)
{
    SqlCondition c;
    c.andEquals(u"[收支类型]", kind)
        .andCompare(u"[日期]", Cmp::Ge, from)
        .andCompare(u"[日期]", Cmp::Le, to);
    return c;
}

} // namespace qm
