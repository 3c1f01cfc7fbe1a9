/*
 * Checks rewriteSystemSql against a table of statements, each paired with the text it should
 * become under two option sets. Square-bracket names become double-quoted, and a top N becomes a
 * trailing limit N. With both options on, Latin names are also lowercased and like becomes ilike.
 * The cases pin down what must stay untouched: string literals, text after --, and words that only
 * contain a keyword.
 */
#include "core/data/SqlRewriter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One statement in bracket form, with its expected output under each option set; the fields are
// UTF-16 literals, turned into QString with fromUtf16.
struct RewriteCase {
    const char16_t* system;
    const char16_t* sqlite;
    const char16_t* postgres;
};

class SqlRewriterTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(SqlRewriterTest, RewritesForEachEngine)
{
    const RewriteCase& c = GetParam();
    const QString in = QString::fromUtf16(c.system);
    // The options that are all off must give the sqlite column, and the options that are all on
    // must give the postgres column. For example, [ID] becomes "ID" in the first and "id" in the
    // second, while 销售库存 has no Latin letters and is the same in both.
    EXPECT_EQ(qm::rewriteSystemSql(in, {.lowercaseLatinNames = false, .caseInsensitiveLike = false}),
              QString::fromUtf16(c.sqlite));
    EXPECT_EQ(qm::rewriteSystemSql(in, {.lowercaseLatinNames = true, .caseInsensitiveLike = true}),
              QString::fromUtf16(c.postgres));
}

// In the semicolon case, limit goes before the semicolon. In the comment case, top 3 and [x] stay
// as written after --, and the newline ends the comment, so [b] on the next line is rewritten
// again.
INSTANTIATE_TEST_SUITE_P(
    Statements, SqlRewriterTest,
    ::testing::Values(
        RewriteCase{u"select * from [销售库存] where [ID]=0",
                    u"select * from \"销售库存\" where \"ID\"=0",
                    u"select * from \"销售库存\" where \"id\"=0"},
        RewriteCase{u"select top 10 * from [销售管理] order by [合计] desc",
                    u"select * from \"销售管理\" order by \"合计\" desc limit 10",
                    u"select * from \"销售管理\" order by \"合计\" desc limit 10"},
        RewriteCase{u"SELECT DISTINCT TOP 5 [颜色] from [尺码汇总]",
                    u"SELECT DISTINCT \"颜色\" from \"尺码汇总\" limit 5",
                    u"SELECT DISTINCT \"颜色\" from \"尺码汇总\" limit 5"},
        // a top inside a sub-select ends at its closing parenthesis
        RewriteCase{u"select * from [a] where [ID] in (select top 3 [ID] from [b] order by 1) and [x]=1",
                    u"select * from \"a\" where \"ID\" in (select \"ID\" from \"b\" order by 1 limit 3) and \"x\"=1",
                    u"select * from \"a\" where \"id\" in (select \"id\" from \"b\" order by 1 limit 3) and \"x\"=1"},
        RewriteCase{u"select * from [供应商] where [简拼] like '%fzd%' and [备注] not like ?",
                    u"select * from \"供应商\" where \"简拼\" like '%fzd%' and \"备注\" not like ?",
                    u"select * from \"供应商\" where \"简拼\" ilike '%fzd%' and \"备注\" not ilike ?"},
        // string literals are never touched, even when they look like SQL
        RewriteCase{u"select '[ID] top 5 like it''s' as [gdId] from [挂单明细]",
                    u"select '[ID] top 5 like it''s' as \"gdId\" from \"挂单明细\"",
                    u"select '[ID] top 5 like it''s' as \"gdid\" from \"挂单明细\""},
        // words that merely contain a keyword stay as they are
        RewriteCase{u"select [stop], likely, topN from [t]",
                    u"select \"stop\", likely, topN from \"t\"",
                    u"select \"stop\", likely, topN from \"t\""},
        RewriteCase{u"select top 1 * from [单据号];",
                    u"select * from \"单据号\" limit 1;",
                    u"select * from \"单据号\" limit 1;"},
        RewriteCase{u"select [a] from [t] -- top 3 [x]\nwhere [b]=1",
                    u"select \"a\" from \"t\" -- top 3 [x]\nwhere \"b\"=1",
                    u"select \"a\" from \"t\" -- top 3 [x]\nwhere \"b\"=1"}));

} // namespace
