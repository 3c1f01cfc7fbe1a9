#include "core/base/Clock.h"
#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "tests/support/StockItem.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::Engine;

namespace {

class DatabaseTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        t = std::make_unique<qm::test::TestDatabase>(GetParam());
        db = &t->db();
    }
    qint64 addItem(const QString& code, const QString& name, const QString& dept, double qty,
                   const QString& date = u"2026-12-01"_s)
    {
        return qm::test::StockItem(code)
            .name(name)
            .department(dept)
            .stock(qty)
            .purchased(date)
            .price(99.5)
            .matrixText(u"颜色尺码"_s)
            .insert(*db);
    }
    std::unique_ptr<qm::test::TestDatabase> t;
    qm::Database* db = nullptr;
};

TEST_P(DatabaseTest, RunsTheSystemsStatementsUnchangedOnBothEngines)
{
    const qint64 a = addItem(u"A001"_s, u"男式T恤"_s, u"总店"_s, 5);
    const qint64 b = addItem(u"B002"_s, u"女式Tshirt"_s, u"分店"_s, 0, u"2026-10-01"_s);
    const qint64 c = addItem(u"C003"_s, u"童装外套"_s, u"总店"_s, 12);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    db->exec(u"insert into [尺码汇总] ([编号],[颜色],[尺码1],[尺码2]) values (?,?,?,?)"_s, {a, u"红"_s, 2, 3});
    db->exec(u"insert into [尺码汇总] ([编号],[颜色],[尺码1]) values (?,?,?)"_s, {c, u"蓝"_s, 12});

    // join by comma, group by, order by column number, aliases
    auto q = db->select(u"select [销售库存].[所属部门], sum([库存总量]) as 合计数量, count(*) as 件数 "
                        "from [销售库存] group by [销售库存].[所属部门] order by 2 desc"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"总店"_s);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 17);
    EXPECT_EQ(q.value(2).toInt(), 2);

    EXPECT_EQ(db->scalar(u"select count(*) from [销售库存],[尺码汇总] where [销售库存].[ID]=[尺码汇总].[编号] "
                         "and [尺码汇总].[颜色]='红'"_s).toInt(), 1);
    // in / not in sub-selects, top
    EXPECT_EQ(db->scalar(u"select count(*) from [销售库存] where [ID] not in (select [编号] from [尺码汇总])"_s).toInt(), 1);
    EXPECT_EQ(db->scalar(u"select top 1 [服装编码] from [销售库存] where [ID] in (select [编号] from [尺码汇总]) "
                         "order by [库存总量] desc"_s).toString(), u"C003"_s);
    // like: Chinese, and Latin without regard to case
    EXPECT_EQ(db->scalar(u"select count(*) from [销售库存] where [服装名称] like '%T恤%'"_s).toInt(), 1);
    EXPECT_EQ(db->scalar(u"select count(*) from [销售库存] where [服装名称] like '%tshirt%'"_s).toInt(), 1);
    // relative updates with coalesce: a NULL slot counts as 0
    db->exec(u"update [尺码汇总] set [尺码3]=coalesce([尺码3],0)+? where [编号]=? and [颜色]=?"_s, {4, a, u"红"_s});
    db->exec(u"update [销售库存] set [库存总量]=coalesce([库存总量],0)-? where [ID]=?"_s, {1.5, a});
    EXPECT_DOUBLE_EQ(db->scalar(u"select [尺码3] from [尺码汇总] where [编号]=?"_s, {a}).toDouble(), 4);
    EXPECT_DOUBLE_EQ(db->scalar(u"select [库存总量] from [销售库存] where [ID]=?"_s, {a}).toDouble(), 3.5);
    // booleans written as true/false
    EXPECT_GE(db->scalar(u"select count(*) from [商品资料_界面] where [显示]=true"_s).toInt(), 0);
    // max as alias, the way the old code read new ids
    EXPECT_EQ(db->scalar(u"select max([ID]) as maxID from [销售库存]"_s).toLongLong(), c);
}

