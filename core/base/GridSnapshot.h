#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qm {

// What a list grid shows, as text: its visible columns in the order they stand, every
// row of its result in the current order, and its footer row. Exports and printing work
// from this, so they need no window.
struct GridSnapshot {
    // One per column. "上级|下级" names the title levels; adjacent columns that share the
    // upper levels share one title cell there (see gridHeaderCells).
    QStringList titles;
    // Column widths in screen pixels.
    QList<int> widths;
    // Per column: its values are numbers (right-aligned; numbers in a workbook).
    QList<bool> numeric;
    QList<QStringList> rows;
    // Empty when the grid has no footer row; otherwise one text per column.
    QStringList footers;
    // Per column: the footer is a number (a sum or a count), whatever the column holds.
    QList<bool> footerNumeric;

    int columnCount() const { return int(titles.size()); }
    bool hasFooter() const { return !footers.isEmpty(); }
    bool isNumeric(int column) const { return numeric.value(column, false); }
    bool isFooterNumeric(int column) const { return footerNumeric.value(column, false); }
    int width(int column) const { return widths.value(column, 64); }
};

// One cell of the title rows: it starts at (row, column) and covers rowSpan rows and
// columnSpan columns.
struct GridHeaderCell {
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    QString text;
    friend bool operator==(const GridHeaderCell&, const GridHeaderCell&) = default;
};

// The title rows of columns whose titles name their levels with "|": the levels above a
// column's own title are shared by the run of adjacent columns with the same upper
// titles; a column with fewer levels than the others lets its own title reach down to
// the bottom row. Cells come row by row, left to right. *levels (when given) receives the
// number of title rows, at least 1.
QList<GridHeaderCell> gridHeaderCells(const QStringList& titles, int* levels = nullptr);

} // namespace qm
