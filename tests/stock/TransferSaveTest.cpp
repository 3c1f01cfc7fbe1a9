/*
 * Checks saveTransfer, which books a list of transfer lines in one go, and the entry helpers
 * transferCells and plainTransferQuantity, which turn typed quantities into cells or a refusal.
 * Each parameterised test gets a fresh database of the chosen engine, with the clock fixed, a
 * three-size set, items made by addItem and lines made by line(). Outcomes are read back through
 * stock totals, slot values and row counts of 销售库存, 尺码汇总 and 商品调拨. The cases cover a target item
 * created on the fly, plain goods booked on the lowest-id item only, refusals and a failing
 * statement that leave every table as it was, and two connections booking opposite transfers at
 * once.
 */
#include "core/base/Clock.h"
#include "core/data/Database.h"
#include "stock/TransferEntry.h"
#include "stock/TransferSave.h"
#include "tests/stock/StockSamples.h"
#include "tests/support/StockItem.h"
#include "tests/support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <map>
#include <thread>

using namespace Qt::StringLiterals;
using qm::ColourRow;
using qm::Engine;
using qm::MatrixMode;
using qm::Money;
using qm::TransferLine;

namespace {

// Size set shared by matrix items and lines; its three names 110, 120 and 130 are the text line()
// derives for slots 1 to 3.
const QString kJacketSet = u"童装"_s;

class TransferSaveTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        // The fixed day is what a created item gets as 进货日期 and each log row as 调拨时间, both checked
        // as 2026-12-14; TearDown clears it again.
        qm::Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        // One new database per engine parameter, so no test sees another's rows.
        t = std::make_unique<qm::test::TestDatabase>(GetParam());
        db = &t->db();
        qm::test::addSizeSet(*db, kJacketSet, {u"110"_s, u"120"_s, u"130"_s});
    }
    void TearDown() override { qm::Clock::clearTestNow(); }

    // Every column gets a distinct value so the copy a transfer creates can be compared field by
    // field. 进货日期 2026-11-02 and status 停售 are set here so the test can see the copy take today's
    // date and 正常 instead. Goods without a matrix get 不需要 as size set.
    qint64 addItem(const QString& code, const QString& dept, MatrixMode mode, double total)
    {
        return qm::test::StockItem(code)
            .name(u"童装夹克"_s)
            .mnemonic(u"tzjk"_s)
            .department(dept)
            .maker(u"华南制衣"_s)
            .purchased(u"2026-11-02"_s)
            .cost(80.0)
            .price(199.5)
            .stock(total)
            .status(u"停售"_s)
            .brand(u"小鹿"_s)
            .type(u"外套"_s)
            .unit(u"件"_s)
            .season(u"冬季"_s)
            .sizeSet(mode == MatrixMode::NoMatrix ? u"不需要"_s : kJacketSet)
            .matrix(mode)
            .memberPrice(180.0)
            .barcode(code + u"-BC"_s)
            .picture(u"j.jpg"_s)
            .colourName(u"混色"_s)
            .sizeName(u"均码"_s)
            .insert(*db);
    }

    // Builds one line moving q pieces between two departments. Code, name and price are fixed to
    // the J01 jacket's, with the price Money::fromUnits(1995000), which the log amount multiplies
    // by the quantity.
    static TransferLine line(const QString& from, const QString& to, const QString& colour, int slot,
                             double q, MatrixMode mode = MatrixMode::ColourAndSize,
                             const QString& code = u"J01"_s)
    {
        TransferLine l;
        l.goodsCode = code;
        l.goodsName = u"童装夹克"_s;
        l.price = Money::fromUnits(1995000);
        l.quantity = q;
        l.fromDepartment = from;
        l.toDepartment = to;
        const bool matrix = mode != MatrixMode::NoMatrix;
        // For goods without a matrix, colour and size are 无 and slot is 0. Otherwise size is 100 +
        // 10 × slot, so slot 1 gives "110" and slot 3 gives "130", the set's own names.
        l.colour = matrix ? colour : u"无"_s;
        l.size = matrix ? QString::number(100 + 10 * slot) : u"无"_s;
        l.slot = matrix ? slot : 0;
        l.matrixMode = qm::matrixModeText(mode);
        l.sizeSetName = matrix ? kJacketSet : u"不需要"_s;
        return l;
    }

    // The where text is spliced into the statement as it stands; values bind to its ? marks in
    // order.
    int count(const QString& table, const QString& where = {}, const QVariantList& values = {})
    {
        return db->scalar(u"select count(*) from ["_s + table + u']'
                              + (where.isEmpty() ? QString() : u" where "_s + where),
                          values)
            .toInt();
    }
    // A missing slot, such as a colour row the item lacks, reads as 0, so the checks can't tell an
    // absent row from an empty one.
    double slot(qint64 id, const QString& colour, int s)
    {
        return qm::test::slotValue(*db, id, colour, s).value_or(0);
    }

    // t owns the database; db points into it and is valid only while t lives.
    std::unique_ptr<qm::test::TestDatabase> t;
    qm::Database* db = nullptr;
};

