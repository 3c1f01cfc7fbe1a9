/*
 * Tests, once per engine, the stock-item functions: status-bar totals over a query, batch edits of
 * one text and one price column, saving an item with or without a colour-size matrix, label rows
 * per desk, and copying a goods picture into the photo folder. StockItemMasterTest makes four
 * items with stock of 12, 0, -2 and 3. StockItemSaveTest adds colour rows to the jacket, turns the
 * trousers into a plain item and saves with size labels that give slot 3 none. Saves are checked
 * for what they refuse without writing, for the totals they compute, and for keeping what other
 * connections wrote while the editor was open.
 */
#include "core/base/Paths.h"
#include "core/data/Database.h"
#include "stock/BarcodeLabels.h"
#include "stock/GoodsPicture.h"
#include "stock/StockBatchEdit.h"
#include "stock/StockItemSave.h"
#include "stock/StockTotals.h"
#include "stock/StockBooking.h"
#include "tests/stock/StockSamples.h"
#include "tests/stock/TillSale.h"
#include "tests/support/StockItem.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;
using qm::MatrixMode;

namespace {

// Four items: a jacket in stock, a shirt sold out, trousers oversold, a coat elsewhere.
class StockItemMasterTest : public ::testing::TestWithParam<qm::Engine> {
protected:
    // Each test gets a fresh database holding the four items, whose totals, costs and prices the
    // totals test sums.
    void SetUp() override
    {
        database = std::make_unique<qm::test::TestDatabase>(GetParam());
        jacket = add(u"J01"_s, u"一店"_s, 12, 100, 150);
        shirt = add(u"C01"_s, u"一店"_s, 0, 40, 89);
        trousers = add(u"P01"_s, u"一店"_s, -2, 60, 120);
        coat = add(u"W01"_s, u"二店"_s, 3, 300, 560.5);
    }
    qm::Database& db() { return database->db(); }

    // Every item shares the name, purchase day, ColourAndSize matrix, size set 童装, and the old
    // brand and maker that the batch edits overwrite. Only the code, department and figures
    // differ.
    qint64 add(const QString& code, const QString& dept, double total, double cost, double price)
    {
        return qm::test::StockItem(code)
            .name(u"样品"_s)
            .department(dept)
            .stock(total)
            .cost(cost)
            .price(price)
            .purchased(u"2026-12-01"_s)
            .matrix(MatrixMode::ColourAndSize)
            .sizeSet(u"童装"_s)
            .brand(u"旧牌"_s)
            .maker(u"旧厂"_s)
            .insert(db());
    }
    // Reads one column as text. The name is pasted into the SQL, so only literal column names are
    // passed.
    QString column(qint64 id, const QString& name)
    {
        return db().scalar(u"select ["_s + name + u"] from [销售库存] where [ID]=?"_s, {id}).toString();
    }
    // Every item's columns that the batch edit may touch, to compare before and after.
    QStringList snapshot()
    {
        // Six values per item, in id order, so two snapshots are equal only if no item's editable
        // column changed.
        QStringList out;
        QSqlQuery q = db().select(u"select [服装编码],[服装名称],[品牌],[厂家],[进货价格],[销售价格] from [销售库存] order by [ID]"_s);
        while (q.next())
            for (int i = 0; i < 6; ++i)
                out << q.value(i).toString();
        return out;
    }

