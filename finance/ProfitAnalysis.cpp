/*
 * Builds the profit analysis statements over [销售管理] sale lines filtered by sale date. One detail
 * statement computes cost, profit and rounding-off per line, and one grouped statement per
 * ProfitGroup sums them. The resulting DataSets are read back into header totals and chart series.
 * profitTotals expects the Day grouping's result, and profitBars expects the grouping it is told.
 */
#include "finance/ProfitAnalysis.h"

#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/data/EngineDriver.h"
#include "core/schema/SchemaModel.h"

#include <QVariant>


using namespace Qt::StringLiterals;

namespace qm {
namespace {

// The detail and grouped statements share these expressions, so per-line and summed figures agree.
// A line with cost 40, quantity 2 and amount 100 has cost 80 and profit 20. A return of quantity
// -1 and amount -50 has cost -40 and profit -10.
const QString kCost = u"[进货价格]*[数量]"_s;
const QString kProfit = u"[合计]-[进货价格]*[数量]"_s;

// To the money scale (a sum read from SQLite carries binary noise); no sum is 0.
double chartValue(const QVariant& v)
{
    return Money::fromVariant(v).toDouble();
}

} // namespace

SqlCondition profitPeriodCondition(const QDate& from, const QDate& to)
{
    SqlCondition c;
    c.andCompare(u"[销售日期]", Cmp::Ge, from).andCompare(u"[销售日期]", Cmp::Le, to);
    return c;
}

SqlCondition profitDayCondition(const QDate& day)
{
    SqlCondition c;
    c.andEquals(u"[销售日期]", day);
    return c;
}

SqlStatement profitDetailStatement(const SqlCondition& lines)
{
    // Rounding-off is list price times quantity times discount, minus amount. For example, 100 x 2
    // x 0.9 - 178 gives 2.
    return {u"select [服装编码],[条形码],[服装名称],[商品类型],[计量单位],[所属部门],[品牌],[颜色],[尺码],"
            "[定价],[数量],[折扣],[合计],("_s
                + kCost + u") as [成本],("_s + kProfit
                + u") as [利润],([定价]*[数量]*[折扣]-[合计]) as [抹零],[营业员],[推销员] from [销售管理]"_s
                + lines.whereClause() + u" order by ["_s + kHiddenKey + u']',
            lines.values()};
}

ProfitTotals profitTotals(const DataSet& days)
{
    ProfitTotals t;
    // A dataset that is not active gives all three totals as 0.
    if (!days.isActive())
        return t;
    const int sales = days.fieldIndex(u"销售合计"_s);
    const int cost = days.fieldIndex(u"销售成本"_s);
    const int profit = days.fieldIndex(u"销售利润"_s);
    // The rows are added as Money, not as doubles, so a year of days adds without drift.
    for (int r = 0; r < days.recordCount(); ++r) {
        t.sales += Money::fromVariant(days.value(r, sales));
        t.cost += Money::fromVariant(days.value(r, cost));
        t.profit += Money::fromVariant(days.value(r, profit));
    }
    return t;
}

QString profitGroupKey(ProfitGroup group)
{
    switch (group) {
    case ProfitGroup::Day:
        return u"销售日期"_s;
    case ProfitGroup::GoodsType:
        return u"商品类型"_s;
    case ProfitGroup::Department:
        return u"所属部门"_s;
    case ProfitGroup::Brand:
        return u"品牌"_s;
    }
    // This is reached by no listed group, and gives an empty key.
    return {};
}

QStringList profitGroupMeasures()
{
    return {u"销售数量"_s, u"销售合计"_s, u"销售成本"_s, u"销售利润"_s};
}

SqlStatement profitGroupStatement(const Database& db, ProfitGroup group, const SqlCondition& lines)
{
    const EngineDriver& d = db.driver();
    const QString key = u"["_s + profitGroupKey(group) + u']';
    // Days go up. The other keys go down, so the empty-text group comes last.
    const QString order = group == ProfitGroup::Day ? QString() : u" desc"_s;
    return {u"select "_s + key
                + u",sum([数量]) as [销售数量],"_s + d.moneySum(u"[合计]"_s) + u" as [销售合计],"_s
                + d.moneySum(kCost) + u" as [销售成本],"_s + d.moneySum(kProfit) + u" as [销售利润] from [销售管理]"_s
                + lines.whereClause() + u" group by "_s + key + u" order by "_s + key + order,
            lines.values()};
}

ProfitBars profitBars(const DataSet& grouped, ProfitGroup group)
{
    ProfitBars out;
    if (!grouped.isActive())
        return out;
    const int key = grouped.fieldIndex(profitGroupKey(group));
    const int sales = grouped.fieldIndex(u"销售合计"_s);
    const int cost = grouped.fieldIndex(u"销售成本"_s);
    const int profit = grouped.fieldIndex(u"销售利润"_s);
    for (int r = 0; r < grouped.recordCount(); ++r) {
        const QVariant k = grouped.value(r, key);
        QString label;
        // A null key is skipped as well as an empty label, so neither adds a category or bars.
        // Days show as MM-dd.
        if (!k.isNull())
            label = group == ProfitGroup::Day ? k.toDate().toString(u"MM-dd"_s) : k.toString();
        if (label.isEmpty())
            continue;
        out.labels << label;
        out.sales << chartValue(grouped.value(r, sales));
        out.cost << chartValue(grouped.value(r, cost));
        out.profit << chartValue(grouped.value(r, profit));
    }
    return out;
}

QString profitDayText(const QDate& day)
{
    // Year, month and day with their Chinese suffixes, and month and day padded to two digits.
    return day.toString(u"yyyy年MM月dd日"_s);
}

} // namespace qm