TEST_P(DatabaseTest, DateHelpersFollowTheApplicationClock)
{
    qm::Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    addItem(u"OLD"_s, u"旧款"_s, u"总店"_s, 1, u"2026-09-15"_s);
    addItem(u"NEW"_s, u"新款"_s, u"总店"_s, 1, u"2026-12-10"_s);
    const auto& d = db->driver();
    const QString age = d.daysBetween(d.dateLiteral(qm::Clock::today()), u"[进货日期]"_s);
    EXPECT_EQ(db->scalar(u"select [服装编码] from [销售库存] where "_s + age + u">=30"_s).toString(), u"OLD"_s);
    EXPECT_EQ(db->scalar(u"select "_s + age + u" from [销售库存] where [服装编码]='NEW'"_s).toInt(), 4);
    EXPECT_EQ(db->scalar(u"select count(*) from [销售库存] where "_s + d.monthOf(u"[进货日期]"_s) + u"=12 and "_s
                         + d.dayOf(u"[进货日期]"_s) + u"=10"_s).toInt(), 1);
    EXPECT_EQ(db->scalar(u"select count(*) from [销售库存] where [进货日期]>=? and [进货日期]<=?"_s,
                         {QDate(2026, 12, 1), u"2026-12-31"_s}).toInt(), 1);
    qm::Clock::clearTestNow();
}

TEST_P(DatabaseTest, TransactionGuardRollsBackUnlessCommitted)
{
    {
        qm::Transaction tx(*db);
        addItem(u"X1"_s, u"甲"_s, u"总店"_s, 1);
        // a nested savepoint that fails undoes only its own work
        try {
            qm::Transaction inner(*db, qm::Transaction::Nested::Savepoint);
            addItem(u"X2"_s, u"乙"_s, u"总店"_s, 1);
            db->exec(u"insert into [没有这张表] values (1)"_s);
            inner.commit();
        } catch (const qm::DbError&) {
        }
        tx.commit();
    }
    {
        qm::Transaction tx(*db);
        addItem(u"X3"_s, u"丙"_s, u"总店"_s, 1);
        // no commit: leaving the scope rolls back
    }
    {
        // a joined guard that ends without commit takes the whole document with it, even
        // when its error is swallowed on the way up
        qm::Transaction tx(*db);
        addItem(u"X4"_s, u"丁"_s, u"总店"_s, 1);
        {
            qm::Transaction step(*db);
            addItem(u"X5"_s, u"戊"_s, u"总店"_s, 1);
        }
        EXPECT_THROW(tx.commit(), qm::DbError);
    }
    auto q = db->select(u"select [服装编码] from [销售库存] order by [ID]"_s);
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    EXPECT_EQ(codes, QStringList{u"X1"_s});
    EXPECT_FALSE(db->inTransaction());
    // and the next document starts clean
    {
        qm::Transaction tx(*db);
        addItem(u"X6"_s, u"己"_s, u"总店"_s, 1);
        tx.commit();
    }
    EXPECT_EQ(db->scalar(u"select count(*) from [销售库存]"_s).toInt(), 2);
}

// A COMMIT the engine refuses (here a deferred constraint) leaves nothing of the document
// and no transaction open: the next document on the same connection begins and commits.
TEST_P(DatabaseTest, ARefusedCommitRollsBackAndTheConnectionGoesOn)
{
    db->execNative(u"create table qm_parent (id integer primary key)"_s);
    db->execNative(u"create table qm_child (parent integer references qm_parent (id) "
                   "deferrable initially deferred)"_s);
    if (GetParam() == Engine::Sqlite)
        db->execNative(u"PRAGMA foreign_keys=ON"_s);
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "with a joined guard inside" : "one guard");
        qm::Transaction tx(*db);
        addItem(u"Y1"_s, u"甲"_s, u"总店"_s, 1);
        if (nested) {
            qm::Transaction step(*db);
            db->exec(u"insert into qm_child (parent) values (7)"_s);
            step.commit();
        } else {
            db->exec(u"insert into qm_child (parent) values (7)"_s);
        }
        EXPECT_THROW(tx.commit(), qm::DbError);
        EXPECT_FALSE(db->inTransaction());
    }
    EXPECT_EQ(db->scalar(u"select count(*) from [销售库存]"_s).toInt(), 0);
    EXPECT_EQ(db->scalar(u"select count(*) from qm_child"_s).toInt(), 0);
    {
        qm::Transaction tx(*db);
        addItem(u"Y2"_s, u"乙"_s, u"总店"_s, 1);
        tx.commit();
    }
    // another connection sees it: it was really committed, not left in an open transaction
    EXPECT_EQ(t->openAnother()->scalar(u"select count(*) from [销售库存]"_s).toInt(), 1);
}