    std::unique_ptr<qm::test::TestDatabase> database;
    qint64 jacket = 0, shirt = 0, trousers = 0, coat = 0;
};

// The oversold trousers count with their -2. Stock is 12 + 0 - 2 + 3 = 13, cost is 1200 - 120 +
// 900 = 1980, sale is 1800 - 240 + 1681.5 = 3241.5, and profit is the difference, 1261.5.
TEST_P(StockItemMasterTest, StatusBarTotalsOverTheChosenItems)
{
    // all items, the oversold trousers included
    EXPECT_EQ(qm::stockTotalsTexts(qm::readStockTotals(db())),
              (QStringList{u"库存总量：13"_s, u"商品总价：￥1980"_s, u"销售总价：￥3241.5"_s,
                           u"利润金额：￥1261.5"_s}));
    // in stock only, under a query's condition
    qm::SqlCondition dept;
    dept.andEquals(u"[所属部门]", u"二店"_s);
    // Only the coat is in 二店 with stock above 0: 3 items, 3 × 300 = 900, 3 × 560.5 = 1681.5, and
    // 781.5 between them.
    EXPECT_EQ(qm::stockTotalsTexts(qm::readStockTotals(db(), qm::inStockWhere(dept))),
              (QStringList{u"库存总量：3"_s, u"商品总价：￥900"_s, u"销售总价：￥1681.5"_s,
                           u"利润金额：￥781.5"_s}));
    // inStockWhere puts the stock test first and wraps the given condition in parentheses, with
    // its value still bound.
    EXPECT_EQ(qm::inStockWhere(dept).text(), u"[库存总量]>0 and ([所属部门]=?)"_s);
    // nothing summed: the zero texts
    qm::SqlCondition none;
    none.andEquals(u"[所属部门]", u"三店"_s);
    // When no row matches, every figure reads 0 rather than being left empty.
    EXPECT_EQ(qm::stockTotalsTexts(qm::readStockTotals(db(), none)),
              (QStringList{u"库存总量：0"_s, u"商品总价：￥0"_s, u"销售总价：￥0"_s, u"利润金额：￥0"_s}));
}

TEST_P(StockItemMasterTest, BatchEditChecksBothLinesBeforeChangingAnything)
{
    using Line = std::optional<qm::BatchLine>;
    struct Case {
        const char* name;
        // A line left as nullopt is the unticked box for that kind of column.
        Line text;
        Line price;
        std::optional<QString> refusal;
    };
    const QString choose = u"请选择要修改的字段和值！"_s;
    // Incomplete lines and a column not offered all get one message. A bad price line after a good
    // text line refuses the whole edit. A negative price is refused by its sign before its size is
    // checked, so even the huge one names the sign.
    const Case cases[] = {
        {"nothing ticked", {}, {}, choose},
        {"text without value", qm::BatchLine{u"品牌"_s, u""_s}, {}, choose},
        {"text without column", qm::BatchLine{u""_s, u"新牌"_s}, {}, choose},
        {"price half filled after a good text", qm::BatchLine{u"品牌"_s, u"新牌"_s}, qm::BatchLine{u"销售价格"_s, u""_s}, choose},
        {"price not a number after a good text", qm::BatchLine{u"品牌"_s, u"新牌"_s}, qm::BatchLine{u"销售价格"_s, u"9x"_s},
         u"价格必须是数字！"_s},
        {"price beyond an amount box", {}, qm::BatchLine{u"销售价格"_s, u"100000000"_s},
         u"价格超出允许的范围，大小不能超过 99999999.99！"_s},
        {"a column not offered", qm::BatchLine{u"条形码"_s, u"1"_s}, {}, choose},
        // a price below 0 pays money out for goods: told by its sign however large, after
        // a good text line as well
        {"a sale price below 0", qm::BatchLine{u"品牌"_s, u"新牌"_s}, qm::BatchLine{u"销售价格"_s, u"-50"_s},
         u"销售价格不能小于0！"_s},
        {"a cost a cent below 0", {}, qm::BatchLine{u"进货价格"_s, u" -0.01"_s}, u"进货价格不能小于0！"_s},
        {"a huge price below 0", {}, qm::BatchLine{u"销售价格"_s, u"-99999999999999999999"_s}, u"销售价格不能小于0！"_s},
    };
    // Taken once: every refused case must leave all four items' editable columns exactly as they
    // were.
    const QStringList before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty condition would reach every item, so any write before the refusal would show
        // in the snapshot.
        EXPECT_EQ(qm::runBatchEdit(db(), {c.text, c.price}, {}), c.refusal);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_P(StockItemMasterTest, BatchEditSetsTheColumnsOnTheQueriedItems)
{
    // Limits the edits below to the three items in 一店.
    qm::SqlCondition dept;
    dept.andEquals(u"[所属部门]", u"一店"_s);
    // a text column; a quote in the value is just a character
    EXPECT_EQ(qm::runBatchEdit(db(), {qm::BatchLine{u"厂家"_s, u"O'Neil"_s}, {}}, dept), std::nullopt);
    EXPECT_EQ(column(jacket, u"厂家"_s), u"O'Neil"_s);
    EXPECT_EQ(column(coat, u"厂家"_s), u"旧厂"_s);
    // a price column alone
    EXPECT_EQ(qm::runBatchEdit(db(), {{}, qm::BatchLine{u"进货价格"_s, u"55.5"_s}}, dept), std::nullopt);
    EXPECT_DOUBLE_EQ(column(shirt, u"进货价格"_s).toDouble(), 55.5);
    EXPECT_DOUBLE_EQ(column(coat, u"进货价格"_s).toDouble(), 300);
    // both, with no query given: every item of every department
    EXPECT_EQ(qm::runBatchEdit(db(), {qm::BatchLine{u"产品编码"_s, u"X1"_s}, qm::BatchLine{u"销售价格"_s, u"99"_s}}, {}),
              std::nullopt);
    for (qint64 id : {jacket, shirt, trousers, coat}) {
        EXPECT_EQ(column(id, u"服装编码"_s), u"X1"_s);
        EXPECT_DOUBLE_EQ(column(id, u"销售价格"_s).toDouble(), 99);
    }
    // a price of 0 is a price; "-0" is 0
    for (const QString& zero : {u"0"_s, u"-0"_s}) {
        // Reset to 5 before each value, so reading 0 afterwards proves the 0 was written.
        db().exec(u"update [销售库存] set [进货价格]=5"_s);
        EXPECT_EQ(qm::runBatchEdit(db(), {{}, qm::BatchLine{u"进货价格"_s, zero}}, {}), std::nullopt);
        EXPECT_EQ(column(coat, u"进货价格"_s).toDouble(), 0) << zero.toStdString();
    }
}

// Adds the colour rows and size labels that save() passes on every call.
class StockItemSaveTest : public StockItemMasterTest {
protected:
    void SetUp() override
    {
        StockItemMasterTest::SetUp();
        // slot 3 has no label: its quantities are kept but never counted
        labels = qm::SizeLabels{u"110"_s, u"120"_s, u""_s, u"140"_s};
        // Red's labelled slots give 5 + 1 + 3 = 9, and blue gives 2 + 1 = 3. Together they make
        // the jacket's stored 12; slot 3's 7 is kept but not counted.
        qm::test::addColourRow(db(), jacket, u"红"_s, {{1, 5}, {2, 1}, {3, 7}, {4, 3}});
        qm::test::addColourRow(db(), jacket, u"蓝"_s, {{1, 2}, {4, 1}});
        // The trousers become a plain item with a total of 10, for the no-matrix saves.
        db().exec(u"update [销售库存] set [颜色尺码设置]=?,[库存总量]=10 where [ID]=?"_s,
                  {qm::matrixModeText(MatrixMode::NoMatrix), trousers});
    }
    // loadStockItem's result is dereferenced, so the item must still exist when this is called.
    qm::StockItemRecord item(qint64 id) { return *qm::loadStockItem(db(), id); }
    qm::StockItemSaveResult save(const qm::StockItemRecord& shown, const qm::StockItemRecord& now,
                                 const QList<qm::EditedColourRow>& rows, const QList<qint64>& deleted = {})
    {
        return qm::saveStockItem(db(), shown, now, rows, deleted, labels);
    }

    qm::SizeLabels labels;
};

TEST_P(StockItemSaveTest, MatrixSaveWritesTheRowsAndSumsTheLabelledSlots)
{
    qm::StockItemRecord r = item(jacket);
    r.name = u"新名"_s;
    r.department = u"二店"_s;
    r.total = 999;   // the matrix decides, not the box
    // rows[0] is red and rows[1] blue, as the total below shows.
    QList<qm::EditedColourRow> rows = qm::loadEditedColourRows(db(), jacket);
    ASSERT_EQ(rows.size(), 2);
    rows[0].row.setQuantity(1, 4.5);
    rows[0].changed = true;
    // Blue leaves the edited list and its key goes in the deleted list, which is how a deleted row
    // reaches the save.
    const qint64 blue = *rows[1].key;
    rows.removeAt(1);
    // A row without a key is new and is inserted under its colour.
    qm::EditedColourRow black;
    black.row.colour = u"黑"_s;
    black.row.setQuantity(2, 0.25);
    rows << black;

    const qm::StockItemSaveResult result = save(item(jacket), r, rows, {blue});
    ASSERT_TRUE(result.saved()) << result.message.toStdString();
    // 4.5 + 1 + 3 (red, slot 3 left out) + 0.25 (black)
    EXPECT_DOUBLE_EQ(result.total, 8.75);
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(db(), jacket), 8.75);
    EXPECT_EQ(qm::test::slotValue(db(), jacket, u"红"_s, 3), 7.0);
    EXPECT_EQ(qm::test::colourRowCount(db(), jacket, u"蓝"_s), 0);
    EXPECT_EQ(qm::test::slotValue(db(), jacket, u"黑"_s, 2), 0.25);
    EXPECT_EQ(column(jacket, u"服装名称"_s), u"新名"_s);
    EXPECT_EQ(column(jacket, u"所属部门"_s), u"二店"_s);

    // a total that drifted from the rows: kept without the size set's labels, summed again
    // by any save with them, though no row changed
    db().exec(u"update [销售库存] set [库存总量]=20 where [ID]=?"_s, {jacket});
    // With nullopt labels the save cannot tell which slots count, so the drifted 20 stays. With
    // labels, a change of price alone sums the rows again, giving 8.75.
    EXPECT_TRUE(qm::saveStockItem(db(), item(jacket), item(jacket), qm::loadEditedColourRows(db(), jacket), {},
                                  std::nullopt)
                    .saved());
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(db(), jacket), 20);
    qm::StockItemRecord priced = item(jacket);
    priced.salePrice = 170;
    EXPECT_DOUBLE_EQ(save(item(jacket), priced, qm::loadEditedColourRows(db(), jacket)).total, 8.75);
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(db(), jacket), 8.75);
}

