// Substring searches through the trigram index give exactly the rows of the plain like.

#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/data/DictionaryNames.h"
#include "core/data/SqlText.h"
#include "core/install/SchemaDdl.h"
#include "core/install/SchemaInstall.h"
#include "core/schema/SchemaModel.h"
#include "tests/support/StockItem.h"
#include "tests/support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <tuple>

using namespace Qt::StringLiterals;
using qm::Engine;

namespace {

// Each test gets a fresh test database for the engine in the parameter. db points into it and is
// valid only while t lives.
class TextSearchTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        t = std::make_unique<qm::test::TestDatabase>(GetParam());
        db = &t->db();
    }
    // Inserts a stock row with stock 1 and returns the id that insert gives. The default
    // department is the one expectSameRows filters on, so a row in another department, such as 分店,
    // falls outside every comparison.
    qint64 addItem(const QString& code, const QString& barcode, const QString& dept = u"总店"_s)
    {
        return qm::test::StockItem(code).barcode(barcode).department(dept).stock(1).insert(*db);
    }
    // Runs the condition's where clause with its bound values and collects the ids in id order, so
    // two conditions that select the same rows give equal lists.
    QList<qint64> ids(const qm::SqlCondition& where)
    {
        QList<qint64> out;
        QSqlQuery q = db->select(u"select [ID] from [销售库存]"_s + where.whereClause() + u" order by [ID]"_s,
                                 where.values());
        while (q.next())
            out << q.value(0).toLongLong();
        return out;
    }
    // The rows of the indexed search and of the plain like, side by side.
    void expectSameRows(const QString& column, const QString& text)
    {
        // The column must come from the list of searchable columns; for any other text fromList
        // gives an empty optional, and the assert stops the comparison.
        const auto col = qm::Column::fromList(column, {u"[服装编码]", u"[条形码]"});
        ASSERT_TRUE(col);
        qm::SqlCondition indexed, plain;
        // The indexed condition is handed the table's text index, which is empty when the table
        // has none; the plain one gets none. Both add the same department filter, so only the
        // search part differs between them.
        indexed.andContains(*col, text, db->textIndex(u"销售库存"_s)).andEquals(u"[所属部门]", u"总店"_s);
        plain.andContains(*col, text).andEquals(u"[所属部门]", u"总店"_s);
        EXPECT_EQ(ids(indexed), ids(plain)) << column.toStdString() << " / " << text.toStdString();
    }
    std::unique_ptr<qm::test::TestDatabase> t;
    qm::Database* db = nullptr;
};

TEST_P(TextSearchTest, FindsExactlyTheRowsOfTheLike)
{
    // On SQLite the test database must already have the index on the stock table. On PostgreSQL
    // the same comparisons run whether or not an index exists.
    if (GetParam() == Engine::Sqlite) {
        ASSERT_TRUE(db->textIndex(u"销售库存"_s));
    }
    // The rows mix upper and lower case, accented Latin letters, quote marks, like wildcards,
    // backslashes, characters outside the basic plane, blanks, an empty barcode, and a code
    // repeated in another department.
    addItem(u"ABC123"_s, u"6901234567890"_s);
    addItem(u"abc-服装x"_s, u"ABC"_s);
    addItem(u"ÀBC9"_s, u"àbc"_s);
    addItem(u"Äbc"_s, u"äbc"_s);
    addItem(u"a\"bc"_s, u"50%_off\\x"_s);
    addItem(u"服装编码"_s, u"𠀀𠀁𠀂"_s);
    addItem(u" sp ace "_s, u""_s);
    addItem(u"ABC123"_s, u"other"_s, u"分店"_s);
    addItem(u"X 50% a_b"_s, u"x\\y"_s);

    // Searches shorter than three characters, such as 服 and c1, and searches that match nothing,
    // such as zzz, are included; for each of them the indexed search must still return the same
    // rows as like.
    const QList<std::pair<QString, QString>> cases{
        {u"[服装编码]"_s, u"abc"_s},      {u"[服装编码]"_s, u"ABC"_s},    {u"[服装编码]"_s, u"äbc"_s},
        {u"[服装编码]"_s, u"ÀBC"_s},      {u"[服装编码]"_s, u"a\"bc"_s},  {u"[服装编码]"_s, u"服装"_s},
        {u"[服装编码]"_s, u"服装编"_s},   {u"[服装编码]"_s, u"服"_s},     {u"[服装编码]"_s, u"p a"_s},
        {u"[服装编码]"_s, u"50% a"_s},    {u"[服装编码]"_s, u"a_b"_s},    {u"[服装编码]"_s, u"0% "_s},
        {u"[服装编码]"_s, u"zzz"_s},      {u"[服装编码]"_s, u"c1"_s},     {u"[条形码]"_s, u"12345"_s},
        {u"[条形码]"_s, u"%_o"_s},        {u"[条形码]"_s, u"\\x"_s},      {u"[条形码]"_s, u"f\\x"_s},
        {u"[条形码]"_s, u"𠀀𠀁𠀂"_s},     {u"[条形码]"_s, u"𠀁𠀂"_s},     {u"[条形码]"_s, u"ÀBC"_s},
        {u"[条形码]"_s, u"abc"_s},        {u"[条形码]"_s, u"\"\"\""_s},
    };
    for (const auto& [column, text] : cases)
        expectSameRows(column, text);
}