TEST_P(TransferSaveTest, AMatrixTransferIntoADepartmentWithoutTheItemCreatesItAndLogsEachCell)
{
    // The source holds 5 in each of six cells (total 30), and line s of each colour moves s pieces
    // from slot s. That is 1 + 2 + 3 per colour, 12 in all, so the source drops to 18 with 5 − s
    // left per cell, and the target gets s per cell.
    const qint64 source = addItem(u"J01"_s, u"总店"_s, MatrixMode::ColourAndSize, 30);
    qm::test::addColourRow(*db, source, u"红"_s, {{1, 5}, {2, 5}, {3, 5}});
    qm::test::addColourRow(*db, source, u"蓝"_s, {{1, 5}, {2, 5}, {3, 5}});
    // goods of the same code elsewhere are not the target
    addItem(u"J01"_s, u"三店"_s, MatrixMode::ColourAndSize, 0);

    QList<TransferLine> lines;
    for (const QString& colour : {u"红"_s, u"蓝"_s})
        for (int s = 1; s <= 3; ++s)
            lines << line(u"总店"_s, u"分店"_s, colour, s, s);
    // One call books all six lines. A J01 exists at 三店 but none at 分店, so exactly one target item
    // is created and reported in createdItems.
    const qm::TransferResult r = qm::saveTransfer(*db, lines, u"补货"_s, u"店员甲"_s);
    ASSERT_TRUE(r.booked) << r.message.toStdString();
    ASSERT_EQ(r.createdItems.size(), 1);
    const qint64 target = r.createdItems.first();
    EXPECT_EQ(qm::firstStockItem(*db, u"J01"_s, u"分店"_s), target);

    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, source), 18);
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, target), 12);
    for (const QString& colour : {u"红"_s, u"蓝"_s}) {
        for (int s = 1; s <= 3; ++s) {
            EXPECT_DOUBLE_EQ(slot(source, colour, s), 5 - s);
            EXPECT_DOUBLE_EQ(slot(target, colour, s), s);
        }
        // Three lines touch each colour, yet the target ends with a single colour row for it.
        EXPECT_EQ(qm::test::colourRowCount(*db, target, colour), 1);
    }

    // the new item is the source's copy with its own department, date and status
    QSqlQuery q = db->select(u"select [服装名称],[助记符],[所属部门],[厂家],[进货日期],[状态],[品牌],"
                             "[所属尺码名称],[颜色尺码设置],[条形码],[图片],[颜色名],[尺码名] "
                             "from [销售库存] where [ID]=?"_s,
                             {target});
    ASSERT_TRUE(q.next());
    QStringList values;
    // Thirteen columns, in the order of the select above.
    for (int i = 0; i < 13; ++i)
        values << q.value(i).toString();
    EXPECT_EQ(values, (QStringList{u"童装夹克"_s, u"tzjk"_s, u"分店"_s, u"华南制衣"_s, u"2026-12-14"_s,
                                   u"正常"_s, u"小鹿"_s, kJacketSet, u"颜色尺码都需要"_s, u"J01-BC"_s,
                                   u"j.jpg"_s, u"混色"_s, u"均码"_s}));
    EXPECT_EQ(Money::fromVariant(db->scalar(u"select [销售价格] from [销售库存] where [ID]=?"_s, {target})),
              Money::fromUnits(1995000));

    // one log row per cell, in the order of the lines
    ASSERT_EQ(count(u"商品调拨"_s), 6);
    // Reading by mainkey gives the rows in insert order. The first is red slot 1 with 1 piece,
    // whose amount equals one price. 调拨部门 holds the target, 所属部门 the source, ID the source item,
    // and 提货人 stays empty.
    QSqlQuery log = db->select(u"select [调拨部门],[所属部门],[服装颜色],[服装尺码],[调拨数量],[调拨金额],"
                               "[ID],[调拨时间],[操作员],[备注],[条形码],[厂家],[提货人] from [商品调拨] "
                               "order by [mainkey]"_s);
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), u"分店"_s);
    EXPECT_EQ(log.value(1).toString(), u"总店"_s);
    EXPECT_EQ(log.value(2).toString(), u"红"_s);
    EXPECT_EQ(log.value(3).toString(), u"110"_s);
    EXPECT_DOUBLE_EQ(log.value(4).toDouble(), 1);
    EXPECT_EQ(Money::fromVariant(log.value(5)), Money::fromUnits(1995000));
    EXPECT_EQ(log.value(6).toLongLong(), source);
    EXPECT_EQ(log.value(7).toString(), u"2026-12-14"_s);
    EXPECT_EQ(log.value(8).toString(), u"店员甲"_s);
    EXPECT_EQ(log.value(9).toString(), u"补货"_s);
    EXPECT_EQ(log.value(10).toString(), u"J01-BC"_s);
    EXPECT_EQ(log.value(11).toString(), u"华南制衣"_s);
    EXPECT_EQ(log.value(12).toString(), u""_s);
    // Skipping five rows reaches the sixth line, blue slot 3 with 3 pieces: amount 3 × 1995000 =
    // 5985000 units.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(2).toString(), u"蓝"_s);
    EXPECT_DOUBLE_EQ(log.value(4).toDouble(), 3);
    EXPECT_EQ(Money::fromVariant(log.value(5)), Money::fromUnits(5985000));
    // The booking leaves no transaction open behind it.
    EXPECT_FALSE(db->inTransaction());
}

