#pragma once

#include "core/data/DataSet.h"
#include "core/platform/ListGrid.h"

namespace qm::test {

// Lowers a window's large-result limit so a small sample shop is read as scrolled, with
// the fields the window asked for, as a large shop is.
inline void readAsScrolled(ListGrid& grid, int memoryLimit = 1, int pageSize = 2)
{
    LargeResult mode = grid.dataSet()->largeResult().value();
    const QStringList fields = mode.fields;
    mode.memoryLimit = memoryLimit;
    mode.pageSize = pageSize;
    grid.setLargeResult(mode, fields);
}

} // namespace qm::test
