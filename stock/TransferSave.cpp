/*
 * Books a list of transfer lines in one transaction. saveTransfer checks each line on its own
 * before opening the transaction. book then resolves the source and target item for each goods
 * code and department, creating a target copied from the source where none exists, and locks all
 * the items in ascending ID order. It checks the summed draw on each source slot against the
 * stock, and only then moves the quantities and logs every line. A refusal from book rolls the
 * transaction back, and a StockBookingError or DbError comes back as a result with nothing booked.
 */
#include "stock/TransferSave.h"

#include "core/base/Clock.h"
#include "core/data/Database.h"
#include "stock/ColourSizeMatrix.h"
#include "stock/StockBooking.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <tuple>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// The columns a new target item takes over from the source item unchanged.
const QString kCopiedColumns =
    u"[条形码],[服装编码],[服装名称],[助记符],[商品类型],[计量单位],[品牌],[季节],[厂家],"
    "[进货价格],[销售价格],[备注],[所属尺码名称],[库存上限],[库存下限],[会员价格],[颜色尺码设置],"
    "[进货折扣],[提成金额],[图片],[类型代码],[品牌代码],[季节代码],[颜色名],[颜色代码],[尺码名],"
    "[尺码代码]"_s;

// A tolerance for quantities summed as doubles (0.1 + 0.2 against a stock of 0.3).
constexpr double kEpsilon = 1e-9;

struct Refused {
    QString message;
};

// Only "不用二维表录入" turns the colour rows off; an unknown text keeps them.
MatrixMode lineMode(const QString& text)
{
    // The colour rows are turned off only when keepsColourRows says so; a mode text that cannot be
    // parsed falls back to ColourAndSize.
    if (!keepsColourRows(text))
        return MatrixMode::NoMatrix;
    return matrixModeFromText(text).value_or(MatrixMode::ColourAndSize);
}

qint64 copyAsTargetItem(Database& db, qint64 sourceId, const QString& department)
{
    // INSERT ... SELECT copies the listed columns from the source row. The values bound are the
    // department, a stock total of 0, today and 正常, with the ? order being department, date,
    // status, source id.
    return db.insertReturning(u"insert into [销售库存] ("_s + kCopiedColumns
                                  + u",[所属部门],[库存总量],[进货日期],[状态]) select "_s
                                  + kCopiedColumns
                                  + u",?,0,?,? from [销售库存] where [ID]=?"_s,
                              {department, Clock::today(), u"正常"_s, sourceId}, u"ID"_s);
}

void lockItems(Database& db, QList<qint64> ids)
{
    // Sorting and removing duplicates means each item is locked once, and every caller locks in
    // the same order.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    const QString sql = u"select [ID] from [销售库存] where [ID]=?"_s + db.driver().forUpdate();
    for (qint64 id : ids)
        db.scalar(sql, {id});
}

double stockOf(Database& db, qint64 itemId, MatrixMode mode, const QString& colour, int slot)
{
    if (mode == MatrixMode::NoMatrix) {
        const QVariant v =
            db.scalar(u"select [库存总量] from [销售库存] where [ID]=?"_s, {itemId});
        return v.isNull() ? 0.0 : v.toDouble();
    }
    // A slot outside 1..kSizeSlots reads as holding nothing.
    if (slot < 1 || slot > kSizeSlots)
        return 0;
    const std::optional<ColourRow> row = loadColourRow(db, itemId, colour);
    return row ? row->quantity(slot) : 0.0;
}

Money salePriceOf(Database& db, qint64 itemId)
{
    return Money::fromVariant(
        db.scalar(u"select [销售价格] from [销售库存] where [ID]=?"_s, {itemId}));
}

void insertLog(Database& db, const TransferLine& l, qint64 sourceId, Money amount,
               const QString& note, const QString& operatorName)
{
    // The log row copies its descriptive columns from the source item. The bound ? values are, in
    // order: to department, from department, quantity, amount, size, colour, today, an empty 提货人,
    // operator, note and source id.
    db.exec(u"insert into [商品调拨] ([调拨部门],[所属部门],[条形码],[服装编码],[服装名称],[厂家],"
            "[进货价格],[销售价格],[品牌],[商品类型],[计量单位],[季节],[ID],[调拨数量],[调拨金额],"
            "[服装尺码],[服装颜色],[调拨时间],[提货人],[操作员],[备注]) "
            "select ?,?,[条形码],[服装编码],[服装名称],[厂家],[进货价格],[销售价格],[品牌],[商品类型],"
            "[计量单位],[季节],[ID],?,?,?,?,?,?,?,? from [销售库存] where [ID]=?"_s,
            {l.toDepartment, l.fromDepartment, l.quantity, amount.sqlValue(), l.size, l.colour,
             Clock::today(), u""_s, operatorName, note, sourceId});
}

std::optional<Refused> checkLine(const TransferLine& l)
{
    // NaN and infinity fail isfinite, and 0 or a negative quantity is refused.
    if (!std::isfinite(l.quantity) || l.quantity <= 0)
        return Refused{transferQuantityErrorMessage()};
    if (l.fromDepartment.isEmpty())
        return Refused{u"请选择调出部门！"_s};
    if (l.toDepartment.isEmpty())
        return Refused{u"请选择调入部门！"_s};
    if (l.fromDepartment == l.toDepartment)
        return Refused{u"调出部门和调入部门不能相同！"_s};
    // The slot is checked only for matrix lines; a plain line may carry slot 0.
    if (lineMode(l.matrixMode) != MatrixMode::NoMatrix && (l.slot < 1 || l.slot > kSizeSlots))
        return Refused{transferQuantityErrorMessage()};
    return std::nullopt;
}

