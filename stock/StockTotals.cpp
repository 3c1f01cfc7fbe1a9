/*
 * Sums the stock count and the cost, sales and profit values of stock items in one aggregate
 * statement, under a condition the caller builds, for example with inStockWhere. The sums are then
 * turned into the status bar's panel texts.
 */
#include "stock/StockTotals.h"

#include "core/base/Format.h"
#include "core/base/Money.h"
#include "core/data/Database.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// A sum over no rows is null and becomes nullopt; money sums are read through Money::fromVariant,
// plain quantities as they come.
std::optional<double> sumOf(const QSqlQuery& q, int column, bool money)
{
    const QVariant v = q.value(column);
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return money ? Money::fromVariant(v).toDouble() : v.toDouble();
}

QString panel(const QString& label, const std::optional<double>& value)
{
    return label + (value ? shortestText(*value) : u"0"_s);
}

} // namespace

StockTotals readStockTotals(Database& db, const SqlCondition& where)
{
    QSqlQuery q = db.select(
        u"select sum([库存总量]) as [库存],sum([进货价格]*[库存总量]) as [商品总价],"
        "sum([销售价格]*[库存总量]) as [销售总价],"
        "sum([销售价格]*[库存总量]-[进货价格]*[库存总量]) as [利润金额] from [销售库存]"_s
            + where.whereClause(),
        where.values());
    StockTotals t;
    // With no result row every sum stays nullopt, and each panel then shows 0.
    if (!q.next())
        return t;
    t.stock = sumOf(q, 0, false);
    t.cost = sumOf(q, 1, true);
    t.sales = sumOf(q, 2, true);
    t.profit = sumOf(q, 3, true);
    return t;
}

QStringList stockTotalsTexts(const StockTotals& totals)
{
    return {panel(u"库存总量："_s, totals.stock), panel(u"商品总价：￥"_s, totals.cost),
            panel(u"销售总价：￥"_s, totals.sales), panel(u"利润金额：￥"_s, totals.profit)};
}

SqlCondition inStockWhere(const SqlCondition& extra)
{
    SqlCondition where;
    where.andFixed(u"[库存总量]>0");
    if (!extra.isEmpty())
        where.andCondition(extra);
    return where;
}

} // namespace qm
