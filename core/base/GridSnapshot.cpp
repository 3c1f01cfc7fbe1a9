/*
 * Lays out a grid's multi-level title rows. Each title is split on "|", and the deepest split sets
 * the number of rows. One pass per level then emits cells, grouping adjacent columns whose upper
 * levels match.
 */
#include "core/base/GridSnapshot.h"

#include <algorithm>

namespace qm {

QList<GridHeaderCell> gridHeaderCells(const QStringList& titles, int* levels)
{
    QList<QStringList> parts;
    parts.reserve(titles.size());
    int depth = 1;
    for (const QString& title : titles) {
        parts.append(title.split(u'|'));
        depth = std::max(depth, int(parts.last().size()));
    }
    if (levels)
        *levels = depth;

    const int n = int(parts.size());
    // The column's own title sits on its last level; the levels above it are shared.
    auto sharesUpper = [&](int a, int b, int level) {
        if (level >= parts[a].size() - 1 || level >= parts[b].size() - 1)
            return false;
        for (int l = 0; l <= level; ++l)
            if (parts[a][l] != parts[b][l])
                return false;
        return true;
    };

    QList<GridHeaderCell> cells;
    for (int level = 0; level < depth; ++level) {
        for (int c = 0; c < n;) {
            const int own = int(parts[c].size()) - 1;
            if (level < own) {
                int end = c + 1;
                // Example: "A|x", "A|y" and "B" give depth 2. At level 0, columns 0 and 1 share
                // "A" with a span of 2, and "B" is already its own last level, so it spans both
                // rows.
                while (end < n && sharesUpper(c, end, level))
                    ++end;
                cells.append({level, c, 1, end - c, parts[c][level]});
                c = end;
                continue;
            }
            if (level == own)
                cells.append({level, c, depth - own, 1, parts[c][own]});
            ++c;
        }
    }
    return cells;
}

} // namespace qm