TEST_P(StockItemSaveTest, RefusalsWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void(qm::StockItemRecord&, QList<qm::EditedColourRow>&)> change;
        qm::StockItemSaveResult::Refusal refusal;
        QString message;
    };
    using R = qm::StockItemSaveResult::Refusal;
    // Every case also changes the name, so a name still reading 样品 shows that nothing was written.
    const Case cases[] = {
        {"blank code", [](auto& r, auto&) { r.code = u"  "_s; }, R::NoCode, u"产品编码不能为空！"_s},
        {"blank name", [](auto& r, auto&) { r.name = u""_s; }, R::NoName, u"产品名称不能为空！"_s},
        {"no date", [](auto& r, auto&) { r.purchaseDate = u" "_s; }, R::NoDate, u"进货日期不能为空！"_s},
        {"two rows of one colour",
         [](auto&, auto& rows) {
             // Renaming the blue row to 红 leaves two red rows in the editor.
             rows[1].row.colour = u"红"_s;
             rows[1].changed = true;
         },
         R::DuplicateColour, u"颜色【红】重复，每种颜色只能有一行数据！"_s},
        {"a new row of a colour the item has",
         [](auto&, auto& rows) {
             // A new row for 蓝, which the stored blue row already holds.
             qm::EditedColourRow blue;
             blue.row.colour = u"蓝"_s;
             blue.row.setQuantity(1, 1);
             rows << blue;
         },
         R::DuplicateColour, u"颜色【蓝】重复，每种颜色只能有一行数据！"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qm::StockItemRecord r = item(jacket);
        r.name = u"改过"_s;
        QList<qm::EditedColourRow> rows = qm::loadEditedColourRows(db(), jacket);
        c.change(r, rows);
        const qm::StockItemSaveResult result = save(item(jacket), r, rows);
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(column(jacket, u"服装名称"_s), u"样品"_s);
        // The stored blue row is neither renamed away nor joined by a second one.
        EXPECT_EQ(qm::test::colourRowCount(db(), jacket, u"蓝"_s), 1);
    }
}

