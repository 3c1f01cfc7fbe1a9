/*
 * Tests the SQL text helpers sqlQuote, likeContains, SqlCondition and Column::fromList, first as
 * plain text and then against a real database on each engine. SqlCondition joins its conditions
 * with "and" and puts ? marks in its text, with the bound values kept alongside. toLiteralSql
 * renders the same condition with quoted literals instead. The parameterised test checks that
 * hostile strings, stored and searched through either path, match only themselves.
 */
#include "core/data/SqlText.h"
#include "core/data/Database.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::Engine;

namespace {

TEST(SqlQuote, DoublesQuotesAndKeepsEverythingElse)
{
    EXPECT_EQ(qm::sqlQuote(u"it's"_s), u"'it''s'"_s);
    EXPECT_EQ(qm::sqlQuote(u"' or '1'='1"_s), u"''' or ''1''=''1'"_s);
    EXPECT_EQ(qm::sqlQuote(u"服装--店"_s), u"'服装--店'"_s);
    // likeContains puts a backslash before each backslash, percent sign and underscore, then wraps
    // the result in %. So 50%_a\b becomes %50\%\_a\\b%, which matches those characters literally.
    EXPECT_EQ(qm::likeContains(u"50%_a\\b"_s), u"%50\\%\\_a\\\\b%"_s);
}

TEST(SqlCondition, BuildsTextWithMarksAndCarriesValues)
{
    qm::SqlCondition c;
    // andEquals and andContains each add a ? mark and a value, while andFixed adds text with no
    // value. Three conditions therefore carry two values, and the contains value comes back
    // wrapped in %.
    c.andEquals(u"[所属部门]", u"总店"_s).andContains(u"[服装名称]", u"T恤"_s).andFixed(u"[库存总量]>0");
    EXPECT_EQ(c.text(), u"[所属部门]=? and [服装名称] like ? escape '\\' and [库存总量]>0"_s);
    ASSERT_EQ(c.values().size(), 2);
    EXPECT_EQ(c.values().at(1).toString(), u"%T恤%"_s);
    EXPECT_EQ(c.whereClause(), u" where "_s + c.text());
    // An empty condition gives an empty where clause, so callers can append it unconditionally.
    EXPECT_EQ(qm::SqlCondition().whereClause(), QString());

    qm::SqlCondition quoted;
    quoted.andEquals(u"[姓名]", u"O'Neil ?"_s).andEquals(u"[数量]", 3);
    // The text value is quoted with its quote mark doubled, and the number is written bare. The ?
    // inside the string stays part of the value, not a mark.
    EXPECT_EQ(quoted.toLiteralSql(), u"[姓名]='O''Neil ?' and [数量]=3"_s);
}

TEST(SqlCondition, ColumnsChosenAtRunTimeComeOnlyFromTheList)
{
    EXPECT_TRUE(qm::Column::fromList(u"[品牌]", {u"[品牌]", u"[季节]"}).has_value());
    // Only a column text found in the given list is accepted; a name with SQL appended to it gives
    // an empty optional.
    EXPECT_FALSE(qm::Column::fromList(u"[品牌];drop table [x]", {u"[品牌]", u"[季节]"}).has_value());
}

// Hostile values change nothing but their own value, on both engines.
class HostileInput : public ::testing::TestWithParam<Engine> {};

TEST_P(HostileInput, BoundAndQuotedValuesStayValues)
{
    // Made without the shop's schema; the test creates the one table it needs with native SQL.
    qm::test::TestDatabase t(GetParam(), /*withSchema=*/false);
    qm::Database& db = t.db();
    db.execNative(u"create table \"人员\" (\"id\" integer primary key, \"姓名\" text not null default '')"_s);
    const QStringList hostile{u"' or '1'='1"_s, u"x'; delete from [人员]; --"_s, u"100%"_s,
                              u"a_b"_s, u"服装\\店"_s, u"张三"_s, u"--"_s};
    int id = 0;
    for (const QString& h : hostile)
        db.exec(u"insert into [人员] ([id],[姓名]) values (?,?)"_s, {++id, h});
    // quoted through the helper into the statement text
    db.exec(u"insert into [人员] ([id],[姓名]) values (99,"_s + qm::sqlQuote(hostile.at(1)) + u")"_s);
    EXPECT_EQ(db.scalar(u"select count(*) from [人员]"_s).toInt(), hostile.size() + 1);

    for (const QString& h : hostile) {
        qm::SqlCondition eq;
        eq.andEquals(u"[姓名]", h);
        // The second hostile value was also inserted again as row 99 through sqlQuote, so it must
        // match two rows, and every other value exactly one.
        EXPECT_EQ(db.scalar(u"select count(*) from [人员]"_s + eq.whereClause(), eq.values()).toInt(),
                  h == hostile.at(1) ? 2 : 1)
            << h.toStdString();
        // the same condition travelling as text
        EXPECT_EQ(db.scalar(u"select count(*) from [人员] where "_s + eq.toLiteralSql()).toInt(),
                  h == hostile.at(1) ? 2 : 1);
    }
    // like patterns: % and _ are matched as themselves
    qm::SqlCondition pct;
    pct.andContains(u"[姓名]", u"%"_s);
    // Only "100%" contains a percent sign, only "a_b" an underscore and only "服装\店" a backslash.
    // Each escaped pattern must therefore match exactly one row.
    EXPECT_EQ(db.scalar(u"select count(*) from [人员]"_s + pct.whereClause(), pct.values()).toInt(), 1);
    qm::SqlCondition under;
    under.andContains(u"[姓名]", u"_"_s);
    EXPECT_EQ(db.scalar(u"select count(*) from [人员]"_s + under.whereClause(), under.values()).toInt(), 1);
    qm::SqlCondition slash;
    slash.andContains(u"[姓名]", u"\\"_s);
    EXPECT_EQ(db.scalar(u"select count(*) from [人员]"_s + slash.whereClause(), slash.values()).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, HostileInput, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
