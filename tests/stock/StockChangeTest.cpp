/*
 * Tests saveStockChange, the stock-change quantity parser and the query builders for the change
 * log and the transfer log, once per test engine. The fixture fixes the clock and adds the size
 * set 男装 with S, M and L. It also adds a matrix jacket with a total of 10 in two colour rows and a
 * plain item without a matrix, and request() builds a change for either one. A save must book
 * every cell on the total and on its slot and write one log row per cell, while any refusal
 * returns a message and writes nothing. The query tests insert log rows directly and count what
 * the built statements select, with hostile and wildcard text taken as plain values.
 */
#include "core/base/Clock.h"
#include "core/data/Database.h"
#include "stock/StockChange.h"
#include "stock/TransferQuery.h"
#include "tests/stock/StockSamples.h"
#include "tests/support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::Engine;
using qm::MatrixMode;
using qm::StockChangeRequest;

namespace {

class StockChangeTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        // The clock is set before any row is written, so logged change times are predictable.
        // TearDown clears it so later tests see the real clock.
        qm::Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        t = std::make_unique<qm::test::TestDatabase>(GetParam());
        db = &t->db();
        qm::test::addSizeSet(*db, u"男装"_s, {u"S"_s, u"M"_s, u"L"_s});
        jacket = qm::test::addStockItem(*db, u"J01"_s, MatrixMode::ColourAndSize, u"男装"_s, 10);
        // Red holds 3 in S and 2 in M, and blue holds 5 in S. That is 3 + 2 + 5 = 10, matching the
        // jacket's total.
        qm::test::addColourRow(*db, jacket, u"红"_s, {{1, 3}, {2, 2}});
        qm::test::addColourRow(*db, jacket, u"蓝"_s, {{1, 5}});
        plain = qm::test::addStockItem(*db, u"P01"_s, MatrixMode::NoMatrix, u"不需要"_s, 1);
        // Gives the plain item its own colour, size and maker, which its log rows must copy
        // because it has no cells.
        db->exec(u"update [销售库存] set [颜色名]='混色',[尺码名]='均码',[厂家]='华南' where [ID]=?"_s, {plain});
    }
    void TearDown() override { qm::Clock::clearTestNow(); }

    StockChangeRequest request(qint64 id, const QString& direction, double q,
                               QList<qm::StockChangeCell> cells = {})
    {
        StockChangeRequest r;
        r.stockItemId = id;
        // Only kStockOut gets the type 报损; any other direction, an invalid one included, gets 盘盈.
        r.changeType = direction == qm::kStockOut ? u"报损"_s : u"盘盈"_s;
        r.direction = direction;
        r.quantity = q;
        r.note = u"季末"_s;
        r.operatorName = u"店员甲"_s;
        r.cells = std::move(cells);
        return r;
    }
    // The condition is pasted into the SQL text, so callers pass only literal SQL here.
    int logRows(const QString& where = u"1=1"_s)
    {
        return db->scalar(u"select count(*) from [库存变动] where "_s + where).toInt();
    }
    double slot(qint64 id, const QString& colour, int s)
    {
        // An empty slot reads as 0 here, unlike qm::test::slotValue, which keeps NULL apart from
        // 0.
        return qm::test::slotValue(*db, id, colour, s).value_or(0);
    }

    std::unique_ptr<qm::test::TestDatabase> t;
    qm::Database* db = nullptr;
    qint64 jacket = 0;
    qint64 plain = 0;
};

