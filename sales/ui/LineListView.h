#pragma once

#include <QStringList>

class QTreeView;

namespace qm {

// The sale and gift lists of the POS and wholesale windows are views of one
// BillLinesModel; these read them as the cashier sees them.
int lineCount(const QTreeView* list);
// The 23 texts of a row, caption first.
QStringList lineTexts(const QTreeView* list, int row);
// The selected row, or -1.
int selectedRow(const QTreeView* list);

// Sets a line list up to take a scanned line at a time: rows of one height, painted without
// the window's background under it, and scroll bars that repaint only when their range,
// steps or value move (each appended line lays the whole list out again, which sets the
// same steps on both bars).
void setUpLineList(QTreeView* list);

} // namespace qm