// A price, cost or commission changed to below 0 would pay money out for goods: refused,
// naming it, with nothing written. 销售价格 is named first, as the purchase price is figured
// from it. One stored below 0 and left as shown is not written, and does not stop a save.
TEST_P(StockItemSaveTest, APriceChangedToBelowZeroIsRefused)
{
    using R = qm::StockItemSaveResult::Refusal;
    const struct {
        const char* name;
        std::function<void(qm::StockItemRecord&)> change;
        R refusal;
        QString message;
    } cases[] = {
        {"sale price", [](auto& r) { r.salePrice = -50; }, R::SalePriceBelowZero, u"销售价格不能小于0！"_s},
        {"cost", [](auto& r) { r.buyPrice = -0.01; }, R::BuyPriceBelowZero, u"进货价格不能小于0！"_s},
        {"commission", [](auto& r) { r.commission = -1e20; }, R::CommissionBelowZero, u"提成金额不能小于0！"_s},
        {"sale price and the cost figured from it",
         [](auto& r) {
             r.salePrice = -50;
             r.buyPrice = -30;
         },
         R::SalePriceBelowZero, u"销售价格不能小于0！"_s},
    };
    // Runs against the matrix jacket and the plain trousers. The typed total of 4 must reach
    // neither.
    for (const qint64 id : {jacket, trousers}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            qm::StockItemRecord r = item(id);
            r.name = u"改过"_s;
            r.total = 4;
            c.change(r);
            const qm::StockItemSaveResult result = save(item(id), r, qm::loadEditedColourRows(db(), id));
            EXPECT_EQ(result.refusal, c.refusal);
            EXPECT_EQ(result.message, c.message);
            EXPECT_EQ(column(id, u"服装名称"_s), u"样品"_s);
            // The jacket keeps 12 and the trousers keep 10.
            EXPECT_EQ(column(id, u"库存总量"_s).toDouble(), id == jacket ? 12 : 10);
        }
    }

    // stored below 0 (data carried over) and left as shown; 0 typed
    db().exec(u"update [销售库存] set [销售价格]=-5,[提成金额]=-1 where [ID]=?"_s, {trousers});
    qm::StockItemRecord r = item(trousers);
    r.name = u"改过"_s;
    r.buyPrice = 0;
    // The plain trousers are saved with no colour rows.
    ASSERT_TRUE(save(item(trousers), r, {}).saved());
    EXPECT_EQ(column(trousers, u"服装名称"_s), u"改过"_s);
    EXPECT_EQ(column(trousers, u"进货价格"_s).toDouble(), 0);
    // The stored -5 is neither refused nor rewritten.
    EXPECT_EQ(column(trousers, u"销售价格"_s).toDouble(), -5);
}

