/*
 * Decides a stock-list row's tint. It looks up 库存总量 by name on each call, and a missing field
 * gives false.
 */
#include "stock/ui/StockTint.h"

#include "core/data/DataSet.h"

using namespace Qt::StringLiterals;

namespace qm {

bool exhaustedStockRow(const DataSet& data, int row)
{
    const int f = data.fieldIndex(u"库存总量"_s);
    if (f < 0)
        return false;
    const QVariant v = data.value(row, f);
    return v.isNull() || v.toDouble() <= 0;
}

} // namespace qm
