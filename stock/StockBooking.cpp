/*
 * Books quantity changes into a stock item's total [库存总量] and into its colour rows in [尺码汇总]. Each
 * public booking runs in a Transaction and books the total before any colour row. A missing item,
 * colour row or slot throws StockBookingError, whose message says the stock was not changed, and
 * the throw leaves the transaction uncommitted. addsMissingColourRow decides by source whether a
 * missing colour row is created or refused.
 */
#include "stock/StockBooking.h"

#include "core/base/Format.h"
#include "core/data/Database.h"
#include "core/data/SqlText.h"

#include <QStringList>
#include <QVariantList>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QString bookingMessage(StockBookingError::Reason reason, const QString& colour, int slot)
{
    switch (reason) {
    case StockBookingError::Reason::NoSuchItem:
        return u"没有找到要变动的库存商品，库存未作变动！"_s;
    case StockBookingError::Reason::NoSuchColour:
        // The colour goes into the message through typedEcho.
        return u"库存商品没有颜色“%1”，库存未作变动！"_s.arg(typedEcho(colour));
    case StockBookingError::Reason::NoSuchSlot:
        return u"商品的尺码不在所属尺码中（尺码号 %1），库存未作变动！"_s.arg(slot);
    }
    return {};
}

void bookTotal(Database& db, qint64 stockItemId, double delta)
{
    // coalesce lets a null total count as 0. The count of rows changed is the test for whether the
    // item exists.
    const int n = db.exec(u"update [销售库存] set [库存总量]=coalesce([库存总量],0)+? where [ID]=?"_s,
                          {delta, stockItemId});
    if (n < 1)
        throw StockBookingError(StockBookingError::Reason::NoSuchItem, stockItemId, {}, 0);
}

// The first row of the colour in table order: old data may hold the same colour twice,
// and a booking must land in one of them only.
QString firstColourRow()
{
    // The subquery picks the smallest hidden key for the item and colour. The where binds [编号]
    // first, then [颜色].
    return u" where ["_s + kHiddenKey + u"]=(select min(["_s + kHiddenKey
           + u"]) from [尺码汇总] where [编号]=? and [颜色]=?)"_s;
}

// Adds the written slots of `add` to the one colour row `where` picks; false when the row
// is missing.
bool addToRow(Database& db, const ColourRow& add, const QString& where, const QVariantList& whereValues)
{
    QStringList sets;
    QVariantList values;
    for (int slot = 1; slot <= kSizeSlots; ++slot) {
        // Only written slots go into the set list, so an empty slot stays null instead of becoming
        // 0.
        if (!add.quantities[slot - 1])
            continue;
        const QString col = u'[' + sizeSlotColumn(slot) + u']';
        // A null cell counts as 0: null plus 3 gives 3.
        sets << col + u"=coalesce("_s + col + u",0)+?"_s;
        values << *add.quantities[slot - 1];
    }
    if (sets.isEmpty())
        sets << u"[颜色]=[颜色]"_s;   // nothing to add: only find out whether the row is there
    // The slot values bind first and the where values after them, the order of the placeholders.
    values += whereValues;
    return db.exec(u"update [尺码汇总] set "_s + sets.join(u',') + where, values) > 0;
}

bool addToColourRow(Database& db, qint64 stockItemId, const ColourRow& add)
{
    return addToRow(db, add, firstColourRow(), {stockItemId, add.colour});
}

void appendColourRow(Database& db, qint64 stockItemId, const ColourRow& row)
{
    QVariantList values{stockItemId, row.colour};
    for (const auto& v : row.quantities)
        values << (v ? QVariant(*v) : QVariant(QMetaType::fromType<double>()));
    db.exec(u"insert into [尺码汇总] ([编号],[颜色],"_s + slotColumnList() + u") values ("_s
                + placeholders(values.size()) + u')',
            values);
}

void bookColourRow(Database& db, qint64 stockItemId, const ColourRow& add, BookingSource source,
                   int slotForMessage)
{
    if (addToColourRow(db, stockItemId, add))
        return;
    // Purchase, transfer-in and item edit create the missing colour row; every other source is
    // refused with NoSuchColour.
    if (!addsMissingColourRow(source))
        throw StockBookingError(StockBookingError::Reason::NoSuchColour, stockItemId, add.colour,
                                slotForMessage);
    // The new row takes add's quantities as they are, so the booked amounts land in it directly
    // and its empty slots stay null.
    appendColourRow(db, stockItemId, add);
}

} // namespace

bool addsMissingColourRow(BookingSource source)
{
    return source == BookingSource::Purchase || source == BookingSource::TransferIn
           || source == BookingSource::ItemEdit;
}

StockBookingError::StockBookingError(Reason reason, qint64 itemId, const QString& colour, int slot)
    : DbError(bookingMessage(reason, colour, slot)),
      m_reason(reason),
      m_itemId(itemId),
      m_colour(colour),
      m_slot(slot)
{
}

void BookStockQuantity(Database& db, qint64 stockItemId, MatrixMode mode, const QString& colour,
                       int slot, double delta, BookingSource source)
{
    const bool matrix = mode != MatrixMode::NoMatrix;
    // The slot is checked before the transaction, so nothing is written. Without a matrix the slot
    // is neither checked nor used.
    if (matrix && (slot < 1 || slot > kSizeSlots))
        throw StockBookingError(StockBookingError::Reason::NoSuchSlot, stockItemId, colour, slot);

    Transaction tx(db);
    bookTotal(db, stockItemId, delta);
    if (matrix) {
        ColourRow add;
        add.colour = colour;
        // Slot 3 with delta -2 takes 2 off the total and puts -2 into slot 3 of the colour's row.
        add.setQuantity(slot, delta);
        bookColourRow(db, stockItemId, add, source, slot);
    }
    tx.commit();
}

void BookStockRows(Database& db, qint64 stockItemId, MatrixMode mode, double delta,
                   const QList<ColourRow>& rows, BookingSource source)
{
    Transaction tx(db);
    // The total gets delta as given and is not summed from the rows. savePurchase passes the sum
    // of the rows' totals.
    bookTotal(db, stockItemId, delta);
    if (mode != MatrixMode::NoMatrix) {
        for (const ColourRow& row : rows)
            bookColourRow(db, stockItemId, row, source, 0);
    }
    tx.commit();
}

void BookColourRowByKey(Database& db, qint64 stockItemId, qint64 rowKey, const ColourRow& add)
{
    Transaction tx(db);
    // The key must belong to this item, so another item's row fails as NoSuchColour. This path
    // never appends a row.
    if (!addToRow(db, add, u" where ["_s + kHiddenKey + u"]=? and [编号]=?"_s, {rowKey, stockItemId}))
        throw StockBookingError(StockBookingError::Reason::NoSuchColour, stockItemId, add.colour, 0);
    tx.commit();
}

} // namespace qm