TEST_P(DatabaseTest, TwoConnectionsBookingOneItemLoseNothing)
{
    const qint64 id = addItem(u"C1"_s, u"衬衫"_s, u"总店"_s, 100);
    auto other = t->openAnother();
    for (int i = 0; i < 20; ++i) {
        qm::Database& which = (i % 2) ? *db : *other;
        qm::Transaction tx(which);
        which.exec(u"update [销售库存] set [库存总量]=coalesce([库存总量],0)-? where [ID]=?"_s, {1, id});
        tx.commit();
    }
    EXPECT_DOUBLE_EQ(db->scalar(u"select [库存总量] from [销售库存] where [ID]=?"_s, {id}).toDouble(), 80);
}

TEST_P(DatabaseTest, DataSetEditsRowsThroughTheirKey)
{
    qm::DataSet ds(db);
    ds.setSql(u"select * from [品牌] order by [品牌名称]"_s);
    ds.open();
    EXPECT_EQ(ds.updateTable(), u"品牌"_s);
    const int before = ds.recordCount();
    ds.append();
    ds.setFieldValue(u"品牌名称"_s, u"岚禾"_s);
    ds.post();
    EXPECT_EQ(ds.recordCount(), before + 1);
    // defaults come back with the posted row: empty text is '' and never null
    EXPECT_EQ(ds.fieldByName(u"代码"_s).asString(), QString());
    ds.edit();
    ds.setFieldValue(u"代码"_s, u"LH"_s);
    ds.post();
    ds.append();
    ds.setFieldValue(u"品牌名称"_s, u"不要的"_s);
    ds.cancel();
    ds.requery();
    ASSERT_TRUE(ds.locate(u"品牌名称"_s, u"岚禾"_s));
    EXPECT_EQ(ds.fieldByName(u"代码"_s).asString(), u"LH"_s);
    EXPECT_EQ(ds.recordCount(), before + 1);
    ds.remove();
    EXPECT_EQ(db->scalar(u"select count(*) from [品牌]"_s).toInt(), before);
}

