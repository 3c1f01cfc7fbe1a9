#include "core/base/NumberLimits.h"
#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"
#include "stock/PurchaseSave.h"
#include "stock/SupplierNames.h"
#include "tests/stock/StockSamples.h"
#include "tests/support/TableRow.h"
#include "tests/support/TestDatabase.h"

#include <QSqlQuery>
#include <QSet>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using qm::ColourRow;
using qm::MatrixMode;
using qm::Money;
using qm::PurchaseEntry;

namespace {

ColourRow colourRow(const QString& colour, const std::map<int, double>& quantities)
{
    ColourRow row;
    row.colour = colour;
    for (const auto& [slot, qty] : quantities)
        row.setQuantity(slot, qty);
    return row;
}

// Rows as text, "红:1=2,2=3", for comparing.
QStringList rowsText(const QList<ColourRow>& rows)
{
    QStringList out;
    for (const ColourRow& r : rows) {
        QStringList cells;
        for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
            if (r.quantities[slot - 1])
                cells << u"%1=%2"_s.arg(slot).arg(*r.quantities[slot - 1]);
        out << r.colour + u':' + cells.join(u',');
    }
    return out;
}

// A jacket bought in the size set 童装 (110 / 120 / 130).
PurchaseEntry jacket(MatrixMode mode = MatrixMode::ColourAndSize)
{
    PurchaseEntry e;
    e.goodsCode = u"J01"_s;
    e.goodsName = u"童装夹克"_s;
    e.mnemonic = u"tzjk"_s;
    e.department = u"总店"_s;
    e.supplier = u"华南制衣"_s;
    e.purchaseDate = QDate(2026, 12, 1);
    e.brand = u"小鹿"_s;
    e.goodsType = u"外套"_s;
    e.unit = u"件"_s;
    e.season = u"冬季"_s;
    e.matrixMode = qm::matrixModeText(mode);
    e.sizeSetName = u"童装"_s;
    e.barcode = u"J010101"_s;
    e.purchasePrice = *Money::parse(u"45.5"_s);
    e.discount = 0.65;
    e.salePrice = Money::fromUnits(700000);
    e.memberPrice = Money::fromUnits(650000);
    e.stockMax = 100;
    e.stockMin = 2;
    e.commission = Money::fromUnits(20000);
    e.status = u"正常"_s;
    e.remark = u"首批"_s;
    e.typeCode = u"W"_s;
    e.brandCode = u"XL"_s;
    e.seasonCode = u"4"_s;
    return e;
}

class PurchaseSaveTest : public ::testing::TestWithParam<qm::Engine> {
protected:
    void SetUp() override
    {
        t = std::make_unique<qm::test::TestDatabase>(GetParam());
        qm::test::addSizeSet(db(), u"童装"_s, {u"110"_s, u"120"_s, u"130"_s});
    }
    qm::Database& db() { return t->db(); }

    int count(const QString& table, const QString& where = {}, const QVariantList& values = {})
    {
        return db().scalar(u"select count(*) from ["_s + table + u']'
                               + (where.isEmpty() ? QString() : u" where "_s + where),
                           values)
            .toInt();
    }
    QVariant purchaseValue(qint64 id, const QString& column)
    {
        return db().scalar(u"select ["_s + column + u"] from [商品资料] where [id]=?"_s, {id});
    }
    QVariant stockValue(qint64 id, const QString& column)
    {
        return db().scalar(u"select ["_s + column + u"] from [销售库存] where [ID]=?"_s, {id});
    }
    // Every row of the tables a save writes, as text, in table order.
    QStringList snapshot()
    {
        QStringList out;
        for (const QString& table : {u"销售库存"_s, u"尺码汇总"_s, u"商品资料"_s, u"进货尺码明细"_s}) {
            QSqlQuery q = db().select(u"select * from ["_s + table + u"] order by 1"_s);
            while (q.next()) {
                QStringList cells{table};
                for (int i = 0; i < q.record().count(); ++i)
                    cells << (q.isNull(i) ? u"<null>"_s : q.value(i).toString());
                out << cells.join(u'|');
            }
        }
        return out;
    }