TEST_P(TextSearchTest, IndexFollowsInsertsChangesAndDeletes)
{
    // The steps change a's code, change another column of b and then delete b. A stale index entry
    // left by any of them would show up as a difference from like.
    const qint64 a = addItem(u"KEEP01"_s, u"BAR01"_s);
    const qint64 b = addItem(u"GONE02"_s, u"BAR02"_s);
    db->exec(u"update [销售库存] set [服装编码]=? where [ID]=?"_s, {u"MOVED1"_s, a});
    db->exec(u"update [销售库存] set [库存总量]=[库存总量]+1 where [ID]=?"_s, {b});
    db->exec(u"delete from [销售库存] where [ID]=?"_s, {b});
    for (const QString& text : {u"KEEP"_s, u"MOVED"_s, u"GONE"_s, u"BAR0"_s})
        expectSameRows(u"[服装编码]"_s, text);
    expectSameRows(u"[条形码]"_s, u"BAR0"_s);
    qm::SqlCondition moved;
    moved.andContains(u"[服装编码]", u"OVE"_s, db->textIndex(u"销售库存"_s));
    // OVE occurs only in MOVED1, so finding a proves the index holds a's new code.
    EXPECT_EQ(ids(moved), QList<qint64>{a});
    // The integrity-check command of the full-text table fails when its content and the table
    // disagree.
    if (GetParam() == Engine::Sqlite) {
        // the index agrees with its table
        EXPECT_NO_THROW(db->exec(u"insert into [销售库存_trigram]([销售库存_trigram]) values ('integrity-check')"_s));
    }
}

TEST_P(TextSearchTest, EachEngineHasItsIndex)
{
    if (GetParam() == Engine::Sqlite) {
        for (const QString& table : {u"销售库存"_s, u"会员资料"_s, u"批发商"_s}) {
            EXPECT_TRUE(db->textIndex(table)) << table.toStdString();
            // Each indexed table must have exactly three triggers named tg_<table>_..., the _ai,
            // _ad and _au ones dropped by the tests below.
            EXPECT_EQ(db->scalar(u"select count(*) from sqlite_master where name like ? and type='trigger'"_s,
                                 {u"tg_"_s + table + u"_%"_s}).toInt(), 3) << table.toStdString();
        }
        return;
    }
    // PostgreSQL: the GIN indexes under the plain ilike, where the catalog has pg_trgm
    if (!db->scalar(u"select 1 from pg_extension where extname='pg_trgm'"_s).isValid())
        GTEST_SKIP() << "pg_trgm is not installed in the test catalog";
    // read from the catalog tables, not pg_indexes: its definitions would be rendered for
    // the indexes of other tests' schemas too, which may be dropped meanwhile
    EXPECT_EQ(db->scalar(u"select count(*) from pg_index i join pg_class c on c.oid=i.indexrelid "
                         "join pg_opclass o on i.indclass::text=o.oid::text "
                         "where c.relnamespace=current_schema()::regnamespace "
                         "and o.opcname='gin_trgm_ops'"_s).toInt(), 4);   // codes, barcodes, cards, wholesalers
    // Running the installer again over indexes that already exist must still return true.
    EXPECT_TRUE(qm::installTrigramIndexes(*db));   // made already: nothing to do
}

