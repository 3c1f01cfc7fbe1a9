#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/data/DbError.h"
#include "core/data/OpenList.h"
#include "core/data/SqlText.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::Engine;

namespace {

class OpenListTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override { t = std::make_unique<qm::test::TestDatabase>(GetParam()); }
    std::unique_ptr<qm::test::TestDatabase> t;
    qm::test::ScopedServices ui;
};

// Every list of the windows opens through one helper: a list already showing rows is
// closed whatever comes; a statement that cannot be made or run is said once and leaves
// the list closed; a table named for the edits replaces the one guessed.
TEST_P(OpenListTest, OpensOrLeavesTheListClosedWithOneMessage)
{
    // the alias keeps the table from being guessed
    const qm::SqlStatement brands{u"select * from [品牌] b where b.[品牌名称]<>?"_s, {u"无"_s}};
    const qm::SqlStatement broken{u"select * from [没有的表]"_s, {}};
    struct Case {
        const char* what;
        std::function<bool(qm::DataSet*)> open;
        bool opens;
        QString updateTable;
    };
    const Case cases[] = {
        {"a sound statement", [&](qm::DataSet* q) { return qm::openList(q, brands); }, true, {}},
        {"a named table", [&](qm::DataSet* q) { return qm::openList(q, brands, {u"品牌"_s, u"品牌名称"_s}); },
         true, u"品牌"_s},
        {"a made statement", [&](qm::DataSet* q) { return qm::openList(q, [&] { return brands; }); }, true, {}},
        {"a failing statement", [&](qm::DataSet* q) { return qm::openList(q, broken); }, false, {}},
        {"a statement that cannot be made",
         [&](qm::DataSet* q) {
             return qm::openList(q, []() -> qm::SqlStatement { throw qm::DbError(u"读不到"_s); });
         },
         false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qm::DataSet query(&t->db());
        query.setSql(u"select * from [品牌]"_s);
        query.open();
        const int shown = int(ui.messages().size());
        EXPECT_EQ(c.open(&query), c.opens);
        EXPECT_EQ(query.isActive(), c.opens);
        EXPECT_EQ(int(ui.messages().size()) - shown, c.opens ? 0 : 1);
        if (c.opens) {
            EXPECT_EQ(query.sql(), brands.text);
            EXPECT_EQ(query.params(), brands.values);
            EXPECT_EQ(query.updateTable(), c.updateTable);
        }
    }
}

// The throwing form is for a step that does more than the list under one guard: nothing
// is said, and the list is closed when the error leaves it.
TEST_P(OpenListTest, ReopenThrowsAndLeavesTheListClosed)
{
    qm::DataSet query(&t->db());
    qm::reopenList(query, {u"select * from [品牌]"_s, {}});
    EXPECT_TRUE(query.isActive());
    EXPECT_THROW(qm::reopenList(query, {u"select * from [没有的表]"_s, {}}), qm::DbError);
    EXPECT_FALSE(query.isActive());
    EXPECT_TRUE(ui.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenListTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
