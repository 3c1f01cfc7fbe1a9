#pragma once

// Booking a quantity into a stock item: its total [库存总量] and, for goods with a
// colour-size matrix, one slot (or all slots) of one colour row in [尺码汇总].
//
// Every change is a relative update in the statement itself (coalesce(x,0)+delta), so
// two programs booking the same item at once both count. The item row is updated first:
// on PostgreSQL that locks it until the transaction ends, which also keeps two programs
// from adding the same missing colour row twice.
//
// A booking runs inside the caller's qm::Transaction when there is one (as a savepoint),
// otherwise in one of its own; when it is refused nothing of it stays booked.

#include "core/base/DbError.h"
#include "stock/ColourSizeMatrix.h"

#include <QList>
#include <QString>

namespace qm {

class Database;

// Who books: only purchases, incoming transfers and the item editor may add a colour row
// the item does not have yet; everyone else books into a row the pickers listed or the
// scan checked.
enum class BookingSource {
    Sale,          // POS sale, gift and return lines
    Wholesale,
    TransferOut,
    TransferIn,
    StockChange,
    Purchase,      // purchases and purchase returns
    ItemEdit,      // the item editor's typed changes, new colour rows included
};
bool addsMissingColourRow(BookingSource source);

// A booking that cannot be made. Derives from DbError so that a caller that does not
// expect it lets it reach the default handler like any other database failure; message()
// is a text for the person at the counter.
class StockBookingError : public DbError {
public:
    enum class Reason { NoSuchItem, NoSuchColour, NoSuchSlot };
    StockBookingError(Reason reason, qint64 itemId, const QString& colour, int slot);
    Reason reason() const { return m_reason; }
    qint64 itemId() const { return m_itemId; }
    const QString& colour() const { return m_colour; }
    int slot() const { return m_slot; }

private:
    Reason m_reason;
    qint64 m_itemId;
    QString m_colour;
    int m_slot;
};

// Adds delta (signed: a sale passes minus the quantity sold, a return plus) to the
// item's total and, unless the mode is "不用二维表录入", to slot 1..25 of its colour row.
// Throws StockBookingError, with nothing booked, when the item does not exist, the slot
// is out of range, or the colour row is missing and the source may not add it.
void BookStockQuantity(Database& db, qint64 stockItemId, MatrixMode mode,
                       const QString& colour, int slot, double delta, BookingSource source);

// The purchase form: adds delta to the total and every written slot of each given row
// to the item's row of that colour (an empty slot leaves the stock slot as it is).
// Rows are ignored for goods without a matrix.
void BookStockRows(Database& db, qint64 stockItemId, MatrixMode mode, double delta,
                   const QList<ColourRow>& rows, BookingSource source);

// The item editor, which shows the stored colour rows by their keys: adds the written
// slots of `add` (the differences typed, signed) to the colour row with this key, whatever
// its colour. The total is the caller's, as is the lock on the item's row, which must be
// taken first. Throws StockBookingError (NoSuchColour), with nothing booked, when the row
// is gone.
void BookColourRowByKey(Database& db, qint64 stockItemId, qint64 rowKey, const ColourRow& add);

} // namespace qm