// The quantity dialog and the booking act on the item with the lowest id; a target that
// exists keeps its own mode, and the line's mode decides.
TEST_P(TransferSaveTest, PlainGoodsMoveTheTotalsOfTheFirstItemsOnly)
{
    // Two head-shop items share code P01; firstStockItem picks the lower id, first, and a
    // department without the code gives 0. Trace: 2.5 moves from first (4 → 1.5) to the existing
    // target (1 → 3.5), and second keeps 50.
    const qint64 first = addItem(u"P01"_s, u"总店"_s, MatrixMode::NoMatrix, 4);
    const qint64 second = addItem(u"P01"_s, u"总店"_s, MatrixMode::NoMatrix, 50);
    const qint64 target = addItem(u"P01"_s, u"分店"_s, MatrixMode::NoMatrix, 1);
    EXPECT_EQ(qm::firstStockItem(*db, u"P01"_s, u"总店"_s), first);
    EXPECT_EQ(qm::firstStockItem(*db, u"P01"_s, u"四店"_s), 0);

    const qm::TransferResult r = qm::saveTransfer(
        *db, {line(u"总店"_s, u"分店"_s, {}, 0, 2.5, MatrixMode::NoMatrix, u"P01"_s)}, {}, u"店员甲"_s);
    ASSERT_TRUE(r.booked) << r.message.toStdString();
    EXPECT_TRUE(r.createdItems.isEmpty());
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, first), 1.5);
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, second), 50);
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, target), 3.5);
    // Plain goods write no size summary rows. The log gets 无 for colour and size, with the
    // fractional quantity as given.
    EXPECT_EQ(count(u"尺码汇总"_s), 0);
    EXPECT_EQ(count(u"商品调拨"_s, u"[服装颜色]='无' and [服装尺码]='无' and [调拨数量]=2.5"_s), 1);

    // the second item's stock does not count for the first
    const qm::TransferResult shortOne = qm::saveTransfer(
        *db, {line(u"总店"_s, u"分店"_s, {}, 0, 2, MatrixMode::NoMatrix, u"P01"_s)}, {}, u"店员甲"_s);
    // first now holds 1.5, below 2, so the line is refused although second holds 50.
    EXPECT_FALSE(shortOne.booked);
    EXPECT_EQ(shortOne.message, u"调拨数量大于库存数量！"_s);
}

