/*
 * Validates and books a stock change. saveStockChange checks the quantity and direction, then
 * opens a Transaction and hands the request to book. book locks the item's row, writes one log row
 * per cell and books the signed quantity through BookStockQuantity. A refusal returned by book
 * rolls the transaction back, and a thrown StockBookingError or other DbError also comes back as a
 * refusal message. stockChangeQuery only builds the log dialog's select and shares no state with
 * the booking path.
 */
#include "stock/StockChange.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/NumberLimits.h"
#include "core/data/Database.h"
#include "stock/ColourSizeMatrix.h"
#include "stock/StockBooking.h"

#include <QSqlQuery>
#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

struct Item {
    QString matrixMode;
    QString colourName;
    QString sizeName;
};

// Appends the driver's row-lock suffix so the item row stays locked until the transaction ends;
// nullopt when no row has this ID.
std::optional<Item> lockItem(Database& db, qint64 id)
{
    QSqlQuery q = db.select(u"select [颜色尺码设置],[颜色名],[尺码名] from [销售库存] where [ID]=?"_s
                                + db.driver().forUpdate(),
                            {id});
    if (!q.next())
        return std::nullopt;
    return Item{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

// Copies the item's descriptive columns from its [销售库存] row in the same statement; the logged
// quantity is the unsigned request quantity, and the sign lives in the direction column.
void insertLog(Database& db, const StockChangeRequest& r, const QString& size,
               const QString& colour)
{
    db.exec(u"insert into [库存变动] ([服装编码],[服装名称],[所属部门],[厂家],[进货价格],[销售价格],"
            "[品牌],[商品类型],[计量单位],[ID],[变动数量],[服装尺码],[服装颜色],[备注],[变动时间],"
            "[操作员],[变动类型],[出入库],[条形码]) "
            "select [服装编码],[服装名称],[所属部门],[厂家],[进货价格],[销售价格],[品牌],[商品类型],"
            "[计量单位],[ID],?,?,?,?,?,?,?,?,? from [销售库存] where [ID]=?"_s,
            {r.quantity, size, colour, r.note, Clock::today(), r.operatorName, r.changeType,
             r.direction, u""_s, r.stockItemId});
}

// Text for which keepsColourRows is false means no matrix; matrix text that matrixModeFromText
// cannot parse falls back to ColourAndSize.
MatrixMode itemMode(const QString& text)
{
    if (!keepsColourRows(text))
        return MatrixMode::NoMatrix;
    return matrixModeFromText(text).value_or(MatrixMode::ColourAndSize);
}

// Everything inside the transaction; a refusal leaves the caller to roll back.
std::optional<QString> book(Database& db, const StockChangeRequest& r)
{
    const std::optional<Item> item = lockItem(db, r.stockItemId);
    if (!item)
        return u"没有找到要变动的库存商品，库存未作变动！"_s;
    const MatrixMode mode = itemMode(item->matrixMode);
    // Direction picks the sign: 出库 with quantity 3 gives delta -3, while 入库 gives +3.
    const double delta = r.direction == kStockOut ? -r.quantity : r.quantity;

    // Goods without a matrix are logged once with the item's own colour and size names and book
    // only the total, with no stock check, so their total may go below 0.
    if (mode == MatrixMode::NoMatrix) {
        insertLog(db, r, item->sizeName, item->colourName);
        BookStockQuantity(db, r.stockItemId, mode, {}, 0, delta, BookingSource::StockChange);
        return std::nullopt;
    }
    if (r.cells.isEmpty())
        return u"请选择颜色和尺码！"_s;
    // Every cell is checked before any log row or booking is written, so a shortage in a later
    // cell refuses the whole request; a missing colour row counts as a shortage.
    if (r.direction == kStockOut) {
        for (const StockChangeCell& c : r.cells) {
            const std::optional<ColourRow> row = loadColourRow(db, r.stockItemId, c.colour);
            if (!row || row->quantity(c.slot) < r.quantity)
                return c.colour + u' ' + c.size + u" 库存不足！"_s;
        }
    }
    for (const StockChangeCell& c : r.cells) {
        insertLog(db, r, c.size, c.colour);
        BookStockQuantity(db, r.stockItemId, mode, c.colour, c.slot, delta,
                          BookingSource::StockChange);
    }
    return std::nullopt;
}

} // namespace

QString stockChangeQuantityErrorMessage()
{
    return u"变动数量输入错误！"_s;
}

QString stockChangeDirectionErrorMessage()
{
    return u"变动类型的出入库只能是出库或入库，请先修改变动类型！"_s;
}

std::optional<double> stockChangeQuantity(const QString& text)
{
    // Zero and negative numbers are refused like unparsable text: "0" or "-2" both give nullopt.
    const std::optional<double> q = parseQuantity(text, limits::kQuantityPerLine);
    if (!q || *q <= 0)
        return std::nullopt;
    return q;
}

StockChangeResult saveStockChange(Database& db, const StockChangeRequest& r)
{
    if (!std::isfinite(r.quantity) || r.quantity <= 0)
        return {false, stockChangeQuantityErrorMessage()};
    if (r.direction != kStockOut && r.direction != kStockIn)
        return {false, stockChangeDirectionErrorMessage()};
    try {
        Transaction tx(db);
        // A refusal is a returned message, not an exception, so the transaction is rolled back
        // here before the message is passed on.
        if (const std::optional<QString> refusal = book(db, r)) {
            tx.rollback();
            return {false, *refusal};
        }
        tx.commit();
        return {true, {}};
    } catch (const StockBookingError& e) {
        return {false, e.message()};
    } catch (const DbError&) {
        return {false, u"库存变动没有完成，库存未作任何变动，请重试！"_s};
    }
}

StockChangeQuery stockChangeQuery(const QString& changeType, const QString& direction,
                                  const QDate& from, const QDate& to)
{
    const QString type = changeType.trimmed();
    const QString dir = direction.trimmed();
    // Both filled gives an empty statement plus the refusal; neither filled filters by the period
    // alone, with Ge and Le keeping both end days.
    if (!type.isEmpty() && !dir.isEmpty())
        return {{}, u"变动类型和出入库只能选择一个！"_s};
    SqlCondition where;
    if (!type.isEmpty())
        where.andEquals(u"[变动类型]", type);
    else if (!dir.isEmpty())
        where.andEquals(u"[出入库]", dir);
    where.andCompare(u"[变动时间]", Cmp::Ge, from);
    where.andCompare(u"[变动时间]", Cmp::Le, to);
    return {{u"select * from [库存变动]"_s + where.whereClause(), where.values()}, {}};
}

} // namespace qm
