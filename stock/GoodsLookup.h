#pragma once

#include "core/data/SqlText.h"

#include <QString>

#include <optional>

#include <optional>

namespace qm {

class DataSet;

// How typed text finds goods: held in the goods code or the barcode, or equal to one.
enum class GoodsMatch { CodeContains, BarcodeContains, CodeIs, BarcodeIs };

// The stock items ([销售库存]) a till or a purchase looks up by code or barcode. With a
// department other than "全部" only its items; with inStock only items whose stock total
// is above 0. An exact barcode never matches the items without one.
SqlCondition goodsCondition(GoodsMatch match, const QString& text,
                            const std::optional<QString>& department = std::nullopt, bool inStock = false);
// What the till sells from: items in stock of the till's department.
inline SqlCondition saleStockCondition(GoodsMatch match, const QString& text, const QString& department)
{
    return goodsCondition(match, text, department, true);
}

} // namespace qm