TEST_P(TransferSaveTest, EachRefusalBooksNothing)
{
    // Source: red slot 1 = 5 and slot 2 = 3, total 8; the target exists at 分店 holding nothing.
    // good moves 3 from slot 1 and passes on its own.
    const qint64 source = addItem(u"J01"_s, u"总店"_s, MatrixMode::ColourAndSize, 8);
    qm::test::addColourRow(*db, source, u"红"_s, {{1, 5}, {2, 3}});
    const qint64 target = addItem(u"J01"_s, u"分店"_s, MatrixMode::ColourAndSize, 0);

    const TransferLine good = line(u"总店"_s, u"分店"_s, u"红"_s, 1, 3);
    struct Case {
        const char* what;
        QList<TransferLine> lines;
        QString message;
    };
    // Several cases put a valid line before the bad one, so a refusal must reject the whole list
    // rather than stop after booking the first line.
    const Case cases[] = {
        {"no line", {}, u"请先查找要调拨的商品！"_s},
        {"quantity 0", {good, line(u"总店"_s, u"分店"_s, u"红"_s, 2, 0)}, u"调拨数量输入错误！"_s},
        {"quantity below 0", {line(u"总店"_s, u"分店"_s, u"红"_s, 2, -1)}, u"调拨数量输入错误！"_s},
        {"same departments", {line(u"总店"_s, u"总店"_s, u"红"_s, 2, 1)}, u"调出部门和调入部门不能相同！"_s},
        {"no source item", {good, line(u"五店"_s, u"分店"_s, u"红"_s, 1, 1)}, u"调出部门库存为0！"_s},
        {"one line above the slot", {line(u"总店"_s, u"分店"_s, u"红"_s, 2, 4)}, u"调拨数量大于库存数量！"_s},
        // two dialogs of 3 against a slot of 5 cannot both pass
        {"two lines above the slot together", {good, good}, u"调拨数量大于库存数量！"_s},
        {"a colour the source lacks", {good, line(u"总店"_s, u"分店"_s, u"黑"_s, 1, 1)}, u"调拨数量大于库存数量！"_s},
        {"a slot out of range", {line(u"总店"_s, u"分店"_s, u"红"_s, 26, 1)}, u"调拨数量输入错误！"_s},
    };
    // The checks after each case see the state it left, so a partial write or an open transaction
    // shows up at the case that caused it rather than in a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qm::TransferResult r = qm::saveTransfer(*db, c.lines, {}, u"店员甲"_s);
        EXPECT_FALSE(r.booked);
        EXPECT_EQ(r.message, c.message);
        EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, source), 8);
        EXPECT_DOUBLE_EQ(slot(source, u"红"_s, 1), 5);
        EXPECT_DOUBLE_EQ(slot(source, u"红"_s, 2), 3);
        EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, target), 0);
        EXPECT_EQ(count(u"尺码汇总"_s, u"[编号]=?"_s, {target}), 0);
        EXPECT_EQ(count(u"商品调拨"_s), 0);
        EXPECT_EQ(count(u"销售库存"_s), 2);
        EXPECT_FALSE(db->inTransaction());
    }

    // exactly the slot is fine, and a colour row lacking in the target is added
    ASSERT_TRUE(qm::saveTransfer(*db, {good, line(u"总店"_s, u"分店"_s, u"红"_s, 1, 2)}, {}, u"店员甲"_s).booked);
    // 3 + 2 equals the 5 in red slot 1, so the list books. It empties the source cell and puts 5
    // into a red row the target first had to get.
    EXPECT_DOUBLE_EQ(slot(source, u"红"_s, 1), 0);
    EXPECT_DOUBLE_EQ(slot(target, u"红"_s, 1), 5);
}

