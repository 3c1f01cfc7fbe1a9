#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace qm {

class ListGrid;

// What a cell typed in place becomes: the value written into the row, or the message
// shown instead, in which case nothing is written and the cell keeps its old value.
struct CellEdit {
    QVariant value;
    QString refusal;
};
using CellCheck = std::function<CellEdit(const QString& field, const QString& text)>;

// The editable variant of a list grid, for registers: a cell is edited in place (double
// click, F2 or typing over it) with its shown text as the start; the checked value goes
// into the data set's current row, which is stored when the row is left (the data set
// posts as its current row moves), as the registers of the system store their edits.
// An unchanged text writes nothing. The grid's data set must be held in memory (no
// large-result mode) and read one table with a key.
void enableInPlaceEditing(ListGrid* grid, CellCheck check);

} // namespace qm
