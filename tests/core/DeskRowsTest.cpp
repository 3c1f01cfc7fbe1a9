// A desk's own rows of a work table that rows of every desk on the same login share.

#include "core/data/Database.h"
#include "core/data/DeskRows.h"
#include "tests/support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::Engine;

namespace {

const QString kDeskClerk = u"店员甲"_s;

class DeskRowsTest : public ::testing::TestWithParam<Engine> {
protected:
    qm::DeskRows rows(qm::Database& db, const QString& op = kDeskClerk)
    {
        return qm::DeskRows(db, u"打印表"_s, op);
    }
    void add(qm::Database& db, const QString& code, const QString& op = kDeskClerk)
    {
        rows(db, op).insert(u"[产品货号]"_s, {code});
    }
    // What a desk reads as its own.
    QStringList codes(qm::Database& db, const QString& op = kDeskClerk)
    {
        const qm::SqlStatement mine = rows(db, op).select(u"[产品货号]"_s);
        QSqlQuery q = db.select(mine.text, mine.values);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    QStringList table(qm::Database& db)
    {
        QSqlQuery q = db.select(u"select [产品货号] from [打印表] order by [产品货号]"_s);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

// Two desks on one login and another operator at the first desk: each reads and deletes
// the rows it wrote for its operator, and no other.
TEST_P(DeskRowsTest, EachDeskReadsAndDeletesOnlyTheRowsItWrote)
{
    qm::test::TestDatabase t(GetParam());
    const std::unique_ptr<qm::Database> other = t.openAnother();
    add(t.db(), u"A1"_s);
    add(*other, u"B1"_s);
    add(t.db(), u"A2"_s);
    add(t.db(), u"Y1"_s, u"店员乙"_s);
    t.db().exec(u"insert into [打印表] ([操作员],[产品货号]) values (?,?)"_s, {kDeskClerk, u"L1"_s});   // left
    EXPECT_EQ(codes(t.db()), (QStringList{u"A1"_s, u"A2"_s}));
    EXPECT_EQ(codes(*other), QStringList{u"B1"_s});

    rows(*other).removeAll();
    EXPECT_EQ(codes(*other), QStringList{});
    rows(t.db()).removeAll();
    EXPECT_EQ(codes(t.db()), QStringList{});
    EXPECT_EQ(table(t.db()), (QStringList{u"L1"_s, u"Y1"_s}));
    EXPECT_EQ(codes(t.db(), u"店员乙"_s), QStringList{u"Y1"_s});
}

// A desk sees its own writes inside the transaction that makes them; a rollback, of the
// whole or to a savepoint, gives it back the rows it had. On SQLite the key of a rolled-back
// row goes to the next row written, here another desk's, which must stay that desk's alone.
TEST_P(DeskRowsTest, ARolledBackWriteLeavesTheDeskTheRowsItHadBefore)
{
    qm::test::TestDatabase t(GetParam());
    qm::Database& desk = t.db();
    const std::unique_ptr<qm::Database> other = t.openAnother();
    add(desk, u"A1"_s);
    {
        qm::Transaction tx(desk);
        rows(desk).removeAll();
        add(desk, u"A2"_s);
        EXPECT_EQ(codes(desk), QStringList{u"A2"_s});
    }
    EXPECT_EQ(codes(desk), QStringList{u"A1"_s});
    add(*other, u"B1"_s);
    EXPECT_EQ(codes(desk), QStringList{u"A1"_s});
    EXPECT_EQ(codes(*other), QStringList{u"B1"_s});

    {
        qm::Transaction tx(desk);
        add(desk, u"A3"_s);
        {
            qm::Transaction step(desk, qm::Transaction::Nested::Savepoint);
            rows(desk).removeAll();
            add(desk, u"A4"_s);
        }
        tx.commit();
    }
    EXPECT_EQ(codes(desk), (QStringList{u"A1"_s, u"A3"_s}));
    add(*other, u"B2"_s);
    EXPECT_EQ(codes(desk), (QStringList{u"A1"_s, u"A3"_s}));
    EXPECT_EQ(codes(*other), (QStringList{u"B1"_s, u"B2"_s}));
}

// A desk that closes takes its rows with it, every table and operator, and leaves the rows
// of the desks still open, on the same login or not.
TEST_P(DeskRowsTest, ADeskThatClosesTakesItsRowsWithIt)
{
    qm::test::TestDatabase t(GetParam());
    std::unique_ptr<qm::Database> closing = t.openAnother();
    add(t.db(), u"A1"_s);
    add(*closing, u"B1"_s);
    add(*closing, u"B2"_s, u"店员乙"_s);
    qm::DeskRows(*closing, u"临时兑换"_s, kDeskClerk).insert(u"[商品编号]"_s, {u"BX01"_s});
    closing.reset();
    EXPECT_EQ(table(t.db()), QStringList{u"A1"_s});
    EXPECT_EQ(codes(t.db()), QStringList{u"A1"_s});
    EXPECT_EQ(t.db().scalar(u"select count(*) from [临时兑换]"_s).toLongLong(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, DeskRowsTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