// A statement that fails at the third line (here the log insert, after its stock was
// booked) takes the first two lines with it.
TEST_P(TransferSaveTest, AFailureAtTheThirdLineLeavesNothingBooked)
{
    // Total 15 = red 5 + 5 and yellow 5. The trigger rejects only 商品调拨 inserts whose colour is 黄,
    // so the first two lines go through in full and the third fails after its stock moved.
    const qint64 source = addItem(u"J01"_s, u"总店"_s, MatrixMode::ColourAndSize, 15);
    qm::test::addColourRow(*db, source, u"红"_s, {{1, 5}, {2, 5}});
    qm::test::addColourRow(*db, source, u"黄"_s, {{1, 5}});
    // SQLite takes a trigger with a WHEN clause and RAISE; PostgreSQL needs a plpgsql trigger
    // function and a row trigger calling it.
    if (GetParam() == Engine::Sqlite) {
        db->execNative(u"CREATE TRIGGER qm_fail BEFORE INSERT ON [商品调拨] WHEN NEW.[服装颜色]='黄' "
                       "BEGIN SELECT RAISE(ABORT,'injected'); END"_s);
    } else {
        db->execNative(u"CREATE FUNCTION qm_fail() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF NEW.\"服装颜色\"='黄' THEN RAISE EXCEPTION 'injected'; END IF; RETURN NEW; END $$"_s);
        db->execNative(u"CREATE TRIGGER qm_fail BEFORE INSERT ON \"商品调拨\" FOR EACH ROW "
                       "EXECUTE FUNCTION qm_fail()"_s);
    }
    const QList<TransferLine> lines{line(u"总店"_s, u"分店"_s, u"红"_s, 1, 1),
                                    line(u"总店"_s, u"分店"_s, u"红"_s, 2, 2),
                                    line(u"总店"_s, u"分店"_s, u"黄"_s, 1, 3)};
    const qm::TransferResult r = qm::saveTransfer(*db, lines, {}, u"店员甲"_s);
    EXPECT_FALSE(r.booked);
    // A failed statement reports transferFailedMessage, lists no created items and leaves no
    // transaction open.
    EXPECT_EQ(r.message, qm::transferFailedMessage());
    EXPECT_TRUE(r.createdItems.isEmpty());
    EXPECT_FALSE(db->inTransaction());
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, source), 15);
    EXPECT_DOUBLE_EQ(slot(source, u"红"_s, 1), 5);
    EXPECT_DOUBLE_EQ(slot(source, u"黄"_s, 1), 5);
    EXPECT_EQ(count(u"销售库存"_s), 1);   // the target made for the transfer is gone too
    EXPECT_EQ(count(u"商品调拨"_s), 0);
    // Only the source's two colour rows remain; the target made inside the failed transaction left
    // no item or row behind.
    EXPECT_EQ(count(u"尺码汇总"_s), 2);
}