// Two rows of one colour stored before (data carried over) do not stop a save that leaves
// their colours alone, and both are counted.
TEST_P(StockItemSaveTest, StoredRowsOfOneColourDoNotStopASave)
{
    // A second blue row with 4 in slot 1 stands beside the first.
    qm::test::addColourRow(db(), jacket, u"蓝"_s, {{1, 4}});
    qm::StockItemRecord r = item(jacket);
    r.salePrice = 170;
    QList<qm::EditedColourRow> rows = qm::loadEditedColourRows(db(), jacket);
    // Three rows: red, blue and the second blue.
    ASSERT_EQ(rows.size(), 3);
    rows[0].row.setQuantity(1, 6);
    rows[0].changed = true;
    const qm::StockItemSaveResult result = save(item(jacket), r, rows);
    ASSERT_TRUE(result.saved()) << result.message.toStdString();
    // red 6 + 1 + 3 (slot 3 left out), blue 2 + 1 and 4
    EXPECT_DOUBLE_EQ(result.total, 17);
    // Both blue rows stay, and the price change is written.
    EXPECT_EQ(qm::test::colourRowCount(db(), jacket, u"蓝"_s), 2);
    EXPECT_DOUBLE_EQ(column(jacket, u"销售价格"_s).toDouble(), 170);
}

TEST_P(StockItemSaveTest, WithoutAMatrixTheTypedTotalAndCodesAreWritten)
{
    // The trousers are plain, so the typed total and the colour and size fields are stored as
    // typed.
    qm::StockItemRecord r = item(trousers);
    r.total = 7.5;
    r.colourName = u"红"_s;
    r.colourCode = u"01"_s;
    r.sizeName = u"M"_s;
    r.sizeCode = u"22"_s;
    // An emptied cost is stored as NULL, not 0.
    r.buyPrice.reset();
    ASSERT_TRUE(save(item(trousers), r, {}).saved());
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(db(), trousers), 7.5);
    EXPECT_EQ(column(trousers, u"颜色代码"_s), u"01"_s);
    EXPECT_EQ(column(trousers, u"尺码名"_s), u"M"_s);
    EXPECT_TRUE(db().scalar(u"select [进货价格] from [销售库存] where [ID]=?"_s, {trousers}).isNull());
}

