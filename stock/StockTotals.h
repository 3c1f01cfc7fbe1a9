#pragma once

// The four sums the goods list shows in its status bar, over a set of stock items.

#include "core/data/SqlText.h"

#include <QStringList>

#include <optional>

namespace qm {

class Database;

// nullopt where the sum is null (no item was summed).
struct StockTotals {
    std::optional<double> stock;    // 库存: sum of 库存总量
    std::optional<double> cost;     // 商品总价: sum of 进货价格 x 库存总量
    std::optional<double> sales;    // 销售总价: sum of 销售价格 x 库存总量
    std::optional<double> profit;   // 利润金额: 销售总价 - 商品总价, item by item
};

// One statement over [销售库存] under the condition (all items when it is empty). The
// money sums are rounded to 4 decimals, as every money value read from the database.
StockTotals readStockTotals(Database& db, const SqlCondition& where = {});

// The four panel texts: "库存总量：12", "商品总价：￥1234.5", ... each number in its
// shortest form; a null sum shows 0.
QStringList stockTotalsTexts(const StockTotals& totals);

// The items the totals count after the actions that narrow them: stock above 0, and the
// stock query's condition when there is one.
SqlCondition inStockWhere(const SqlCondition& extra = {});

} // namespace qm