    std::unique_ptr<qm::test::TestDatabase> t;
};

TEST_P(PurchaseSaveTest, ANewGoodsIsCreatedOnceAndTheSecondPurchaseBooksOntoIt)
{
    const QList<ColourRow> first{colourRow(u"红"_s, {{1, 2}, {2, 3}}), colourRow(u"蓝"_s, {{1, 1}})};
    PurchaseEntry entry = jacket();
    entry.quantity = 999;   // with a matrix the colour rows give the quantity
    const qm::PurchaseResult a = qm::savePurchase(db(), entry, first);

    EXPECT_TRUE(a.newStockItem);
    EXPECT_EQ(a.quantity, 6);
    EXPECT_EQ(a.amount, Money::fromUnits(2730000));   // 6 x 45.5
    EXPECT_EQ(count(u"销售库存"_s), 1);
    EXPECT_EQ(qm::test::stockTotal(db(), a.stockItemId), 6);
    EXPECT_EQ(stockValue(a.stockItemId, u"所属尺码名称"_s).toString(), u"童装"_s);
    EXPECT_EQ(stockValue(a.stockItemId, u"助记符"_s).toString(), u"tzjk"_s);
    EXPECT_EQ(stockValue(a.stockItemId, u"进货日期"_s).toString(), u"2026-12-01"_s);
    EXPECT_EQ(Money::fromVariant(stockValue(a.stockItemId, u"会员价格"_s)), Money::fromUnits(650000));
    EXPECT_EQ(qm::test::slotValue(db(), a.stockItemId, u"红"_s, 2), 3);
    EXPECT_EQ(qm::test::slotValue(db(), a.stockItemId, u"蓝"_s, 2), std::nullopt);

    // the purchase row and its colour rows
    EXPECT_EQ(purchaseValue(a.purchaseId, u"进货数量"_s).toDouble(), 6);
    EXPECT_EQ(Money::fromVariant(purchaseValue(a.purchaseId, u"进货金额"_s)), Money::fromUnits(2730000));
    EXPECT_EQ(purchaseValue(a.purchaseId, u"所属尺码名称"_s).toString(), u"童装"_s);
    EXPECT_EQ(purchaseValue(a.purchaseId, u"备注"_s).toString(), u"首批"_s);
    EXPECT_EQ(rowsText(qm::loadColourRows(db(), qm::MatrixTable::Purchase, a.purchaseId)), rowsText(first));

    // the same goods again, one more colour: onto the same item
    const QList<ColourRow> second{colourRow(u"红"_s, {{2, 1}, {3, 4}}), colourRow(u"黑"_s, {{3, 2}})};
    const qm::PurchaseResult b = qm::savePurchase(db(), jacket(), second);
    EXPECT_FALSE(b.newStockItem);
    EXPECT_EQ(b.stockItemId, a.stockItemId);
    EXPECT_NE(b.purchaseId, a.purchaseId);
    EXPECT_EQ(count(u"销售库存"_s), 1);
    EXPECT_EQ(qm::test::stockTotal(db(), a.stockItemId), 13);
    EXPECT_EQ(qm::test::slotValue(db(), a.stockItemId, u"红"_s, 1), 2);
    EXPECT_EQ(qm::test::slotValue(db(), a.stockItemId, u"红"_s, 2), 4);
    EXPECT_EQ(qm::test::slotValue(db(), a.stockItemId, u"红"_s, 3), 4);
    EXPECT_EQ(qm::test::colourRowCount(db(), a.stockItemId, u"黑"_s), 1);
    EXPECT_EQ(count(u"进货尺码明细"_s, u"[编号]=?"_s, {b.purchaseId}), 2);
    EXPECT_EQ(count(u"商品资料"_s), 2);
}

// Each of the matched attributes makes a further stock item of the same goods code when
// it differs; blanks around a text do not.
TEST_P(PurchaseSaveTest, AnAttributeThatDiffersMakesAFurtherStockItem)
{
    const QList<ColourRow> rows{colourRow(u"红"_s, {{1, 1}})};
    const qint64 first = qm::savePurchase(db(), jacket(), rows).stockItemId;

    const std::vector<std::pair<const char*, std::function<void(PurchaseEntry&)>>> cases = {
        {"blanks around texts", [](PurchaseEntry& e) {
             e.goodsCode = u" J01 "_s;
             e.goodsName = u"童装夹克 "_s;
             e.department = u" 总店"_s;
         }},
        {"another supplier (not matched)", [](PurchaseEntry& e) { e.supplier = u"别家"_s; }},
    };
    for (const auto& [name, change] : cases) {
        PurchaseEntry e = jacket();
        change(e);
        const qm::PurchaseResult r = qm::savePurchase(db(), e, rows);
        EXPECT_EQ(r.stockItemId, first) << name;
    }

    const std::vector<std::pair<const char*, std::function<void(PurchaseEntry&)>>> differing = {
        {"price", [](PurchaseEntry& e) { e.purchasePrice = *Money::parse(u"45.6"_s); }},
        {"discount", [](PurchaseEntry& e) { e.discount = 0.7; }},
        {"barcode", [](PurchaseEntry& e) { e.barcode = u"X"_s; }},
        {"department", [](PurchaseEntry& e) { e.department = u"分店"_s; }},
        {"size set", [](PurchaseEntry& e) { e.sizeSetName = u"成人"_s; }},
        {"mode", [](PurchaseEntry& e) { e.matrixMode = qm::matrixModeText(MatrixMode::SizeOnly); }},
        {"season", [](PurchaseEntry& e) { e.season = u"春季"_s; }},
    };
    QSet<qint64> items{first};
    for (const auto& [name, change] : differing) {
        PurchaseEntry e = jacket();
        change(e);
        const qm::PurchaseResult r = qm::savePurchase(db(), e, rows);
        EXPECT_TRUE(r.newStockItem) << name;
        items.insert(r.stockItemId);
        EXPECT_EQ(stockValue(r.stockItemId, u"服装编码"_s).toString(), u"J01"_s) << name;
    }
    EXPECT_EQ(items.size(), int(differing.size()) + 1);

    // prices and discounts as the engines keep them still match themselves
    PurchaseEntry odd = jacket();
    odd.purchasePrice = *Money::parse(u"12.3456"_s);
    odd.discount = 0.85;
    const qint64 oddItem = qm::savePurchase(db(), odd, rows).stockItemId;
    EXPECT_EQ(qm::savePurchase(db(), odd, rows).stockItemId, oddItem);
    EXPECT_EQ(qm::test::stockTotal(db(), first), 3);
    // what was written is trimmed, so the next match finds it
    EXPECT_EQ(count(u"商品资料"_s, u"[服装编码]<>'J01' or [所属部门]<>'总店' and [所属部门]<>'分店'"_s), 0);
}

TEST_P(PurchaseSaveTest, AReturnLowersTheItemItMatchesOrLeavesANewOneBelowZero)
{
    PurchaseEntry plain = jacket(MatrixMode::NoMatrix);
    plain.quantity = 10;
    const qint64 item = qm::savePurchase(db(), plain, {}).stockItemId;

    plain.quantity = -3;
    const qm::PurchaseResult back = qm::savePurchase(db(), plain, {});
    EXPECT_EQ(back.stockItemId, item);
    EXPECT_EQ(qm::test::stockTotal(db(), item), 7);
    EXPECT_EQ(purchaseValue(back.purchaseId, u"进货数量"_s).toDouble(), -3);
    EXPECT_EQ(Money::fromVariant(purchaseValue(back.purchaseId, u"进货金额"_s)), *Money::parse(u"-136.5"_s));

    // goods never bought: nothing refuses it
    PurchaseEntry unknown = jacket(MatrixMode::NoMatrix);
    unknown.goodsCode = u"Z99"_s;
    unknown.quantity = -3;
    const qm::PurchaseResult neg = qm::savePurchase(db(), unknown, {});
    EXPECT_TRUE(neg.newStockItem);
    EXPECT_EQ(qm::test::stockTotal(db(), neg.stockItemId), -3);

    // with a matrix the slots go down (and below zero) as well
    const qint64 matrixItem =
        qm::savePurchase(db(), jacket(), {colourRow(u"红"_s, {{1, 5}})}).stockItemId;
    const qm::PurchaseResult r =
        qm::savePurchase(db(), jacket(), {colourRow(u"红"_s, {{1, -2}}), colourRow(u"绿"_s, {{2, -1}})});
    EXPECT_EQ(r.stockItemId, matrixItem);
    EXPECT_EQ(r.quantity, -3);
    EXPECT_EQ(qm::test::stockTotal(db(), matrixItem), 2);
    EXPECT_EQ(qm::test::slotValue(db(), matrixItem, u"红"_s, 1), 3);
    EXPECT_EQ(qm::test::slotValue(db(), matrixItem, u"绿"_s, 2), -1);
}

TEST_P(PurchaseSaveTest, WithoutAMatrixOnlyTheTotalIsKeptUnderTheSetNotNeeded)
{
    PurchaseEntry e = jacket(MatrixMode::NoMatrix);
    e.quantity = 4;
    e.colourName = u"红"_s;
    e.sizeName = u"均码"_s;
    // rows left over in the entry tables are not booked without a matrix
    const qm::PurchaseResult r = qm::savePurchase(db(), e, {colourRow(u"红"_s, {{1, 9}})});
    EXPECT_EQ(r.sizeSetName, u"不需要"_s);
    EXPECT_EQ(r.quantity, 4);
    EXPECT_EQ(qm::test::stockTotal(db(), r.stockItemId), 4);
    EXPECT_EQ(stockValue(r.stockItemId, u"所属尺码名称"_s).toString(), u"不需要"_s);
    EXPECT_EQ(purchaseValue(r.purchaseId, u"所属尺码名称"_s).toString(), u"不需要"_s);
    EXPECT_EQ(stockValue(r.stockItemId, u"颜色名"_s).toString(), u"红"_s);
    EXPECT_EQ(purchaseValue(r.purchaseId, u"尺码名"_s).toString(), u"均码"_s);
    EXPECT_EQ(count(u"尺码汇总"_s), 0);
    EXPECT_EQ(count(u"进货尺码明细"_s), 0);

    // colour-only goods keep their quantities under the set "无" (shipped with the database)
    PurchaseEntry colours = jacket(MatrixMode::ColourOnly);
    colours.sizeSetName = u"无"_s;
    const qm::PurchaseResult c = qm::savePurchase(db(), colours, {colourRow(u"白"_s, {{1, 5}})});
    EXPECT_EQ(stockValue(c.stockItemId, u"所属尺码名称"_s).toString(), u"无"_s);
    EXPECT_EQ(purchaseValue(c.purchaseId, u"所属尺码名称"_s).toString(), u"无"_s);
    EXPECT_EQ(qm::test::slotValue(db(), c.stockItemId, u"白"_s, 1), 5);
}

// A failure in the last step (the purchase's colour rows) takes back the new item, its
// booking and the purchase row; on an existing item, the raised total and slots.
TEST_P(PurchaseSaveTest, AFailureInTheMiddleLeavesTheDatabaseAsItWas)
{
    const QList<ColourRow> rows{colourRow(u"红"_s, {{1, 2}}), colourRow(u"蓝"_s, {{2, 1}})};
    PurchaseEntry other = jacket();
    other.goodsCode = u"K02"_s;

    const QStringList empty = snapshot();
    db().execNative(u"ALTER TABLE "_s + db().rewrite(u"[进货尺码明细]"_s) + u" RENAME TO broken"_s);
    EXPECT_THROW(qm::savePurchase(db(), jacket(), rows), qm::DbError);
    db().execNative(u"ALTER TABLE broken RENAME TO "_s + db().rewrite(u"[进货尺码明细]"_s));
    EXPECT_EQ(snapshot(), empty);
    EXPECT_FALSE(db().inTransaction());

    qm::savePurchase(db(), jacket(), rows);
    const QStringList before = snapshot();
    db().execNative(u"ALTER TABLE "_s + db().rewrite(u"[进货尺码明细]"_s) + u" RENAME TO broken"_s);
    EXPECT_THROW(qm::savePurchase(db(), jacket(), {colourRow(u"红"_s, {{1, 5}}), colourRow(u"黑"_s, {{1, 1}})}),
                 qm::DbError);
    db().execNative(u"ALTER TABLE broken RENAME TO "_s + db().rewrite(u"[进货尺码明细]"_s));
    EXPECT_EQ(snapshot(), before);

    // a mode that is none of the four writes nothing either
    PurchaseEntry bad = jacket();
    bad.matrixMode = u"随便"_s;
    EXPECT_THROW(qm::savePurchase(db(), bad, rows), qm::DbError);
    EXPECT_EQ(snapshot(), before);
}

// The supplier list keeps names as typed: a listed supplier's purchases, returns included,
// go under its name as listed, so that its payables find them; one typed without its
// blanks finds the one listed name it stands for; a name the list does not hold is
// trimmed as every other text; one that several listed names stand for writes nothing.
TEST_P(PurchaseSaveTest, APurchaseGoesUnderItsSupplierAsListed)
{
    for (const QString& name : {u"一厂 "_s, u"东方"_s, u"南山 "_s, u" 南山"_s})
        qm::test::TableRow(u"供应商"_s).set(u"供应商名称"_s, name).insert(db());
    const struct {
        QString typed;
        QString stored;
        double quantity;
    } cases[] = {
        {u"一厂 "_s, u"一厂 "_s, 5},    // picked from the list
        {u"一厂"_s, u"一厂 "_s, -2},    // typed without its blank, a return
        {u" 一厂"_s, u"一厂 "_s, 1},
        {u" 东方 "_s, u"东方"_s, 1},
        {u" 南山"_s, u" 南山"_s, 1},
        {u"新厂 "_s, u"新厂"_s, 1},     // not listed
        {u""_s, u""_s, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        PurchaseEntry e = jacket(MatrixMode::NoMatrix);
        e.supplier = c.typed;
        e.quantity = c.quantity;
        const qm::PurchaseResult r = qm::savePurchase(db(), e, {});
        EXPECT_EQ(purchaseValue(r.purchaseId, u"厂家"_s).toString(), c.stored);
        if (r.newStockItem) {
            EXPECT_EQ(stockValue(r.stockItemId, u"厂家"_s).toString(), c.stored);
        }
    }
    EXPECT_EQ(count(u"销售库存"_s, u"[厂家]=?"_s, {u"一厂 "_s}), 1);

    const QStringList before = snapshot();
    PurchaseEntry unclear = jacket(MatrixMode::NoMatrix);
    unclear.supplier = u"南山"_s;
    try {
        qm::savePurchase(db(), unclear, {});
        ADD_FAILURE() << "saved under one of two listed names";
    } catch (const qm::DbError& e) {
        EXPECT_EQ(e.message(), qm::ambiguousSupplierMessage(u"南山"_s));
    }
    EXPECT_EQ(snapshot(), before);
}

// A price, cost, commission or member price below 0 would pay money out for goods bought:
// refused, naming it, with nothing written, whatever the window let through. 销售价格 is
// named before 进货价格, which the entry figures from it. A return is negative quantities
// at prices of 0 or more, and a price of 0 is a price.
TEST_P(PurchaseSaveTest, APriceBelowZeroIsRefusedAndAReturnIsSaved)
{
    const Money below = Money::fromUnits(-1);   // the least a price can go below 0
    const struct {
        const char* name;
        std::function<void(PurchaseEntry&)> change;
        QString message;
    } refused[] = {
        {"sale price", [](PurchaseEntry& e) { e.salePrice = *Money::parse(u"-50"_s); }, u"销售价格不能小于0！"_s},
        {"purchase price", [](PurchaseEntry& e) { e.purchasePrice = *Money::parse(u"-10"_s); }, u"进货价格不能小于0！"_s},
        {"member price", [&](PurchaseEntry& e) { e.memberPrice = below; }, u"会员价格不能小于0！"_s},
        {"commission", [](PurchaseEntry& e) { e.commission = -qm::limits::kAmountPerBox; }, u"提成金额不能小于0！"_s},
        {"sale and purchase price", [](PurchaseEntry& e) {
             e.salePrice = *Money::parse(u"-50"_s);
             e.purchasePrice = *Money::parse(u"-50"_s);
         }, u"销售价格不能小于0！"_s},
    };
    qm::savePurchase(db(), jacket(MatrixMode::NoMatrix), {});
    const QStringList before = snapshot();
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        for (const bool matrix : {false, true}) {
            PurchaseEntry e = jacket(matrix ? MatrixMode::ColourAndSize : MatrixMode::NoMatrix);
            e.quantity = -2;
            c.change(e);
            try {
                qm::savePurchase(db(), e, {colourRow(u"红"_s, {{1, 2}})});
                ADD_FAILURE() << "saved";
            } catch (const qm::DbError& error) {
                EXPECT_EQ(error.message(), c.message);
            }
            EXPECT_EQ(snapshot(), before);
        }
    }

    // every price 0, as a purchase and as a return
    for (const double quantity : {4.0, -3.0}) {
        PurchaseEntry e = jacket(MatrixMode::NoMatrix);
        e.quantity = quantity;
        e.salePrice = e.purchasePrice = e.memberPrice = e.commission = Money();
        const qm::PurchaseResult r = qm::savePurchase(db(), e, {});
        EXPECT_EQ(purchaseValue(r.purchaseId, u"进货数量"_s).toDouble(), quantity);
        EXPECT_TRUE(Money::fromVariant(purchaseValue(r.purchaseId, u"进货金额"_s)).isZero());
    }
    // a return at the goods' prices lowers what is owed
    PurchaseEntry back = jacket(MatrixMode::NoMatrix);
    back.quantity = -2;
    const qm::PurchaseResult r = qm::savePurchase(db(), back, {});
    EXPECT_EQ(Money::fromVariant(purchaseValue(r.purchaseId, u"进货金额"_s)), *Money::parse(u"-91"_s));
    EXPECT_EQ(Money::fromVariant(purchaseValue(r.purchaseId, u"销售价格"_s)), Money::fromUnits(700000));
}

INSTANTIATE_TEST_SUITE_P(Engines, PurchaseSaveTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