// The till sells, and another desk corrects the item, while the editor is open: the save
// writes what its person changed, stock as the difference typed, and keeps the rest.
TEST_P(StockItemSaveTest, WorkOfOtherDesksMeanwhileStays)
{
    using Rows = QList<qm::EditedColourRow>;
    using Slot = std::tuple<QString, int, double>;   // colour, slot, quantity stored after the save
    // Types a quantity into one slot and marks the row changed, as the editor does.
    const auto typeSlot = [](Rows& rows, int row, int slot, double quantity) {
        rows[row].row.setQuantity(slot, quantity);
        rows[row].changed = true;
    };
    // One case: what another connection does after the editor loaded, the edit, and the stock and
    // columns expected after the save.
    struct Case {
        const char* name;
        bool matrix;
        std::function<void(qm::Database& till)> meanwhile;
        std::function<void(qm::StockItemRecord&, Rows&)> edit;
        double total;
        std::vector<Slot> stored;
        std::vector<std::pair<QString, QVariant>> columns;   // a double compares as a number
    };
    // sellRed2 sells one of the jacket's red slot 2; sellTwo sells two of the plain trousers.
    const auto sellRed2 = [this](qm::Database& till) { qm::test::sellAtTill(till, jacket, u"红"_s, 2, 1); };
    const auto sellTwo = [this](qm::Database& till) { qm::test::sellAtTill(till, trousers, {}, 0, 2); };
    // The stock books the difference typed against what was shown. Worked examples: a price alone
    // gives 12 - 1 sold = 11. Typing red 1 from 5 to 4 gives 11 - 1 = 10, and when that size was
    // also sold slot 1 ends at 5 - 1 - 1 = 3. The rename keeps the sale under 黑, and slot 4 going
    // 3 → 5 gives 11 + 2 = 13. Deleting blue gives 11 - 3 = 8. Plain 15 typed over 10 gives 8 + 5
    // = 13, and an emptied box gives 8 - 10 = -2.
    const Case cases[] = {
        {"matrix, a price alone", true, sellRed2, [](auto& r, auto&) { r.salePrice = 160; }, 11,
         {{u"红"_s, 2, 0}}, {{u"销售价格"_s, 160.0}}},
        {"matrix, another size of the colour sold", true, sellRed2,
         [&](auto&, Rows& rows) { typeSlot(rows, 0, 1, 4); }, 10, {{u"红"_s, 1, 4}, {u"红"_s, 2, 0}}, {}},
        {"matrix, the size typed was sold as well", true,
         [this](qm::Database& till) { qm::test::sellAtTill(till, jacket, u"红"_s, 1, 1); },
         [&](auto&, Rows& rows) { typeSlot(rows, 0, 1, 4); }, 10, {{u"红"_s, 1, 3}, {u"红"_s, 2, 1}}, {}},
        {"matrix, a colour renamed and a slot typed", true, sellRed2,
         [&](auto&, Rows& rows) {
             rows[0].row.colour = u"黑"_s;
             typeSlot(rows, 0, 4, 5);
         },
         13, {{u"黑"_s, 2, 0}, {u"黑"_s, 4, 5}, {u"黑"_s, 3, 7}}, {}},
        {"matrix, a row deleted, the other kept", true, sellRed2, [](auto&, Rows& rows) { rows.removeAt(1); }, 8,
         {{u"红"_s, 2, 0}}, {}},
        {"no matrix, a price alone", false, sellTwo, [](auto& r, auto&) { r.salePrice = 130; }, 8, {},
         {{u"销售价格"_s, 130.0}}},
        {"no matrix, the total typed", false, sellTwo, [](auto& r, auto&) { r.total = 15; }, 13, {}, {}},
        {"no matrix, the box emptied", false, sellTwo, [](auto& r, auto&) { r.total.reset(); }, -2, {}, {}},
        {"another desk renamed it and set its price", false,
         [this](qm::Database& desk) {
             desk.exec(u"update [销售库存] set [服装名称]='新名',[销售价格]=99 where [ID]=?"_s, {trousers});
         },
         [](auto& r, auto&) { r.remark = u"补货"_s; }, 10, {},
         {{u"服装名称"_s, u"新名"_s}, {u"销售价格"_s, 99.0}, {u"备注"_s, u"补货"_s}}},
    };
    // The other desk's connection, opened once and used by every case.
    const std::unique_ptr<qm::Database> till = database->openAnother();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // the items as the fixture made them
        db().exec(u"delete from [尺码汇总]"_s);
        qm::test::addColourRow(db(), jacket, u"红"_s, {{1, 5}, {2, 1}, {3, 7}, {4, 3}});
        qm::test::addColourRow(db(), jacket, u"蓝"_s, {{1, 2}, {4, 1}});
        db().exec(u"update [销售库存] set [库存总量]=12,[销售价格]=150,[服装名称]='样品' where [ID]=?"_s, {jacket});
        db().exec(u"update [销售库存] set [库存总量]=10,[销售价格]=120,[服装名称]='样品' where [ID]=?"_s,
                  {trousers});

        const qint64 id = c.matrix ? jacket : trousers;
        // shown and rows are read before the other desk acts, as an editor opened earlier would
        // hold them.
        const qm::StockItemRecord shown = item(id);
        Rows rows = c.matrix ? qm::loadEditedColourRows(db(), id) : Rows{};
        QList<qint64> deleted;
        c.meanwhile(*till);
        qm::StockItemRecord now = shown;
        const Rows before = rows;
        c.edit(now, rows);
        // Keys of loaded rows that the edit removed go to the deleted list.
        for (const qm::EditedColourRow& r : before)
            if (!std::any_of(rows.begin(), rows.end(), [&](const auto& kept) { return kept.key == r.key; }))
                deleted << *r.key;

        const qm::StockItemSaveResult result = save(shown, now, rows, deleted);
        ASSERT_TRUE(result.saved()) << result.message.toStdString();
        EXPECT_DOUBLE_EQ(result.total, c.total);
        EXPECT_DOUBLE_EQ(qm::test::stockTotal(db(), id), c.total);
        for (const auto& [colour, slot, quantity] : c.stored)
            EXPECT_EQ(qm::test::slotValue(db(), id, colour, slot), quantity) << colour.toStdString() << slot;
        for (const auto& [name, value] : c.columns) {
            // A double is compared as a number, and anything else as text.
            if (value.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(column(id, name).toDouble(), value.toDouble()) << name.toStdString();
            else
                EXPECT_EQ(column(id, name), value.toString()) << name.toStdString();
        }
    }
}