TEST_P(TextSearchTest, DatabaseWithoutTheIndexSearchesByLike)
{
    if (GetParam() == Engine::Sqlite) {
        // Dropping the trigram table and its three triggers leaves a database like one made
        // without the index. forgetTextIndexes clears what the connection had recorded, so
        // textIndex then reports none.
        db->execNative(u"DROP TABLE \"销售库存_trigram\""_s);
        for (const char16_t* trigger : {u"tg_销售库存_ai", u"tg_销售库存_ad", u"tg_销售库存_au"})
            db->execNative(u"DROP TRIGGER \""_s + QString::fromUtf16(trigger) + u'"');
        db->forgetTextIndexes();
        EXPECT_FALSE(db->textIndex(u"销售库存"_s));
    }
    const qint64 a = addItem(u"ABC123"_s, u"x"_s);
    qm::SqlCondition where;
    where.andContains(u"[服装编码]", u"bc1"_s, db->textIndex(u"销售库存"_s));
    EXPECT_EQ(ids(where), QList<qint64>{a});
    if (GetParam() == Engine::Sqlite) {
        // given to it later, the index takes the rows already there
        ASSERT_TRUE(qm::installTrigramIndexes(*db));
        ASSERT_TRUE(db->textIndex(u"销售库存"_s));
        qm::SqlCondition again;
        again.andContains(u"[服装编码]", u"bc1"_s, db->textIndex(u"销售库存"_s));
        // After installing, the condition text differs from the plain one while the ids stay the
        // same, so the row inserted before the index is in it.
        EXPECT_NE(again.text(), where.text());
        EXPECT_EQ(ids(again), QList<qint64>{a});
    }
}

// A database made while only the goods searches had their index: the card and wholesaler
// look-alikes scan until the database tool adds the indexes it lacks, and then read them,
// the rows already there included; the goods index stays as it was.
TEST_P(TextSearchTest, ADatabaseMadeBeforeTheCardAndWholesalerIndexesIsGivenThem)
{
    // hasTrigramSupport decides whether the test runs at all; on PostgreSQL without pg_trgm it is
    // skipped.
    if (!qm::hasTrigramSupport(*db))
        GTEST_SKIP() << "pg_trgm is not installed in the test catalog";
    const qint64 item = addItem(u"ABC123"_s, u"x"_s);
    const QList<std::tuple<QString, qm::Column, QString>> boxes{{u"会员资料"_s, u"[卡号]", u"卡号"_s},
                                                                {u"批发商"_s, u"[批发商名称]", u"批发商名称"_s}};
    for (const auto& [table, column, name] : boxes) {
        // Each table gets two rows: a name padded with a blank on both sides, and a neighbouring
        // code. Both go in before the indexes are removed.
        db->exec(u"insert into ["_s + table + u"] (["_s + name + u"]) values (?),(?)"_s, {u" M0017 "_s, u"M0018"_s});
        if (GetParam() == Engine::Sqlite) {
            for (const char16_t* on : {u"_ai", u"_ad", u"_au"})
                db->execNative(u"DROP TRIGGER \"tg_"_s + table + QString::fromUtf16(on) + u'"');
            db->execNative(u"DROP TABLE \""_s + qm::trigramTableName(table) + u'"');
        } else {
            // The index name is built as tg_<table>_<column> and passed through pgIdentifier
            // before quoting.
            db->execNative(u"DROP INDEX \""_s + qm::pgIdentifier(u"tg_"_s + table + u'_' + name) + u'"');
        }
    }
    db->forgetTextIndexes();
    EXPECT_FALSE(qm::hasTrigramIndexes(*db));
    for (const auto& [table, column, name] : boxes) {
        EXPECT_FALSE(db->textIndex(table));
        // Without the index the padded name is still found, and M0018 is not returned with it.
        EXPECT_EQ(qm::namesWithBlanksAround(*db, table, column, u"M0017"_s), QStringList{u" M0017 "_s});
    }

    ASSERT_TRUE(qm::installTrigramIndexes(*db));
    EXPECT_TRUE(qm::hasTrigramIndexes(*db));
    for (const auto& [table, column, name] : boxes) {
        SCOPED_TRACE(table.toStdString());
        if (GetParam() == Engine::Sqlite) {
            ASSERT_TRUE(db->textIndex(table));
            // On SQLite the statement built after installing names the trigram table, so the
            // search reads the new index.
            EXPECT_TRUE(qm::namesWithBlanksAroundStatement(*db, table, column, u"M0017"_s)
                            .text.contains(qm::trigramTableName(table)));
        }
        EXPECT_EQ(qm::namesWithBlanksAround(*db, table, column, u"M0017"_s), QStringList{u" M0017 "_s});
        // M001 is part of both names, but neither name is that text with blanks around it, so the
        // answer is empty.
        EXPECT_EQ(qm::namesWithBlanksAround(*db, table, column, u"M001"_s), QStringList());
    }
    qm::SqlCondition goods;
    goods.andContains(u"[服装编码]", u"bc1"_s, db->textIndex(u"销售库存"_s));
    // The goods index was left in place and still finds the item inserted at the start.
    EXPECT_EQ(ids(goods), QList<qint64>{item});
}

INSTANTIATE_TEST_SUITE_P(Engines, TextSearchTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
