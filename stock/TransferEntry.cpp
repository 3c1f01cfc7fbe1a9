/*
 * Checks the transfer quantity dialog without touching the database. transferCells turns every
 * non-zero cell of the entry grid into a cell with its whole-piece quantity, and refuses the whole
 * set when any cell is bad or short. plainTransferQuantity checks the single quantity box used for
 * goods without a matrix.
 */
#include "stock/TransferEntry.h"

#include "core/base/Format.h"
#include "core/base/NumberLimits.h"
#include "stock/TransferSave.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

const QString kNoQuantity = u"请输入调拨数量！"_s;

double slotStock(const QList<ColourRow>& stockRows, const QString& colour, int slot)
{
    for (const ColourRow& row : stockRows) {
        if (row.colour == colour)
            return row.quantity(slot);
    }
    // A colour missing from the stock rows holds 0, so any positive request for it is refused as
    // short.
    return 0;
}

} // namespace

double wholePieces(double typed)
{
    // the default floating-point rounding mode sends halves to the even neighbour
    return std::nearbyint(typed);
}

TransferCells transferCells(const QList<ColourRow>& entryRows, const QList<ColourRow>& stockRows)
{
    TransferCells out;
    for (const ColourRow& row : entryRows) {
        for (int slot = 1; slot <= kSizeSlots; ++slot) {
            const double typed = row.quantity(slot);
            if (typed == 0)
                continue;
            out.cells << TransferCell{row.colour, slot, typed, wholePieces(typed)};
        }
    }
    // Every cell is checked for a bad value before any stock check, so the quantity error wins
    // over a shortage. A typed 0.4 rounds to 0 and is refused here, and so is a negative value.
    for (const TransferCell& c : out.cells) {
        if (!std::isfinite(c.typed) || c.quantity <= 0)
            return {{}, transferQuantityErrorMessage()};
    }
    for (const TransferCell& c : out.cells) {
        // The typed value is compared, not the rounded one: 2.5 against a stock of 2 is refused,
        // although it would book 2.
        if (c.typed > slotStock(stockRows, c.colour, c.slot))
            return {{}, transferShortMessage()};
    }
    // This is reached with no cells only when every cell was 0.
    if (out.cells.isEmpty())
        out.refusal = kNoQuantity;
    return out;
}

PlainTransferQuantity plainTransferQuantity(const QString& text, double stockTotal)
{
    if (text.isEmpty())
        return {0, kNoQuantity};
    const std::optional<double> q = parseQuantity(text, limits::kQuantityPerLine);
    if (!q || *q <= 0)
        return {0, transferQuantityErrorMessage()};
    // The stock total is rounded the same way, so a total of 4.6 allows up to 5.
    if (*q > wholePieces(stockTotal))
        return {0, transferShortMessage()};
    return {*q, {}};
}

} // namespace qm