// A till sells one size of a colour while the back office saves, again and again, an
// editor opened before the first sale, each time with another size of that colour typed
// one higher: every sale and every typed difference counts, the total stays the sum of
// the labelled slots, and neither side deadlocks the other.
TEST_P(StockItemSaveTest, SavesAndSalesAtTheSameMomentAddUp)
{
    constexpr int kTimes = 100;
    // Red slot 2 gets 1000 so the 100 sales never empty it. 1011 is red 5 + 1000 + 3 plus blue 3,
    // with slot 3 not counted.
    db().exec(u"update [尺码汇总] set [尺码2]=1000 where [编号]=? and [颜色]=?"_s, {jacket, u"红"_s});
    db().exec(u"update [销售库存] set [库存总量]=1011 where [ID]=?"_s, {jacket});
    // Loaded once, so every save sends the same shown state and the same typed rows.
    const qm::StockItemRecord shown = item(jacket);
    QList<qm::EditedColourRow> rows = qm::loadEditedColourRows(db(), jacket);
    // Each save books the difference 4 - 3 = +1 on red slot 4, so 100 saves add 100 while the
    // sales take 100 from slot 2.
    rows[0].row.setQuantity(4, 4);   // shown 3
    rows[0].changed = true;
    qm::StockItemRecord now = shown;
    now.remark = u"改过"_s;

    // Both threads open their connections, then wait here so their work overlaps.
    std::latch start(2);
    QStringList errors[2];
    std::thread till([&] {
        try {
            const std::unique_ptr<qm::Database> conn = database->openAnother();
            start.arrive_and_wait();
            for (int i = 0; i < kTimes; ++i)
                qm::test::sellAtTill(*conn, jacket, u"红"_s, 2, 1);
        } catch (const qm::DbError& e) {
            errors[0] << e.message();
        }
    });
    std::thread office([&] {
        try {
            const std::unique_ptr<qm::Database> conn = database->openAnother();
            start.arrive_and_wait();
            for (int i = 0; i < kTimes; ++i)
                qm::saveStockItem(*conn, shown, now, rows, {}, labels);
        } catch (const qm::DbError& e) {
            errors[1] << e.message();
        }
    });
    till.join();
    office.join();
    ASSERT_TRUE(errors[0].isEmpty()) << errors[0].join(u'\n').toStdString();
    ASSERT_TRUE(errors[1].isEmpty()) << errors[1].join(u'\n').toStdString();

    // Slot 1 was never typed or sold and must still hold 5.
    EXPECT_EQ(qm::test::slotValue(db(), jacket, u"红"_s, 2), 1000.0 - kTimes);
    EXPECT_EQ(qm::test::slotValue(db(), jacket, u"红"_s, 4), 3.0 + kTimes);
    EXPECT_EQ(qm::test::slotValue(db(), jacket, u"红"_s, 1), 5.0);
    // 5 + 900 + 103 red, 3 blue; slot 3 has no label
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(db(), jacket), 1011);
}

// What the editor showed is gone by the time it saves: refused, or failed, with nothing
// of the save written.
TEST_P(StockItemSaveTest, ItemOrColourRowDeletedMeanwhile)
{
    // A second connection that deletes what the editor is showing.
    const std::unique_ptr<qm::Database> desk = database->openAnother();
    qm::StockItemRecord shown = item(jacket);
    QList<qm::EditedColourRow> rows = qm::loadEditedColourRows(db(), jacket);
    qm::StockItemRecord now = shown;
    now.name = u"改过"_s;
    rows[0].row.setQuantity(1, 9);
    rows[0].changed = true;
    rows[1].row.setQuantity(1, 9);
    rows[1].changed = true;
    // The blue row goes after the editor loaded it, while the edit still has changes for it.
    desk->exec(u"delete from [尺码汇总] where [编号]=? and [颜色]=?"_s, {jacket, u"蓝"_s});
    // A changed row whose stored row is gone makes the save throw rather than refuse. The red
    // change and the name are not written either.
    EXPECT_THROW(save(shown, now, rows), qm::StockBookingError);
    EXPECT_EQ(qm::test::slotValue(db(), jacket, u"红"_s, 1), 5.0);
    EXPECT_EQ(column(jacket, u"服装名称"_s), u"样品"_s);

    shown = item(trousers);
    now = shown;
    now.total = 3;
    // The whole item is deleted, which comes back as the Gone refusal with its message instead of
    // an exception.
    desk->exec(u"delete from [销售库存] where [ID]=?"_s, {trousers});
    const qm::StockItemSaveResult result = save(shown, now, {});
    EXPECT_EQ(result.refusal, qm::StockItemSaveResult::Refusal::Gone);
    EXPECT_EQ(result.message, u"没有找到当前库存商品，它可能已被删除！"_s);
}

