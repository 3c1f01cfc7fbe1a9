#include "stock/StockItemSave.h"

#include "core/base/Format.h"
#include "core/base/Money.h"
#include "core/data/Database.h"
#include "stock/StockBooking.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QString text(const QSqlQuery& q, const QString& field)
{
    const QVariant v = q.value(field);
    return v.isNull() ? QString() : v.toString();
}

std::optional<double> number(const QSqlQuery& q, const QString& field)
{
    const QVariant v = q.value(field);
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

QVariant bound(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

QVariant boundMoney(const std::optional<double>& v)
{
    return v ? Money::fromDouble(*v).sqlValue() : QVariant(QMetaType(QMetaType::Double));
}

// A number box shows its value's shortest text: a value typed back as it was shown is
// unchanged, binary noise included.
bool numberChanged(const std::optional<double>& shown, const std::optional<double>& now)
{
    if (shown.has_value() != now.has_value())
        return true;
    return shown && shortestText(*shown) != shortestText(*now);
}

// The assignments of the item row's columns that differ from what the editor showed.
struct ItemChanges {
    QStringList sets;
    QVariantList values;

    void text(const char16_t* column, const QString& shown, const QString& now)
    {
        if (shown != now)
            add(column, now);
    }
    void number(const char16_t* column, const std::optional<double>& shown, const std::optional<double>& now,
                bool money)
    {
        if (numberChanged(shown, now))
            add(column, money ? boundMoney(now) : bound(now));
    }
    void add(const char16_t* column, const QVariant& value)
    {
        sets << u'[' + QString::fromUtf16(column) + u"]=?"_s;
        values << value;
    }
};

ItemChanges itemChanges(const StockItemRecord& shown, const StockItemRecord& item, bool matrix)
{
    ItemChanges c;
    c.text(u"服装编码", shown.code, item.code);
    c.text(u"服装名称", shown.name, item.name);
    c.text(u"所属部门", shown.department, item.department);
    c.text(u"厂家", shown.supplier, item.supplier);
    if (shown.purchaseDate.trimmed() != item.purchaseDate.trimmed())
        c.add(u"进货日期", item.purchaseDate.trimmed());
    c.text(u"品牌", shown.brand, item.brand);
    c.text(u"品牌代码", shown.brandCode, item.brandCode);
    c.text(u"商品类型", shown.type, item.type);
    c.text(u"类型代码", shown.typeCode, item.typeCode);
    c.text(u"计量单位", shown.unit, item.unit);
    c.text(u"季节", shown.season, item.season);
    c.text(u"季节代码", shown.seasonCode, item.seasonCode);
    c.text(u"条形码", shown.barcode, item.barcode);
    c.number(u"进货价格", shown.buyPrice, item.buyPrice, true);
    c.number(u"销售价格", shown.salePrice, item.salePrice, true);
    c.number(u"库存上限", shown.upperLimit, item.upperLimit, false);
    c.number(u"库存下限", shown.lowerLimit, item.lowerLimit, false);
    c.number(u"进货折扣", shown.discount, item.discount, false);
    c.text(u"备注", shown.remark, item.remark);
    c.number(u"提成金额", shown.commission, item.commission, true);
    c.text(u"图片", shown.picture, item.picture);
    if (!matrix) {
        c.text(u"颜色名", shown.colourName, item.colourName);
        c.text(u"颜色代码", shown.colourCode, item.colourCode);
        c.text(u"尺码名", shown.sizeName, item.sizeName);
        c.text(u"尺码代码", shown.sizeCode, item.sizeCode);
    }
    return c;
}

// The slots the person changed, as signed differences; the other slots stay unwritten.
ColourRow typedDifference(const EditedColourRow& r)
{
    ColourRow diff;
    diff.colour = r.shown.colour;
    for (int slot = 1; slot <= kSizeSlots; ++slot) {
        const std::optional<double>& shown = r.shown.quantities[slot - 1];
        const std::optional<double>& now = r.row.quantities[slot - 1];
        if (numberChanged(shown, now))
            diff.setQuantity(slot, now.value_or(0) - shown.value_or(0));
    }
    return diff;
}

// Runs after the item's row is locked.
void writeColourRows(Database& db, qint64 itemId, MatrixMode mode, const QList<EditedColourRow>& rows,
                     const QList<qint64>& deletedKeys)
{
    for (qint64 key : deletedKeys)
        db.exec(u"delete from [尺码汇总] where ["_s + kHiddenKey + u"]=? and [编号]=?"_s, {key, itemId});
    QList<ColourRow> added;
    for (const EditedColourRow& r : rows) {
        if (!r.key) {
            added << r.row;
            continue;
        }
        if (!r.changed)
            continue;
        BookColourRowByKey(db, itemId, *r.key, typedDifference(r));
        if (r.row.colour != r.shown.colour)
            db.exec(u"update [尺码汇总] set [颜色]=? where ["_s + kHiddenKey + u"]=? and [编号]=?"_s,
                    {r.row.colour, *r.key, itemId});
    }
    // the total is summed again afterwards: nothing to add to it here
    if (!added.isEmpty())
        BookStockRows(db, itemId, mode, 0, added, BookingSource::ItemEdit);
}

// Summed slot by slot in the database, as the rows now stand, in double precision.
double labelledTotal(Database& db, qint64 itemId, const SizeLabels& labels)
{
    double total = 0;
    for (int slot = 1; slot <= kSizeSlots; ++slot) {
        if (labels[slot - 1].isEmpty())
            continue;
        const QVariant sum = db.scalar(u"select sum(["_s + sizeSlotColumn(slot)
                                           + u"]) as [数量] from [尺码汇总] where [编号]=?"_s,
                                       {itemId});
        if (sum.isValid() && !sum.isNull())
            total += sum.toDouble();
    }
    return total;
}

bool lockItem(Database& db, qint64 id)
{
    const QVariant found = db.scalar(u"select [ID] from [销售库存] where [ID]=?"_s + db.driver().forUpdate(), {id});
    return found.isValid() && !found.isNull();
}

StockItemSaveResult refused(StockItemSaveResult::Refusal why, const QString& message)
{
    StockItemSaveResult r;
    r.refusal = why;
    r.message = message;
    return r;
}

} // namespace

std::optional<StockItemRecord> loadStockItem(Database& db, qint64 id)
{
    QSqlQuery q = db.select(u"select * from [销售库存] where [ID]=?"_s, {id});
    if (!q.next())
        return std::nullopt;
    StockItemRecord r;
    r.id = id;
    r.code = text(q, u"服装编码"_s);
    r.name = text(q, u"服装名称"_s);
    r.department = text(q, u"所属部门"_s);
    r.supplier = text(q, u"厂家"_s);
    const QVariant date = q.value(u"进货日期"_s);
    r.purchaseDate = date.isNull() ? QString() : date.toDate().toString(u"yyyy-MM-dd"_s);
    r.brand = text(q, u"品牌"_s);
    r.brandCode = text(q, u"品牌代码"_s);
    r.type = text(q, u"商品类型"_s);
    r.typeCode = text(q, u"类型代码"_s);
    r.unit = text(q, u"计量单位"_s);
    r.season = text(q, u"季节"_s);
    r.seasonCode = text(q, u"季节代码"_s);
    r.barcode = text(q, u"条形码"_s);
    r.remark = text(q, u"备注"_s);
    r.picture = text(q, u"图片"_s);
    r.matrixMode = text(q, u"颜色尺码设置"_s);
    r.sizeSetName = text(q, u"所属尺码名称"_s);
    r.colourName = text(q, u"颜色名"_s);
    r.colourCode = text(q, u"颜色代码"_s);
    r.sizeName = text(q, u"尺码名"_s);
    r.sizeCode = text(q, u"尺码代码"_s);
    r.total = number(q, u"库存总量"_s);
    r.buyPrice = number(q, u"进货价格"_s);
    r.salePrice = number(q, u"销售价格"_s);
    r.upperLimit = number(q, u"库存上限"_s);
    r.lowerLimit = number(q, u"库存下限"_s);
    r.discount = number(q, u"进货折扣"_s);
    r.commission = number(q, u"提成金额"_s);
    return r;
}

QList<EditedColourRow> loadEditedColourRows(Database& db, qint64 stockItemId)
{
    QSqlQuery q = db.select(u"select [颜色],"_s + slotColumnList() + u",["_s + kHiddenKey
                                + u"] from [尺码汇总] where [编号]=? order by ["_s + kHiddenKey + u']',
                            {stockItemId});
    QList<EditedColourRow> rows;
    while (q.next()) {
        EditedColourRow r;
        r.row = colourRowFromQuery(q);
        r.key = q.value(1 + kSizeSlots).toLongLong();
        r.shown = r.row;
        rows << r;
    }
    return rows;
}

StockItemSaveResult saveStockItem(Database& db, const StockItemRecord& shown, const StockItemRecord& item,
                                  const QList<EditedColourRow>& rows, const QList<qint64>& deletedKeys,
                                  const std::optional<SizeLabels>& labels)
{
    using Refusal = StockItemSaveResult::Refusal;
    if (item.code.trimmed().isEmpty())
        return refused(Refusal::NoCode, u"产品编码不能为空！"_s);
    if (item.name.trimmed().isEmpty())
        return refused(Refusal::NoName, u"产品名称不能为空！"_s);
    if (item.purchaseDate.trimmed().isEmpty())
        return refused(Refusal::NoDate, u"进货日期不能为空！"_s);
    // A price, cost or commission below 0 would pay money out for goods. Only a figure the
    // person changed is written, and so held to it; 销售价格 first, as the purchase price
    // is figured from it.
    const struct {
        const std::optional<double>& shown;
        const std::optional<double>& now;
        Refusal why;
        const char16_t* column;
    } prices[] = {{shown.salePrice, item.salePrice, Refusal::SalePriceBelowZero, u"销售价格"},
                  {shown.buyPrice, item.buyPrice, Refusal::BuyPriceBelowZero, u"进货价格"},
                  {shown.commission, item.commission, Refusal::CommissionBelowZero, u"提成金额"}};
    for (const auto& p : prices) {
        if (numberChanged(p.shown, p.now) && p.now && *p.now < 0)
            return refused(p.why, belowZeroMessage(QString::fromUtf16(p.column)));
    }
    const bool matrix = keepsColourRows(item.matrixMode);
    if (matrix) {
        // Only a colour the person put on a row (a new row, or one given another colour) is
        // held to one row per colour: two rows of one colour stored before (data carried
        // over) must not stop a save that leaves them alone.
        QHash<QString, int> rowsOf;
        QSet<QString> placed;
        for (const EditedColourRow& r : rows) {
            ++rowsOf[r.row.colour];
            if (!r.key || r.row.colour != r.shown.colour)
                placed.insert(r.row.colour);
        }
        for (const EditedColourRow& r : rows) {
            if (rowsOf.value(r.row.colour) > 1 && placed.contains(r.row.colour))
                return refused(Refusal::DuplicateColour,
                               u"颜色【"_s + typedEcho(r.row.colour) + u"】重复，每种颜色只能有一行数据！"_s);
        }
    }

    Transaction tx(db);
    if (!lockItem(db, item.id))
        return refused(Refusal::Gone, u"没有找到当前库存商品，它可能已被删除！"_s);
    if (matrix) {
        const MatrixMode mode = matrixModeFromText(item.matrixMode).value_or(MatrixMode::ColourAndSize);
        writeColourRows(db, item.id, mode, rows, deletedKeys);
        // Summed on every save, not only when a row changed: a total that drifted from its
        // rows (a label removed after goods were booked into its slot, data carried over)
        // is put right by opening the item and saving it. The item's row is locked, so a
        // sale either committed before the sum, and is in it, or waits for this save.
        if (labels)
            db.exec(u"update [销售库存] set [库存总量]=? where [ID]=?"_s,
                    {labelledTotal(db, item.id, *labels), item.id});
    } else if (numberChanged(shown.total, item.total)) {
        BookStockQuantity(db, item.id, MatrixMode::NoMatrix, {}, 0,
                          item.total.value_or(0) - shown.total.value_or(0), BookingSource::ItemEdit);
    }
    const ItemChanges changes = itemChanges(shown, item, matrix);
    if (!changes.sets.isEmpty())
        db.exec(u"update [销售库存] set "_s + changes.sets.join(u',') + u" where [ID]=?"_s,
                changes.values + QVariantList{item.id});

    StockItemSaveResult result;
    result.total = db.scalar(u"select [库存总量] from [销售库存] where [ID]=?"_s, {item.id}).toDouble();
    tx.commit();
    return result;
}

} // namespace qm
