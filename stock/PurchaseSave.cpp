#include "stock/PurchaseSave.h"

#include "core/base/Format.h"
#include "core/data/Database.h"
#include "core/data/SqlText.h"
#include "stock/StockBooking.h"
#include "stock/SupplierNames.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <utility>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QVariant slotValue(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
}

// The entry as it is matched and written: every attribute trimmed but the free remark (a
// listed supplier then takes its name as listed).
PurchaseEntry trimmedEntry(const PurchaseEntry& in)
{
    PurchaseEntry e = in;
    for (QString* text : {&e.goodsCode, &e.goodsName, &e.mnemonic, &e.department, &e.supplier,
                          &e.brand, &e.goodsType, &e.unit, &e.season, &e.matrixMode,
                          &e.sizeSetName, &e.barcode, &e.status, &e.picture, &e.colourName,
                          &e.colourCode, &e.sizeName, &e.sizeCode, &e.typeCode, &e.brandCode,
                          &e.seasonCode})
        *text = text->trimmed();
    return e;
}

// The first stock item (in table order) whose twelve matched attributes equal the entry's:
// texts exactly, the price as money and the discount as a number. Only the goods code is
// left to the engine, whose index on it finds the few items of one goods at once; a
// planner left to pick among the indexes could walk every item without a barcode.
std::optional<qint64> matchStockItem(Database& db, const PurchaseEntry& e, const QString& sizeSet)
{
    // Kept prepared on the connection: a purchase entry runs it for every line it saves.
    QSqlQuery& q = db.selectPrepared(
        u"select [ID],[条形码],[服装名称],[品牌],[商品类型],[计量单位],[所属部门],[季节],"
        "[所属尺码名称],[颜色尺码设置],[进货价格],[进货折扣] from [销售库存] where [服装编码]=? "
        "order by [ID]"_s,
        {e.goodsCode});
    const QStringList texts{e.barcode, e.goodsName, e.brand, e.goodsType, e.unit, e.department,
                            e.season, sizeSet, e.matrixMode};
    std::optional<qint64> found;
    while (!found && q.next()) {
        bool same = Money::fromVariant(q.value(10)) == e.purchasePrice
                    && q.value(11).toDouble() == e.discount;
        for (int i = 0; same && i < texts.size(); ++i)
            same = q.value(1 + i).toString() == texts.at(i);
        if (same)
            found = q.value(0).toLongLong();
    }
    q.finish();
    return found;
}

// A new stock item with nothing in stock yet: the booking that follows adds the quantity,
// the same way it does for an item that was found.
qint64 insertStockItem(Database& db, const PurchaseEntry& e, const QString& sizeSet)
{
    static const QString sql =
        u"insert into [销售库存] ([服装编码],[服装名称],[助记符],[所属部门],[厂家],[进货日期],"
        "[进货价格],[销售价格],[库存总量],[备注],[状态],[品牌],[商品类型],[计量单位],[季节],"
        "[所属尺码名称],[库存上限],[库存下限],[会员价格],[颜色尺码设置],[进货折扣],[提成金额],"
        "[图片],[类型代码],[品牌代码],[季节代码],[颜色名],[颜色代码],[尺码名],[尺码代码],[条形码]) "
        "values ("_s
        + placeholders(31) + u')';
    return db.insertReturning(
        sql,
        {e.goodsCode, e.goodsName, e.mnemonic, e.department, e.supplier, e.purchaseDate,
         e.purchasePrice.sqlValue(), e.salePrice.sqlValue(), 0.0, e.remark, e.status, e.brand,
         e.goodsType, e.unit, e.season, sizeSet, e.stockMax, e.stockMin, e.memberPrice.sqlValue(),
         e.matrixMode, e.discount, e.commission.sqlValue(), e.picture, e.typeCode, e.brandCode,
         e.seasonCode, e.colourName, e.colourCode, e.sizeName, e.sizeCode, e.barcode},
        u"ID"_s);
}

