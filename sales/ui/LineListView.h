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
// Gives the shown columns the width of their title or of the longest text they usually
// hold, whichever is wider: in the POS window on a 1024x768 screen every column up to
// 合计 shows without scrolling. Call after hiding the hidden fields.
void fitLineColumns(QTreeView* list);

} // namespace qm
