#pragma once

#include "core/base/Money.h"
#include "core/data/SqlText.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qm {

class Database;
class DataSet;

// The profit analysis of the sale lines of [销售管理] by their sale date: per line its
// cost (cost price on the line x quantity), profit (amount - cost) and rounding-off
// (list price x quantity x discount - amount). Returns lower every sum; a gift (amount 0)
// lowers the profit by its cost.

// The lines of a period (both days included) or of one day.
SqlCondition profitPeriodCondition(const QDate& from, const QDate& to);
SqlCondition profitDayCondition(const QDate& day);

// Every line with its cost, profit and rounding-off, in the order the lines were saved.
SqlStatement profitDetailStatement(const SqlCondition& lines);

// The four groupings, each a grid with its chart.
enum class ProfitGroup { Day, GoodsType, Department, Brand };
inline constexpr ProfitGroup kProfitGroups[] = {ProfitGroup::Day, ProfitGroup::GoodsType, ProfitGroup::Department,
                                               ProfitGroup::Brand};
// The key column: 销售日期, 商品类型, 所属部门, 品牌.
QString profitGroupKey(ProfitGroup group);
// The measures of every grouping, in column and series order.
QStringList profitGroupMeasures();   // 销售数量 销售合计 销售成本 销售利润

// The lines grouped by the key with 销售数量, 销售合计, 销售成本, 销售利润: days going
// up; goods types, departments and brands going down, so the lines without the attribute
// (stored as empty text) form the last group on both engines. The money sums are exact
// to the ten-thousandth.
SqlStatement profitGroupStatement(const Database& db, ProfitGroup group, const SqlCondition& lines);

// The three totals of the header band, exact to the ten-thousandth, 0 over no lines: the
// sums of the day grouping's rows (every line of the lines has its day), which saves a
// pass over a year of lines.
struct ProfitTotals {
    Money sales;
    Money cost;
    Money profit;
    bool operator==(const ProfitTotals&) const = default;
};
ProfitTotals profitTotals(const DataSet& days);

// The chart of a grouping: one category per group in row order, labelled by the key
// (a day as "MM-dd"), and the three series 销售合计, 销售成本, 销售利润. The group without a
// key adds no category; a sum without a value is drawn as 0, so every bar stays under
// its own group.
struct ProfitBars {
    QStringList labels;
    QList<double> sales;
    QList<double> cost;
    QList<double> profit;
    bool operator==(const ProfitBars&) const = default;
};
ProfitBars profitBars(const DataSet& grouped, ProfitGroup group);

// The day tab's date caption, "2026年12月01日" (its weekday is weekdayText of core/base/Format.h).
QString profitDayText(const QDate& day);

} // namespace qm