TEST_P(StockChangeTest, OutAndInBookEveryCellAndLogIt)
{
    // two colours x two sizes: four log rows, four slot changes, four changes of the total
    const QList<qm::StockChangeCell> four{
        {u"红"_s, u"S"_s, 1}, {u"红"_s, u"M"_s, 2}, {u"蓝"_s, u"S"_s, 1}, {u"蓝"_s, u"M"_s, 2}};
    // Each cell books 2, so the total is 10 + 4 × 2 = 18. Red S is 3 + 2 = 5, red M is 2 + 2 = 4
    // and blue S is 5 + 2 = 7.
    qm::StockChangeResult r = qm::saveStockChange(*db, request(jacket, qm::kStockIn, 2, four));
    ASSERT_TRUE(r.booked) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, jacket), 18);
    EXPECT_DOUBLE_EQ(slot(jacket, u"红"_s, 1), 5);
    EXPECT_DOUBLE_EQ(slot(jacket, u"红"_s, 2), 4);
    EXPECT_DOUBLE_EQ(slot(jacket, u"蓝"_s, 1), 7);
    EXPECT_DOUBLE_EQ(slot(jacket, u"蓝"_s, 2), 2);   // an empty slot takes an incoming change
    EXPECT_EQ(logRows(), 4);

    // Rows are read in qm_key order, so the first one is the log row of the first cell, red S.
    QSqlQuery q = db->select(u"select [服装编码],[服装名称],[所属部门],[ID],[变动数量],[服装尺码],[服装颜色],"
                             "[备注],[变动时间],[操作员],[变动类型],[出入库] from [库存变动] order by [qm_key]"_s);
    ASSERT_TRUE(q.next());
    QStringList first;
    for (int i = 0; i < 12; ++i)
        first << q.value(i).toString();
    // The first log row carries the item's code, name, department and id, the quantity 2, and the
    // cell's size and colour. It also carries the request's note, operator, type and direction,
    // and the day of the test clock.
    EXPECT_EQ(first, (QStringList{u"J01"_s, u"样品"_s, u"总店"_s, QString::number(jacket), u"2"_s, u"S"_s,
                                  u"红"_s, u"季末"_s, u"2026-12-14"_s, u"店员甲"_s, u"盘盈"_s, u"入库"_s}));

    // Out 4 from blue S: the slot goes 7 - 4 = 3 and the total 18 - 4 = 14. Only this request
    // logged an out row.
    r = qm::saveStockChange(*db, request(jacket, qm::kStockOut, 4, {{u"蓝"_s, u"S"_s, 1}}));
    ASSERT_TRUE(r.booked) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, jacket), 14);
    EXPECT_DOUBLE_EQ(slot(jacket, u"蓝"_s, 1), 3);
    EXPECT_EQ(logRows(u"[出入库]='出库'"_s), 1);

    // goods without a matrix log their own colour and size and may go below 0
    r = qm::saveStockChange(*db, request(plain, qm::kStockOut, 3));
    ASSERT_TRUE(r.booked) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, plain), -2);
    r = qm::saveStockChange(*db, request(plain, qm::kStockIn, 0.5));
    ASSERT_TRUE(r.booked) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, plain), -1.5);
    EXPECT_EQ(logRows(u"[ID]="_s + QString::number(plain) + u" and [服装颜色]='混色' and [服装尺码]='均码' "
                                                            "and [厂家]='华南'"_s),
              2);
    // No colour-row table rows are made for an item without a matrix.
    EXPECT_EQ(db->scalar(u"select count(*) from [尺码汇总] where [编号]=?"_s, {plain}).toInt(), 0);
}

TEST_P(StockChangeTest, RefusalsWriteNothing)
{
    // Each case must be refused with exactly this message.
    struct Case {
        const char* what;
        StockChangeRequest request;
        QString message;
    };
    // The type keeps what request() set for an out, and only the direction is made into neither
    // kStockOut nor kStockIn.
    StockChangeRequest oddType = request(jacket, qm::kStockOut, 1, {{u"红"_s, u"S"_s, 1}});
    oddType.direction = u"调整"_s;
    // Out 3 from blue S (5) passes, but red M (2) fails, so the blue cell must not be booked
    // either. An empty slot counts as 0 for an out. A colour the item lacks is refused even for an
    // in, and a matrix item with no cell is refused.
    const Case cases[] = {
        {"quantity 0", request(jacket, qm::kStockIn, 0, {{u"红"_s, u"S"_s, 1}}), u"变动数量输入错误！"_s},
        {"quantity below 0", request(plain, qm::kStockOut, -2), u"变动数量输入错误！"_s},
        {"a direction that is neither", oddType, qm::stockChangeDirectionErrorMessage()},
        {"out above the slot", request(jacket, qm::kStockOut, 3, {{u"蓝"_s, u"S"_s, 1}, {u"红"_s, u"M"_s, 2}}),
         u"红 M 库存不足！"_s},
        {"out of an empty slot", request(jacket, qm::kStockOut, 1, {{u"蓝"_s, u"L"_s, 3}}), u"蓝 L 库存不足！"_s},
        {"in to a colour the item lacks", request(jacket, qm::kStockIn, 1, {{u"红"_s, u"S"_s, 1}, {u"黑"_s, u"S"_s, 1}}),
         u"库存商品没有颜色“黑”，库存未作变动！"_s},
        {"no cell", request(jacket, qm::kStockIn, 1), u"请选择颜色和尺码！"_s},
        {"an item that is gone", request(4711, qm::kStockIn, 1), u"没有找到要变动的库存商品，库存未作变动！"_s},
    };
    // After every case the fixture's totals and slots must be unchanged, with no log row written
    // and no transaction left open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qm::StockChangeResult r = qm::saveStockChange(*db, c.request);
        EXPECT_FALSE(r.booked);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(logRows(), 0);
        EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, jacket), 10);
        EXPECT_DOUBLE_EQ(slot(jacket, u"红"_s, 1), 3);
        EXPECT_DOUBLE_EQ(slot(jacket, u"红"_s, 2), 2);
        EXPECT_DOUBLE_EQ(slot(jacket, u"蓝"_s, 1), 5);
        EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, plain), 1);
        EXPECT_FALSE(db->inTransaction());
    }
    // Surrounding spaces are trimmed, and 999999 is the largest value shown to be accepted.
    EXPECT_EQ(qm::stockChangeQuantity(u" 2.5 "_s), 2.5);
    EXPECT_EQ(qm::stockChangeQuantity(u"999999"_s), 999999);
    // 1e308 twice made the stock inf on SQLite for good
    for (const QString& text : {u""_s, u"abc"_s, u"0"_s, u"-1"_s, u"1e999"_s, u"1e308"_s, u"1e3"_s, u"1000000"_s})
        EXPECT_EQ(qm::stockChangeQuantity(text), std::nullopt) << text.toStdString();
}