// Everything inside the transaction; a refusal leaves the caller to roll back.
std::optional<Refused> book(Database& db, const QList<TransferLine>& lines, const QString& note,
                            const QString& operatorName, TransferResult& result)
{
    using Place = std::pair<QString, QString>;   // goods code, department
    QMap<Place, qint64> items;
    // The lookup is cached per (code, department), so each place is read once, and a target
    // created for one line is reused by later lines going to the same department.
    const auto find = [&](const QString& code, const QString& dept) {
        const Place key{code, dept};
        if (!items.contains(key))
            items.insert(key, firstStockItem(db, code, dept));
        return items.value(key);
    };

    QList<qint64> sources;
    for (const TransferLine& l : lines) {
        const qint64 source = find(l.goodsCode, l.fromDepartment);
        if (source == 0)
            return Refused{u"调出部门库存为0！"_s};
        sources << source;
    }
    QList<qint64> targets;
    for (int i = 0; i < lines.size(); ++i) {
        const TransferLine& l = lines.at(i);
        qint64 target = find(l.goodsCode, l.toDepartment);
        if (target == 0) {
            // The new item's ID goes into createdItems; saveTransfer clears that list if the
            // transaction is rolled back.
            target = copyAsTargetItem(db, sources.at(i), l.toDepartment);
            items.insert({l.goodsCode, l.toDepartment}, target);
            result.createdItems << target;
        }
        targets << target;
    }
    // The items are locked before any stock is read, so the stock checked below cannot change
    // between the check and the booking.
    lockItems(db, sources + targets);

    // What the lines draw from each source slot (the total without a matrix), all lines
    // together: two lines of 3 against a slot of 5 are refused as one of 6 would be.
    using Slot = std::tuple<qint64, QString, int>;
    QMap<Slot, double> drawn;
    for (int i = 0; i < lines.size(); ++i) {
        const TransferLine& l = lines.at(i);
        const bool matrix = lineMode(l.matrixMode) != MatrixMode::NoMatrix;
        // Plain lines are keyed with an empty colour and slot 0, so they add up against the item's
        // total. For example, two lines of 3 on (item 7, colour, slot 2) give a draw of 6.
        drawn[Slot{sources.at(i), matrix ? l.colour : QString(), matrix ? l.slot : 0}] += l.quantity;
    }
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) {
        const auto& [item, colour, slot] = it.key();
        // Slot 0 marks a plain key, so the mode is recovered from the key itself.
        const MatrixMode mode = slot == 0 ? MatrixMode::NoMatrix : MatrixMode::ColourAndSize;
        // kEpsilon lets a draw of 0.1 + 0.2 pass against a stock of 0.3.
        if (it.value() > stockOf(db, item, mode, colour, slot) + kEpsilon)
            return Refused{transferShortMessage()};
    }

    QMap<qint64, Money> prices;
    for (int i = 0; i < lines.size(); ++i) {
        const TransferLine& l = lines.at(i);
        const MatrixMode mode = lineMode(l.matrixMode);
        // The source is booked down, then the target up, line by line. A StockBookingError thrown
        // here leaves book without a commit.
        BookStockQuantity(db, sources.at(i), mode, l.colour, l.slot, -l.quantity,
                          BookingSource::TransferOut);
        BookStockQuantity(db, targets.at(i), mode, l.colour, l.slot, l.quantity,
                          BookingSource::TransferIn);
        // The sale price is read once per source item. The amount is the price times the quantity,
        // so 50 × 3 gives 150.
        if (!prices.contains(sources.at(i)))
            prices.insert(sources.at(i), salePriceOf(db, sources.at(i)));
        insertLog(db, l, sources.at(i), prices.value(sources.at(i)).times(l.quantity), note,
                  operatorName);
    }
    return std::nullopt;
}

} // namespace

QString transferQuantityErrorMessage()
{
    return u"调拨数量输入错误！"_s;
}

QString transferShortMessage()
{
    return u"调拨数量大于库存数量！"_s;
}

QString transferFailedMessage()
{
    return u"商品调拨没有完成，库存未作任何变动，请重新调拨！"_s;
}

qint64 firstStockItem(Database& db, const QString& goodsCode, const QString& department)
{
    const QVariant id = db.scalar(
        u"select top 1 [ID] from [销售库存] where [服装编码]=? and [所属部门]=? order by [ID]"_s,
        {goodsCode, department});
    // An empty result and a null ID both give 0, the "no item" value.
    return id.isValid() && !id.isNull() ? id.toLongLong() : 0;
}

TransferResult saveTransfer(Database& db, const QList<TransferLine>& lines, const QString& note,
                            const QString& operatorName)
{
    TransferResult result;
    if (lines.isEmpty()) {
        result.message = u"请先查找要调拨的商品！"_s;
        return result;
    }
    // These per-line checks run before any transaction is opened, so a bad line writes nothing.
    for (const TransferLine& l : lines) {
        if (const std::optional<Refused> r = checkLine(l)) {
            result.message = r->message;
            return result;
        }
    }
    try {
        Transaction tx(db);
        if (const std::optional<Refused> r = book(db, lines, note, operatorName, result)) {
            tx.rollback();
            // The created IDs are dropped because the rollback removed those rows.
            result.createdItems.clear();
            result.message = r->message;
            return result;
        }
        tx.commit();
        result.booked = true;
    } catch (const StockBookingError& e) {
        // Both handlers replace the whole result, leaving booked false and createdItems empty.
        result = {false, e.message(), {}};
    } catch (const DbError&) {
        result = {false, transferFailedMessage(), {}};
    }
    return result;
}

} // namespace qm
