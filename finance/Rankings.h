#pragma once

#include "core/data/SqlText.h"
#include "finance/CategoryStatistics.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace qm {

// The choice "全部" of the brand and salesman boxes: no filter.
inline constexpr QStringView kAllChoice = u"全部";

// A period of whole days, both ends included.
struct DayPeriod {
    QDate from;
    QDate to;
};

// Best-selling goods: quantity, amount, cost and profit per goods code and name over the
// period, by goods code; `brand` other than "全部" keeps that brand's lines.
SqlStatement bestSellersStatement(const QString& brand, const DayPeriod& period);

// The tabs of the best-selling categories, in their order (colour and size after the brand);
// each groups the sale lines by the same column as the category statistics' tab.
const QList<StatTab>& bestCategoryTabs();

// Unsold goods: the stock per goods code, name and brand, summed over every department, of
// the stock items no sale line names (in the period when one is given). A sale line
// without a stock item never hides an item.
SqlStatement unsoldStatement(const QString& brand, const std::optional<DayPeriod>& period);

// Member spending: one row per member with a spending row in the period, biggest first.
SqlStatement memberSpendingStatement(const DayPeriod& period);

// How the commission summary reckons a salesman's commission.
enum class CommissionMethod {
    PerUnit,        // 按提成金额统计: the sold stock item's commission per unit
    ShareOfSales,   // 按销售额百分比统计: the share `tc` of the amount
};
// Lines, quantity, amount and commission per salesman, fewest lines first. For the share,
// `share` is the settings text; nullopt when it is not a number (nothing can be summed).
std::optional<SqlStatement> commissionStatement(CommissionMethod method, const QString& share,
                                                const DayPeriod& period);

// Every sale line of the period, of one salesman unless `salesman` is "全部".
SqlStatement salesmanLinesStatement(const QString& salesman, const DayPeriod& period);

} // namespace qm