// Log rows on three days of one type and direction and of another, with a hostile type.
TEST_P(StockChangeTest, TheQueryDialogsConditionsSelectWhatTheySay)
{
    // Looks like an extra condition, but it must match only the one row logged with exactly this
    // type.
    const QString hostile = u"x' or '1'='1"_s;
    const auto log = [&](const QString& type, const QString& dir, const QString& day) {
        db->exec(u"insert into [库存变动] ([服装编码],[变动类型],[出入库],[变动时间],[变动数量]) values (?,?,?,?,1)"_s,
                 {u"J01"_s, type, dir, day});
    };
    log(u"报损"_s, u"出库"_s, u"2026-12-01"_s);
    log(u"报损"_s, u"出库"_s, u"2026-12-05"_s);
    log(u"盘盈"_s, u"入库"_s, u"2026-12-05"_s);
    log(hostile, u"入库"_s, u"2026-12-10"_s);
    log(u"报损"_s, u"出库"_s, u"2026-12-11"_s);
    // Runs a built statement with its bound values and counts the rows it returns.
    const auto rows = [&](const qm::SqlStatement& s) {
        QSqlQuery q = db->select(s.text, s.values);
        int n = 0;
        while (q.next())
            ++n;
        return n;
    };
    // The range holds the first four logged days, both end days included, but not the last one.
    const QDate from(2026, 12, 1), to(2026, 12, 10);
    struct Case {
        QString type;
        QString direction;
        int rows;
    };
    // Worked examples: 报损 in range matches the first two rows. Surrounding spaces are trimmed, and
    // a blank direction adds no condition. 入库 matches the 盘盈 row and the hostile row, which falls
    // on the end day. No condition returns all four rows in range. The hostile text, "报损' --" and
    // "%" match only literally.
    const Case cases[] = {
        {u"报损"_s, {}, 2},     {u" 报损 "_s, u"  "_s, 2}, {{}, u"入库"_s, 2},
        {{}, {}, 4},            {hostile, {}, 1},          {u"报损' --"_s, {}, 0},
        {u"%"_s, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString() + "/" + c.direction.toStdString());
        const qm::StockChangeQuery q = qm::stockChangeQuery(c.type, c.direction, from, to);
        // One condition, or none, is never refused.
        EXPECT_TRUE(q.refusal.isEmpty());
        EXPECT_EQ(rows(q.statement), c.rows);
    }
    // A type and a direction together are refused, and the statement is left empty so there is
    // nothing to run.
    const qm::StockChangeQuery both = qm::stockChangeQuery(u"报损"_s, u"出库"_s, from, to);
    EXPECT_EQ(both.refusal, u"变动类型和出入库只能选择一个！"_s);
    EXPECT_TRUE(both.statement.isEmpty());
}