// An edit saved onto a row another desk deleted since the list was read stores nothing and
// is refused, however it is posted; the list is read again (without the row, with what
// the other desk added) and nothing stays pending. Both engines count a row an update
// found, even when its values stay as they were: such a save is no refusal. A delete of a
// row already gone leaves the list quietly.
TEST_P(DatabaseTest, DataSetRefusesAnEditOfARowAnotherDeskDeleted)
{
    const auto brand = [&](const QString& name, const QString& code) {
        db->exec(u"insert into [品牌] ([品牌名称],[代码]) values (?,?)"_s, {name, code});
    };
    const auto listed = [](qm::DataSet& ds) {
        QStringList names;
        for (int r = 0; r < ds.recordCount(); ++r)
            names << ds.value(r, ds.fieldIndex(u"品牌名称"_s)).toString();
        return names;
    };
    const std::unique_ptr<qm::Database> otherDesk = t->openAnother();
    const struct {
        const char* how;
        std::function<void(qm::DataSet&)> change;   // the pending edit
        std::function<void(qm::DataSet&)> save;
    } cases[] = {
        {"post", [](qm::DataSet& ds) { ds.setFieldValue(u"代码"_s, u"X"_s); }, [](qm::DataSet& ds) { ds.post(); }},
        {"row left", [](qm::DataSet& ds) { ds.setFieldValue(u"代码"_s, u"X"_s); }, [](qm::DataSet& ds) { ds.next(); }},
        {"value as it was", [](qm::DataSet& ds) { ds.setFieldValue(u"代码"_s, u"B"_s); },
         [](qm::DataSet& ds) { ds.post(); }},
        {"nothing changed", [](qm::DataSet& ds) { ds.edit(); }, [](qm::DataSet& ds) { ds.post(); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        db->exec(u"delete from [品牌]"_s);
        brand(u"甲"_s, u"A"_s);
        brand(u"乙"_s, u"B"_s);
        brand(u"丙"_s, u"C"_s);
        qm::DataSet ds(db);
        ds.open({u"select * from [品牌] order by [品牌名称]"_s, {}});
        ASSERT_TRUE(ds.locate(u"品牌名称"_s, u"乙"_s));
        c.change(ds);
        const QString added = u"丁"_s + QString::number(++n);
        otherDesk->exec(u"delete from [品牌] where [品牌名称]='乙'"_s);
        otherDesk->exec(u"insert into [品牌] ([品牌名称],[代码]) values (?,'D')"_s, {added});
        try {
            c.save(ds);
            ADD_FAILURE() << "saved";
        } catch (const qm::DbError& e) {
            EXPECT_EQ(e.message(), u"没有找到要修改的记录，它可能已被删除！"_s);
            EXPECT_FALSE(e.isEngineText());
        }
        EXPECT_EQ(ds.state(), qm::DataSet::State::Browse);
        QStringList expected{u"甲"_s, u"丙"_s, added};
        expected.sort();
        EXPECT_EQ(listed(ds), expected);
        EXPECT_GE(ds.recNo(), 0);
        EXPECT_EQ(db->scalar(u"select count(*) from [品牌]"_s).toInt(), 3);
        EXPECT_EQ(db->scalar(u"select count(*) from [品牌] where [代码]='X'"_s).toInt(), 0);

        // a row that is there, saved with the values it has
        ASSERT_TRUE(ds.locate(u"品牌名称"_s, u"甲"_s));
        ds.setFieldValue(u"代码"_s, u"A"_s);
        EXPECT_NO_THROW(ds.post());
        EXPECT_EQ(ds.state(), qm::DataSet::State::Browse);
        EXPECT_EQ(listed(ds), expected);

        // deleted twice: the list lets it go and nothing is refused
        ASSERT_TRUE(ds.locate(u"品牌名称"_s, u"丙"_s));
        otherDesk->exec(u"delete from [品牌] where [品牌名称]='丙'"_s);
        EXPECT_NO_THROW(ds.remove());
        expected.removeOne(u"丙"_s);
        EXPECT_EQ(listed(ds), expected);
    }
}

TEST_P(DatabaseTest, DataSetNavigatesSortsAndRefusesNulls)
{
    addItem(u"B"_s, u"乙"_s, u"总店"_s, 2);
    addItem(u"A"_s, u"甲"_s, u"总店"_s, 10);
    addItem(u"C"_s, u"丙"_s, u"总店"_s, 1);
    qm::DataSet ds(db);
    ds.setSql(u"select [ID],[服装编码],[库存总量],[进货日期],[销售价格],[库存上限] from [销售库存] where [所属部门]=?"_s,
              {u"总店"_s});
    ds.open();
    ASSERT_EQ(ds.recordCount(), 3);
    QStringList seen;
    for (ds.first(); !ds.eof(); ds.next())
        seen << ds.fieldByName(u"服装编码"_s).asString();
    EXPECT_EQ(seen, (QStringList{u"B"_s, u"A"_s, u"C"_s}));
    ds.sortBy(u"库存总量"_s, Qt::DescendingOrder);   // numerically, not as text
    ds.first();
    EXPECT_EQ(ds.fieldByName(u"服装编码"_s).asString(), u"A"_s);
    EXPECT_EQ(ds.fieldByName(u"进货日期"_s).asDate(), QDate(2026, 12, 1));
    EXPECT_EQ(ds.fieldByName(u"销售价格"_s).asMoney().toString(), u"99.5"_s);
    EXPECT_EQ(ds.fieldByName(u"id"_s).name(), u"ID"_s);   // spelling of the table, whatever the engine
    // money sorts as a number on both engines (10 after 9.5, not before it as text would)
    db->exec(u"update [销售库存] set [销售价格]=10 where [服装编码]='B'"_s);
    db->exec(u"update [销售库存] set [销售价格]=9.5 where [服装编码]='C'"_s);
    ds.requery();
    ds.sortBy(u"销售价格"_s, Qt::AscendingOrder);
    ds.first();
    EXPECT_EQ(ds.fieldByName(u"服装编码"_s).asString(), u"C"_s);
    ds.next();
    EXPECT_EQ(ds.fieldByName(u"服装编码"_s).asString(), u"B"_s);
    db->exec(u"update [销售库存] set [库存上限]=null"_s);
    ds.requery();
    EXPECT_TRUE(ds.fieldByName(u"库存上限"_s).isNull());
    EXPECT_THROW(ds.fieldByName(u"库存上限"_s).asFloat(), qm::DbError);
    EXPECT_THROW(ds.fieldByName(u"没有这个字段"_s), qm::DbError);
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
