/*
 * Sets up a small sample shop in the database for the bill tests and builds sale lines that match
 * it. The constructor inserts two stock items, a shirt with colour rows and a belt, through the
 * StockItem builder. It also inserts a member and a customer order, keeping the new ids. shirt()
 * and belt() then use those ids and the same prices, costs and stock figures, so the constructor
 * must run first. The free functions read one scalar back from a statement, as a variant, Money or
 * double.
 */
#include "tests/sales/SalesSample.h"

#include "core/schema/SchemaModel.h"
#include "tests/support/StockItem.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

qint64 addItem(Database& db, const QString& code, const QString& name, const QString& mode,
               const QString& sizeSet, double total, double price)
{
    // Cost is half the price (shirt 100 gives 50, belt 50 gives 25), matching costPrice in shirt()
    // and belt(). The barcode is the code plus "01", e.g. A100101.
    return StockItem(code)
        .name(name)
        .department(u"门店"_s)
        .price(price)
        .cost(price / 2)
        .stock(total)
        .matrixText(mode)
        .sizeSet(sizeSet)
        .type(u"上衣"_s)
        .brand(u"岚禾"_s)
        .season(u"春季"_s)
        .maker(u"一厂"_s)
        .unit(u"件"_s)
        .barcode(code + u"01"_s)
        .insert(db);
}

void addColourRow(Database& db, qint64 id, const QString& colour, QVariant slot1, QVariant slot2)
{
    db.exec(u"insert into [尺码汇总] ([编号],[颜色],[尺码1],[尺码2]) values (?,?,?,?)"_s,
            {id, colour, slot1, slot2});
}

} // namespace

SalesSample::SalesSample(Database& db)
{
    shirtId = addItem(db, u"A1001"_s, u"男士衬衫"_s, u"颜色尺码都需要"_s, u"标准"_s, 18, 100);
    addColourRow(db, shirtId, u"红"_s, 10.0, 5.0);
    // Blue's second slot stays null, so the cells sum to 10 + 5 + 3 = 18, the total given to
    // addItem.
    addColourRow(db, shirtId, u"蓝"_s, 3.0, QVariant(QMetaType::fromType<double>()));
    beltId = addItem(db, u"B2002"_s, u"皮带"_s, u"不用二维表录入"_s, u"不需要"_s, 20, 50);
    db.exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分],[累计消费],[消费次数],[状态]) "
            "values (?,?,?,?,?,?,?,?)"_s,
            {card, u"张三"_s, u"金卡"_s, 100.0, 50.0, 0.0, 2, u"正常"_s});
    // The order's ID column comes back from the insert and is kept as orderId.
    orderId = db.insertReturning(
        u"insert into [顾客订货] ([产品编码],[产品颜色],[产品尺码],[数量],[定金],[顾客姓名],[订货日期]) "
        "values (?,?,?,?,?,?,?)"_s,
        {u"A1001"_s, u"红"_s, u"S"_s, 1.0, 20.0, u"李四"_s, QDate(2026, 12, 1)}, u"ID"_s);
}

SaleLine SalesSample::shirt(const QString& colour, int slot, double quantity,
                            const QString& amount) const
{
    SaleLine l;
    l.barcode = u"A100101"_s;
    l.goodsCode = u"A1001"_s;
    l.goodsName = u"男士衬衫"_s;
    l.colour = colour;
    // Slot 1 is size S; any other slot number gives M.
    l.size = slot == 1 ? u"S"_s : u"M"_s;
    l.unit = u"件"_s;
    l.price = m("100");
    l.quantity = quantity;
    l.discount = 0.9;
    l.amount = *Money::parse(amount);
    // 18 is the shirt's stock total from the constructor; the belt's line uses its own 20.
    l.stockAtEntry = 18;
    l.cashier = u"admin"_s;
    l.stockItemId = shirtId;
    l.department = u"门店"_s;
    l.sizeSlot = slot;
    l.matrixMode = u"颜色尺码都需要"_s;
    l.goodsType = u"上衣"_s;
    l.brand = u"岚禾"_s;
    l.season = u"春季"_s;
    l.supplier = u"一厂"_s;
    l.costPrice = m("50");
    return l;
}

SaleLine SalesSample::belt(double quantity, const QString& amount) const
{
    SaleLine l;
    l.barcode = u"B200201"_s;
    l.goodsCode = u"B2002"_s;
    l.goodsName = u"皮带"_s;
    l.colour = u"无"_s;
    l.size = u"无"_s;
    l.unit = u"件"_s;
    l.price = m("50");
    l.quantity = quantity;
    l.discount = 1;
    l.amount = *Money::parse(amount);
    l.stockAtEntry = 20;
    l.cashier = u"admin"_s;
    l.stockItemId = beltId;
    l.department = u"门店"_s;
    l.matrixMode = u"不用二维表录入"_s;
    l.costPrice = m("25");
    return l;
}

QVariant value(Database& db, const QString& sql, const QVariantList& params)
{
    return db.scalar(sql, params);
}

Money moneyOf(Database& db, const QString& sql, const QVariantList& params)
{
    return Money::fromVariant(db.scalar(sql, params));
}

double numberOf(Database& db, const QString& sql, const QVariantList& params)
{
    return db.scalar(sql, params).toDouble();
}

qint64 countOf(Database& db, const QString& table)
{
    // The table name is put into the brackets as written, because a table name cannot be bound as
    // a parameter.
    return db.scalar(u"select count(*) from ["_s + table + u']').toLongLong();
}

double shirtSlot(Database& db, qint64 shirtId, const QString& colour, int slot)
{
    // The slot's column name comes from sizeSlotColumn and is built into the text, while id and
    // colour are bound. A null cell reads as 0, e.g. blue slot 2.
    return numberOf(db, u"select ["_s + sizeSlotColumn(slot) + u"] from [尺码汇总] where [编号]=? and [颜色]=?"_s,
                    {shirtId, colour});
}

double stockTotal(Database& db, qint64 itemId)
{
    return numberOf(db, u"select [库存总量] from [销售库存] where [ID]=?"_s, {itemId});
}

Money m(const char* text)
{
    return *Money::parse(QString::fromUtf8(text));
}

} // namespace qm::test
