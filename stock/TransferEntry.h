#pragma once

// The checks of the transfer quantity dialog: which typed cells become transfer lines,
// and with what quantity. The dialog shows the refusal; nothing here touches a table.

#include "stock/ColourSizeMatrix.h"

#include <QList>
#include <QString>

namespace qm {

// A cell typed in the entry grid: its colour and slot, the quantity as typed (checked
// against the stock as it stands) and as booked (rounded to a whole piece, halves to even).
struct TransferCell {
    QString colour;
    int slot = 0;
    double typed = 0;
    double quantity = 0;
    bool operator==(const TransferCell&) const = default;
};

struct TransferCells {
    QList<TransferCell> cells;   // entry rows in order, slots 1..25 within each
    QString refusal;             // empty when the cells may become lines
};

// A typed cell rounded to whole pieces: 2.5 -> 2, 3.5 -> 4.
double wholePieces(double typed);

// The cells of the entry rows that are not 0 (an empty cell counts as 0). Refused, with
// no cell, when one of them comes to 0 or below once rounded ("调拨数量输入错误！"), when
// one asks for more than the source colour row holds in its slot ("调拨数量大于库存数量！";
// a colour the item lacks holds nothing), or when there is none ("请输入调拨数量！").
TransferCells transferCells(const QList<ColourRow>& entryRows, const QList<ColourRow>& stockRows);

// The quantity box of goods without a matrix, against the source total as a whole number.
struct PlainTransferQuantity {
    double quantity = 0;
    QString refusal;
};
PlainTransferQuantity plainTransferQuantity(const QString& text, double stockTotal);

} // namespace qm
