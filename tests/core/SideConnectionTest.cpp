// Reads beside a connection (a large list's count and sums) see what the connection sees:
// the same file (SQLite in WAL mode), the same catalog and schema (PostgreSQL, a schema
// per test through search_path), and what a transaction of the connection wrote.

#include "core/data/Database.h"
#include "tests/support/StockItem.h"
#include "tests/support/TestDatabase.h"

#include <QFuture>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::Engine;

namespace {

class SideConnection : public ::testing::TestWithParam<Engine> {};

TEST_P(SideConnection, ReadsWhatTheConnectionSees)
{
    qm::test::TestDatabase t(GetParam());
    qm::Database& db = t.db();
    const QString sql = u"select count(*),max([服装编码]) from [销售库存] where [服装编码] like ?"_s;
    const auto read = [&](const QFuture<QVariantList>& f) {
        const QVariantList row = f.result();
        return row.size() == 2 ? QString::number(row.at(0).toInt()) + u' ' + row.at(1).toString() : u"?"_s;
    };
    qm::test::StockItem(u"A1"_s).insert(db);
    EXPECT_EQ(read(db.firstRowAside(sql, {u"A%"_s})), u"1 A1"_s);
    if (GetParam() == Engine::Postgres) {
        // a session of its own, not this one
        const QVariant mine = db.scalar(u"select pg_backend_pid()"_s);
        EXPECT_NE(db.firstRowAside(u"select pg_backend_pid()"_s).result().value(0), mine);
    }
    {
        // the second connection cannot see what is not committed: read here, at once
        qm::Transaction tx(db);
        qm::test::StockItem(u"A2"_s).insert(db);
        const QFuture<QVariantList> f = db.firstRowAside(sql, {u"A%"_s});
        ASSERT_TRUE(f.isFinished());
        EXPECT_EQ(read(f), u"2 A2"_s);
    }
    EXPECT_EQ(read(db.firstRowAside(sql, {u"A%"_s})), u"1 A1"_s);

    // a refusal comes back as the future's error
    EXPECT_THROW(db.firstRowAside(u"select count(*) from [没有这张表]"_s).waitForFinished(), qm::DbError);
    EXPECT_EQ(read(db.firstRowAside(sql, {u"A%"_s})), u"1 A1"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, SideConnection, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
