#pragma once

// What a grid reads to paint one screen of rows: every cell's text and tint, as the list
// benchmarks time it.

#include "core/platform/GridModel.h"

#include <algorithm>

namespace qm::bench {

inline constexpr int kScreenRows = 40;

// The characters of one screen of rows from `first` on, and one for each tinted cell.
inline int readScreen(const GridModel& model, int first = 0)
{
    int chars = 0;
    const int last = std::min(model.rowCount(), first + kScreenRows);
    for (int r = first; r < last; ++r)
        for (int c = 0; c < model.columnCount(); ++c) {
            chars += int(model.displayText(r, c).size());
            chars += model.index(r, c).data(Qt::BackgroundRole).isValid() ? 1 : 0;
        }
    return chars;
}

} // namespace qm::bench