TEST_P(StockItemMasterTest, LabelRowsOnePerCopyOfEachDesk)
{
    // labelCopies accepts whole numbers from 1 to 999 after trimming. Zero, negatives, fractions,
    // empty text and 1000 or more give nullopt.
    for (const auto& [text, copies] : std::initializer_list<std::pair<QString, std::optional<int>>>{
             {u"3"_s, 3}, {u" 1 "_s, 1}, {u"999"_s, 999}, {u"0"_s, {}}, {u"-1"_s, {}}, {u"abc"_s, {}}, {u"1.5"_s, {}},
             {u""_s, {}}, {u"1000"_s, {}}, {u"2147483647"_s, {}}})
        EXPECT_EQ(qm::labelCopies(text), copies) << text.toStdString();

    // Another desk prints its labels meanwhile, and a desk that crashed left its own: each
    // desk prints the rows it wrote, and its next labels replace those alone.
    const std::unique_ptr<qm::Database> otherDesk = database->openAnother();
    // This row was not written through writeLabelRows and must survive both desks' label writes.
    db().exec(u"insert into [销售单] ([产品编码]) values ('old')"_s);
    // Writes one row per copy, three here. The fields at positions 0, 2, 3 and 5 land in 产品编码, 单位,
    // 单价 and 尺码, as the expected rows show.
    qm::writeLabelRows(db(), {u"J010501"_s, u"夹克"_s, u"童趣"_s, u"150"_s, u"01"_s, u"11"_s}, 3);
    qm::writeLabelRows(*otherDesk, {u"K0001"_s, u"衬衫"_s, u"童趣"_s, u"80"_s, u"02"_s, u"12"_s}, 2);
    const auto labels = [](qm::Database& desk) {
        // labelRowsStatement selects only the rows the given connection wrote.
        const qm::SqlStatement mine = qm::labelRowsStatement(desk);
        QSqlQuery q = desk.select(mine.text, mine.values);
        QStringList rows;
        while (q.next()) {
            rows << QStringList{q.value(u"产品编码"_s).toString(), q.value(u"单位"_s).toString(),
                                QString::number(q.value(u"单价"_s).toDouble()), q.value(u"尺码"_s).toString()}
                        .join(u'|');
        }
        return rows;
    };
    EXPECT_EQ(labels(db()), QStringList(3, u"J010501|童趣|150|11"_s));
    EXPECT_EQ(labels(*otherDesk), QStringList(2, u"K0001|童趣|80|12"_s));
    // Rewriting replaces this desk's three rows with one and leaves the other desk's two alone.
    qm::writeLabelRows(db(), {u"J010502"_s, u"夹克"_s, u"童趣"_s, u"150"_s, u"01"_s, u"12"_s}, 1);
    EXPECT_EQ(labels(db()), QStringList{u"J010502|童趣|150|12"_s});
    EXPECT_EQ(labels(*otherDesk), QStringList(2, u"K0001|童趣|80|12"_s));
    EXPECT_EQ(db().scalar(u"select count(*) from [销售单] where [产品编码]='old'"_s).toLongLong(), 1);

    // the price: an amount the table stores, whatever its size; anything else is null
    const std::pair<QString, std::optional<double>> prices[] = {
        {u" 12.5 "_s, 12.5}, {u"150000000"_s, 1.5e8}, {u"abc"_s, {}}, {u"1e3"_s, {}}, {u"1e308"_s, {}}};
    for (const auto& [text, price] : prices) {
        // Position 3 is the bound price. Trimmed text becomes a number and 1.5e8 is accepted;
        // non-numbers and exponent forms are bound as null.
        const QVariant bound = qm::labelValues({u"J010501"_s, u"夹克"_s, u"童趣"_s, text, u"01"_s, u"11"_s}).at(3);
        EXPECT_EQ(bound.isNull() ? std::nullopt : std::optional<double>(bound.toDouble()), price) << text.toStdString();
    }
}

// Both fixtures run once for each engine testEngines returns.
INSTANTIATE_TEST_SUITE_P(Engines, StockItemMasterTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, StockItemSaveTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

// A chosen picture never overwrites another goods' picture of the same name.
TEST(GoodsPictureTest, CopiesUnderAFreeName)
{
    // home.file builds paths under the test home, and photo/ there is the folder copyIntoPhotoDir
    // fills.
    qm::test::TestHome home;
    // Creates the parent folder first, so a picture can be written under a folder that does not
    // exist yet.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    write(home.file(u"photo/a.jpg"_s), "other goods");
    write(home.file(u"pick/a.jpg"_s), "new picture");
    write(home.file(u"pick/b.jpg"_s), "b");

    // a.jpg is taken in photo/, so the copy goes to a(2).jpg, and the other goods' file keeps its
    // bytes.
    EXPECT_EQ(qm::copyIntoPhotoDir(home.file(u"pick/a.jpg"_s)), u"a(2).jpg"_s);
    EXPECT_EQ(read(home.file(u"photo/a.jpg"_s)), "other goods");
    EXPECT_EQ(read(home.file(u"photo/a(2).jpg"_s)), "new picture");
    // the same picture again reuses its copy
    EXPECT_EQ(qm::copyIntoPhotoDir(home.file(u"pick/a.jpg"_s)), u"a(2).jpg"_s);
    // No third copy was made.
    EXPECT_FALSE(QFile::exists(home.file(u"photo/a(3).jpg"_s)));
    // a free name is taken as it is; a file from photo/ is kept as it is
    EXPECT_EQ(qm::copyIntoPhotoDir(home.file(u"pick/b.jpg"_s)), u"b.jpg"_s);
    // A file already in photo/ gives back its own name, and its content is left unchanged.
    EXPECT_EQ(qm::copyIntoPhotoDir(home.file(u"photo/a.jpg"_s)), u"a.jpg"_s);
    EXPECT_EQ(read(home.file(u"photo/a.jpg"_s)), "other goods");
}

} // namespace
