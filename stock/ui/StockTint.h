#pragma once

namespace qm {

class DataSet;

// The tint of the stock lists: a row whose 库存总量 is empty or at most 0 stands for
// exhausted stock. A list without that field tints nothing.
bool exhaustedStockRow(const DataSet& data, int row);

} // namespace qm