// The stock to check against is red 5 in slot 1 and 2 in slot 2, blue 1 in slot 3. The expected
// cells read colour, slot, the quantity typed and the whole pieces booked. Typed 2.5 and 1.5 both
// become 2, while 0.5 becomes 0 and is refused. A typed 2.5 in a slot holding 2 is refused because
// the check uses the typed value.
TEST(TransferEntryTest, TypedCellsBecomeWholePiecesOrAreRefused)
{
    const auto row = [](const QString& colour, const std::map<int, double>& q) {
        ColourRow r;
        r.colour = colour;
        for (const auto& [s, v] : q)
            r.setQuantity(s, v);
        return r;
    };
    const QList<ColourRow> stock{row(u"红"_s, {{1, 5}, {2, 2}}), row(u"蓝"_s, {{3, 1}})};
    struct Case {
        const char* what;
        QList<ColourRow> entry;
        QList<qm::TransferCell> cells;
        QString refusal;
    };
    const Case cases[] = {
        {"cells at 0 add nothing", {row(u"红"_s, {{1, 2}, {2, 0}}), row(u"蓝"_s, {{3, 1}})},
         {{u"红"_s, 1, 2, 2}, {u"蓝"_s, 3, 1, 1}}, {}},
        {"2.5 is checked as 2.5 and booked as 2", {row(u"红"_s, {{2, 2.5}})}, {}, u"调拨数量大于库存数量！"_s},
        {"2.5 below the stock", {row(u"红"_s, {{1, 2.5}, {2, 1.5}})}, {{u"红"_s, 1, 2.5, 2}, {u"红"_s, 2, 1.5, 2}}, {}},
        {"nothing typed", {row(u"红"_s, {}), row(u"蓝"_s, {{3, 0}})}, {}, u"请输入调拨数量！"_s},
        {"below 0", {row(u"红"_s, {{1, -1}})}, {}, u"调拨数量输入错误！"_s},
        {"0.5 rounds to 0", {row(u"红"_s, {{1, 0.5}})}, {}, u"调拨数量输入错误！"_s},
        {"a colour the stock lacks", {row(u"黑"_s, {{1, 1}})}, {}, u"调拨数量大于库存数量！"_s},
        {"a slot the stock never held", {row(u"蓝"_s, {{1, 1}})}, {}, u"调拨数量大于库存数量！"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // transferCells returns either cells or a refusal text; cells at 0 are left out of the
        // cells.
        const qm::TransferCells r = qm::transferCells(c.entry, stock);
        EXPECT_EQ(r.cells, c.cells);
        EXPECT_EQ(r.refusal, c.refusal);
    }

    struct Plain {
        QString text;
        double quantity;
        QString refusal;
    };
    const Plain plain[] = {
        {u"2.5"_s, 2.5, {}},        {u"5"_s, 5, {}},       // a total of 4.6 counts as 5
        {u"6"_s, 0, u"调拨数量大于库存数量！"_s}, {u""_s, 0, u"请输入调拨数量！"_s},
        {u"abc"_s, 0, u"调拨数量输入错误！"_s},   {u"0"_s, 0, u"调拨数量输入错误！"_s},
        {u"-2"_s, 0, u"调拨数量输入错误！"_s},     {u"1e0"_s, 0, u"调拨数量输入错误！"_s},
        {u"1000000"_s, 0, u"调拨数量输入错误！"_s},
    };
    for (const Plain& p : plain) {
        SCOPED_TRACE(p.text.toStdString());
        // The stock passed is 4.6, so "5" passes and "6" is refused. Exponent notation, a million,
        // and anything not above 0 are input errors, and the quantity stays 0 whenever there is a
        // refusal.
        const qm::PlainTransferQuantity r = qm::plainTransferQuantity(p.text, 4.6);
        EXPECT_EQ(r.quantity, p.quantity);
        EXPECT_EQ(r.refusal, p.refusal);
    }
}

// Two programs move the same goods between two departments in opposite directions at
// once, lines in opposite orders. Every transfer is booked whole or refused whole; the
// stock afterwards is the start plus what was committed, and the log holds one row per
// committed line.
TEST_P(TransferSaveTest, OppositeTransfersAtOnceKeepStockExact)
{
    // Each commit moves 3 pieces (1 + 2) out of its source. At most 200 × 2 = 400 leave any single
    // cell of 1000, whatever the interleaving, so no line can run short. Any refusal would
    // therefore come from the concurrency itself.
    constexpr int kTimes = 200;
    const qint64 a = addItem(u"J01"_s, u"总店"_s, MatrixMode::ColourAndSize, 2000);
    qm::test::addColourRow(*db, a, u"红"_s, {{2, 1000}});
    qm::test::addColourRow(*db, a, u"蓝"_s, {{3, 1000}});
    const qint64 b = addItem(u"J01"_s, u"分店"_s, MatrixMode::ColourAndSize, 2000);
    qm::test::addColourRow(*db, b, u"红"_s, {{2, 1000}});
    qm::test::addColourRow(*db, b, u"蓝"_s, {{3, 1000}});

    struct Program {
        QList<TransferLine> lines;
        std::atomic<int> committed{0};
        std::atomic<int> refused{0};
        QStringList errors;
        QStringList refusals;
    };
    Program there;   // 总店 -> 分店: 1 red, 2 blue
    there.lines = {line(u"总店"_s, u"分店"_s, u"红"_s, 2, 1), line(u"总店"_s, u"分店"_s, u"蓝"_s, 3, 2)};
    Program back;    // 分店 -> 总店: 1 blue, 2 red, the other way round
    back.lines = {line(u"分店"_s, u"总店"_s, u"蓝"_s, 3, 1), line(u"分店"_s, u"总店"_s, u"红"_s, 2, 2)};

    // The latch holds each thread, after it has opened its own connection with openAnother, until
    // both are ready, so the two loops overlap.
    std::latch start(2);
    const auto run = [&](Program* p) {
        try {
            std::unique_ptr<qm::Database> conn = t->openAnother();
            start.arrive_and_wait();
            for (int i = 0; i < kTimes; ++i) {
                const qm::TransferResult r = qm::saveTransfer(*conn, p->lines, {}, u"店员甲"_s);
                if (r.booked) {
                    ++p->committed;
                } else {
                    ++p->refused;
                    // Every refusal is counted, but only the first three texts are kept for the
                    // failure message.
                    if (p->refusals.size() < 3)
                        p->refusals << r.message;
                }
                // A save that returns with its transaction still open counts as an error, whether
                // it booked or refused.
                if (conn->inTransaction())
                    p->errors << u"transaction left open"_s;
            }
        } catch (const std::exception& e) {
            // An exception ends that thread's loop; its text is reported after the joins.
            p->errors << QString::fromUtf8(e.what());
        }
    };
    std::thread one(run, &there);
    std::thread two(run, &back);
    one.join();
    two.join();
    ASSERT_TRUE(there.errors.isEmpty()) << there.errors.join(u'\n').toStdString();
    ASSERT_TRUE(back.errors.isEmpty()) << back.errors.join(u'\n').toStdString();
    // every slot holds enough, and a consistent lock order leaves no deadlock to refuse
    EXPECT_EQ(there.refused + back.refused, 0) << (there.refusals + back.refusals).join(u'\n').toStdString();

    const int t1 = there.committed;
    const int t2 = back.committed;
    // Worked example with t1 = t2 = 200: both totals stay at 2000, red in a is 1000 − 200 + 400 =
    // 1200, and blue in a is 1000 − 400 + 200 = 800.
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, a), 2000 - 3 * t1 + 3 * t2);
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, b), 2000 + 3 * t1 - 3 * t2);
    EXPECT_DOUBLE_EQ(slot(a, u"红"_s, 2), 1000 - t1 + 2 * t2);
    EXPECT_DOUBLE_EQ(slot(a, u"蓝"_s, 3), 1000 - 2 * t1 + t2);
    EXPECT_DOUBLE_EQ(slot(b, u"红"_s, 2), 1000 + t1 - 2 * t2);
    EXPECT_DOUBLE_EQ(slot(b, u"蓝"_s, 3), 1000 + 2 * t1 - t2);
    EXPECT_EQ(count(u"商品调拨"_s), 2 * (t1 + t2));
    // Rows with 所属部门 总店 come only from there, two per commit.
    EXPECT_EQ(count(u"商品调拨"_s, u"[所属部门]='总店'"_s), 2 * t1);
    EXPECT_EQ(count(u"销售库存"_s), 2);
    // Both items existed beforehand, so no item or colour row is added: a red and a blue row each.
    EXPECT_EQ(count(u"尺码汇总"_s), 4);
}

// One instance per engine that testEngines returns, named by engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, TransferSaveTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