qint64 insertPurchaseRow(Database& db, const PurchaseEntry& e, const QString& sizeSet,
                         double quantity, Money amount)
{
    static const QString sql =
        u"insert into [商品资料] ([服装编码],[服装名称],[助记符],[所属部门],[厂家],[进货日期],"
        "[品牌],[商品类型],[计量单位],[季节],[颜色尺码设置],[所属尺码名称],[条形码],[进货数量],"
        "[进货价格],[进货折扣],[进货金额],[销售价格],[会员价格],[库存上限],[库存下限],[提成金额],"
        "[状态],[备注],[图片],[颜色名],[颜色代码],[尺码名],[尺码代码],[类型代码],[品牌代码],"
        "[季节代码]) values ("_s
        + placeholders(32) + u')';
    return db.insertReturning(
        sql,
        {e.goodsCode, e.goodsName, e.mnemonic, e.department, e.supplier, e.purchaseDate, e.brand,
         e.goodsType, e.unit, e.season, e.matrixMode, sizeSet, e.barcode, quantity,
         e.purchasePrice.sqlValue(), e.discount, amount.sqlValue(), e.salePrice.sqlValue(),
         e.memberPrice.sqlValue(), e.stockMax, e.stockMin, e.commission.sqlValue(), e.status,
         e.remark, e.picture, e.colourName, e.colourCode, e.sizeName, e.sizeCode, e.typeCode,
         e.brandCode, e.seasonCode},
        u"id"_s);
}

void insertPurchaseColourRows(Database& db, qint64 purchaseId, const QList<ColourRow>& rows)
{
    const QString sql = u"insert into [进货尺码明细] ([编号],[颜色],"_s + slotColumnList()
                        + u") values ("_s + placeholders(2 + kSizeSlots) + u')';
    for (const ColourRow& row : rows) {
        QVariantList values{purchaseId, row.colour};
        for (const auto& v : row.quantities)
            values << slotValue(v);
        db.exec(sql, values);
    }
}

} // namespace

QString purchaseSizeSetName(const PurchaseEntry& entry)
{
    if (matrixModeFromText(entry.matrixMode.trimmed()) == MatrixMode::NoMatrix)
        return kNoSizeSetName;
    return entry.sizeSetName.trimmed();
}

PurchaseResult savePurchase(Database& db, const PurchaseEntry& entry, const QList<ColourRow>& rows)
{
    PurchaseEntry e = trimmedEntry(entry);
    const std::optional<MatrixMode> mode = matrixModeFromText(e.matrixMode);
    if (!mode)
        throw DbError(u"选择颜色尺码设置！"_s);
    // A price below 0 would pay money out for goods: a cost below 0 is a payable below 0.
    // A return is negative quantities at the prices of the goods. 销售价格 comes first, as
    // the entry figures 进货价格 from it.
    const std::pair<Money, const char16_t*> prices[] = {{e.salePrice, u"销售价格"},
                                                        {e.purchasePrice, u"进货价格"},
                                                        {e.commission, u"提成金额"},
                                                        {e.memberPrice, u"会员价格"}};
    for (const auto& [price, caption] : prices) {
        if (price < Money())
            throw DbError(belowZeroMessage(QString::fromUtf16(caption)));
    }
    // The purchase goes under the name its supplier has in the list, where the payables
    // look for it; a name the list does not hold stays trimmed.
    const StoredName supplier = listedSupplier(db, entry.supplier);
    if (supplier.match == NameMatch::Ambiguous)
        throw DbError(ambiguousSupplierMessage(entry.supplier));
    if (supplier.found())
        e.supplier = supplier.name;
    const bool matrix = *mode != MatrixMode::NoMatrix;

    PurchaseResult result;
    result.sizeSetName = purchaseSizeSetName(e);
    if (matrix) {
        for (const ColourRow& row : rows)
            result.quantity += row.total();
    } else {
        result.quantity = e.quantity;
    }
    result.amount = e.purchasePrice.times(result.quantity);

    Transaction tx(db);
    if (const std::optional<qint64> found = matchStockItem(db, e, result.sizeSetName)) {
        result.stockItemId = *found;
    } else {
        result.stockItemId = insertStockItem(db, e, result.sizeSetName);
        result.newStockItem = true;
    }
    BookStockRows(db, result.stockItemId, *mode, result.quantity, matrix ? rows : QList<ColourRow>{},
                  BookingSource::Purchase);
    result.purchaseId = insertPurchaseRow(db, e, result.sizeSetName, result.quantity, result.amount);
    if (matrix)
        insertPurchaseColourRows(db, result.purchaseId, rows);
    tx.commit();
    return result;
}

} // namespace qm
