#include "stock/StockItemSave.h"

#include "core/base/Format.h"
#include "core/base/Money.h"
#include "core/data/Database.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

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

QVariantList slotValues(const ColourRow& row)
{
    QVariantList values;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        values << bound(row.quantities[slot - 1]);
    return values;
}

void writeColourRows(Database& db, qint64 itemId, const QList<EditedColourRow>& rows,
                     const QList<qint64>& deletedKeys)
{
    for (qint64 key : deletedKeys)
        db.exec(u"delete from [尺码汇总] where ["_s + kHiddenKey + u"]=? and [编号]=?"_s, {key, itemId});
    QString assignments = u"[颜色]=?"_s;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        assignments += u",["_s + sizeSlotColumn(slot) + u"]=?"_s;
    QString marks = u"?,?"_s;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        marks += u",?"_s;
    for (const EditedColourRow& r : rows) {
        if (r.key && !r.changed)
            continue;
        QVariantList values{r.row.colour};
        values += slotValues(r.row);
        if (r.key) {
            values << *r.key << itemId;
            db.exec(u"update [尺码汇总] set "_s + assignments + u" where ["_s + kHiddenKey
                        + u"]=? and [编号]=?"_s,
                    values);
        } else {
            values.prepend(itemId);
            db.exec(u"insert into [尺码汇总] ([编号],[颜色],"_s + slotColumnList() + u") values ("_s
                        + marks + u')',
                    values);
        }
    }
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
        rows << r;
    }
    return rows;
}

StockItemSaveResult saveStockItem(Database& db, const StockItemRecord& item,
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
    const bool matrix = keepsColourRows(item.matrixMode);
    if (matrix) {
        QSet<QString> colours;
        for (const EditedColourRow& r : rows) {
            if (colours.contains(r.row.colour))
                return refused(Refusal::DuplicateColour,
                               u"颜色【"_s + typedEcho(r.row.colour) + u"】重复，每种颜色只能有一行数据！"_s);
            colours.insert(r.row.colour);
        }
    }

    Transaction tx(db);
    StockItemSaveResult result;
    std::optional<double> total = item.total;
    if (matrix) {
        writeColourRows(db, item.id, rows, deletedKeys);
        if (labels)
            total = labelledTotal(db, item.id, *labels);
    }
    result.total = total.value_or(0);

    QString sql = u"update [销售库存] set [服装编码]=?,[服装名称]=?,[所属部门]=?,[厂家]=?,[进货日期]=?,"
                  "[品牌]=?,[品牌代码]=?,[商品类型]=?,[类型代码]=?,[计量单位]=?,[季节]=?,[季节代码]=?,"
                  "[条形码]=?,[库存总量]=?,[进货价格]=?,[销售价格]=?,[库存上限]=?,[库存下限]=?,"
                  "[进货折扣]=?,[备注]=?,[提成金额]=?,[图片]=?"_s;
    QVariantList values{item.code,      item.name,       item.department,   item.supplier,
                        item.purchaseDate.trimmed(),      item.brand,        item.brandCode,
                        item.type,      item.typeCode,   item.unit,         item.season,
                        item.seasonCode, item.barcode,   bound(total),      boundMoney(item.buyPrice),
                        boundMoney(item.salePrice),      bound(item.upperLimit), bound(item.lowerLimit),
                        bound(item.discount), item.remark, boundMoney(item.commission), item.picture};
    if (!matrix) {
        sql += u",[颜色名]=?,[颜色代码]=?,[尺码名]=?,[尺码代码]=?"_s;
        values << item.colourName << item.colourCode << item.sizeName << item.sizeCode;
    }
    sql += u" where [ID]=?"_s;
    values << item.id;
    db.exec(sql, values);
    tx.commit();
    return result;
}

} // namespace qm