// Transfer log rows to query, with look-alike goods codes and a hostile one.
TEST_P(StockChangeTest, TheTransferQueryMatchesExactlyOrAnywhere)
{
    // Contains "A1", so a match anywhere finds it while an exact match on A1 must not.
    const QString hostile = u"A1' or '1'='1"_s;
    // Every transfer goes out from 总店 in 红; only the code, destination, quantity, amount and day
    // differ between rows.
    const auto log = [&](const QString& code, const QString& to, double q, double amount, const QString& day) {
        db->exec(u"insert into [商品调拨] ([服装编码],[调拨部门],[所属部门],[调拨数量],[调拨金额],[调拨时间],"
                 "[服装颜色]) values (?,?,'总店',?,?,?,'红')"_s,
                 {code, to, q, amount, day});
    };
    log(u"A1"_s, u"分店"_s, 2, 399, u"2026-12-01"_s);
    log(u"XA10"_s, u"分店"_s, 1, 12.5, u"2026-12-10"_s);
    log(u"B2"_s, u"三店"_s, 2, 40, u"2026-12-11"_s);
    log(hostile, u"分店"_s, 3, 60, u"2026-12-05"_s);
    log(u"A_1%"_s, u"分店"_s, 3, 60, u"2026-12-05"_s);
    // Builds the query, checks it was not refused, runs it and sorts the codes, so expectations do
    // not depend on row order.
    const auto codes = [&](const qm::TransferQueryInput& in) {
        const qm::TransferQuery q = qm::transferQuery(in);
        EXPECT_TRUE(q.refusal.isEmpty());
        QSqlQuery rows = db->select(q.statement.text, q.statement.values);
        QStringList out;
        while (rows.next())
            out << rows.value(u"服装编码"_s).toString();
        out.sort();
        return out;
    };
    qm::TransferQueryInput in;
    EXPECT_EQ(codes(in).size(), 5);   // no condition: every transfer
    in.goodsCode = u"A1"_s;
    EXPECT_EQ(codes(in), QStringList{u"A1"_s});
    in.fuzzy = true;
    // Anywhere finds the codes containing A1: A1, the hostile code and XA10. It does not find
    // A_1%, which holds no "A1".
    EXPECT_EQ(codes(in), (QStringList{u"A1"_s, hostile, u"XA10"_s}));
    in.goodsCode = u"a1"_s;   // anywhere also ignores case
    EXPECT_EQ(codes(in).size(), 3);
    in.goodsCode = u"_1%"_s;  // wildcards are the characters they are
    // As wildcards, "_1%" would also match A1, XA10 and the hostile code; taken literally, only
    // A_1% contains it.
    EXPECT_EQ(codes(in), QStringList{u"A_1%"_s});
    in.fuzzy = false;
    in.goodsCode = hostile;
    EXPECT_EQ(codes(in), QStringList{hostile});

    qm::TransferQueryInput dated;
    dated.byDate = true;
    dated.from = QDate(2026, 12, 1);
    dated.to = QDate(2026, 12, 10);
    // B2, logged the day after the range ends, is the only transfer left out.
    EXPECT_EQ(codes(dated), (QStringList{u"A1"_s, hostile, u"A_1%"_s, u"XA10"_s}));   // both end days
    dated.toDepartment = u"分"_s;
    // An exact match on the department: 分 is not 分店.
    EXPECT_TRUE(codes(dated).isEmpty());
    dated.fuzzy = true;
    // The fuzzy flag also governs the department, so 分 now matches all four 分店 transfers in range.
    EXPECT_EQ(codes(dated).size(), 4);
    dated.quantity = u"3"_s;
    // The quantity is matched as a number: only the two transfers of 3.
    EXPECT_EQ(codes(dated), (QStringList{hostile, u"A_1%"_s}));
    dated.quantity.clear();
    dated.amount = u"12.5"_s;
    EXPECT_EQ(codes(dated), QStringList{u"XA10"_s});

    // a number box that holds no number (an exponent is none), or one beyond what such a
    // box takes, opens nothing
    struct Bad {
        QString quantity, amount;
        QString refusal;
    };
    // The quantity is checked before the amount, which is why the second line, with both bad,
    // names the quantity. The ranges are 999999 for a quantity and 99999999.99 for an amount, and
    // a negative amount is held to the same size.
    const Bad bads[] = {
        {{}, u"1 or 1=1"_s, u"调拨金额输入错误！"_s},
        {u"x"_s, u"1 or 1=1"_s, u"调拨数量输入错误！"_s},
        {u"3e0"_s, {}, u"调拨数量输入错误！"_s},
        {{}, u"1e2"_s, u"调拨金额输入错误！"_s},
        {u"1000000"_s, {}, u"调拨数量超出允许的范围，大小不能超过 999999！"_s},
        {{}, u"-100000000"_s, u"调拨金额超出允许的范围，大小不能超过 99999999.99！"_s},
    };
    // Every refused input must come back with its message and no statement at all.
    for (const Bad& b : bads) {
        qm::TransferQueryInput bad;
        bad.quantity = b.quantity;
        bad.amount = b.amount;
        const qm::TransferQuery q = qm::transferQuery(bad);
        EXPECT_EQ(q.refusal, b.refusal) << b.quantity.toStdString() << " / " << b.amount.toStdString();
        EXPECT_TRUE(q.statement.isEmpty());
    }
}

// Runs every test above once for each engine testEngines returns.
INSTANTIATE_TEST_SUITE_P(Engines, StockChangeTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
