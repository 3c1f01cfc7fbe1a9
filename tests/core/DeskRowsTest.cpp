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
    // Every row of a table, of any desk, by one column.
    QStringList table(qm::Database& db, const QString& name = u"打印表"_s, const QString& column = u"产品货号"_s)
    {
        QSqlQuery q = db.select(u"select ["_s + column + u"] from ["_s + name + u"] order by ["_s + column + u']');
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

// A desk that closes takes its rows with it, of every table and operator, and leaves the
// rows of the desks still open, on the same login or not. Many operators at the closing
// desk, as a long-running till sees them: the desk must let go of every table it wrote.
TEST_P(DeskRowsTest, ADeskThatClosesTakesItsRowsWithIt)
{
    qm::test::TestDatabase t(GetParam());
    std::unique_ptr<qm::Database> closing = t.openAnother();
    const struct {
        QString table;
        QString column;
    } tables[] = {{u"尺码录入"_s, u"颜色"_s},
                  {u"尺码录入详细"_s, u"颜色"_s},
                  {u"打印表"_s, u"产品货号"_s},
                  {u"临时兑换"_s, u"商品编号"_s}};
    QStringList operators{kDeskClerk};
    for (int i = 1; i < 16; ++i)
        operators << u"店员%1"_s.arg(i);
    for (const auto& w : tables) {
        qm::DeskRows(t.db(), w.table, kDeskClerk).insert(u"["_s + w.column + u']', {u"A1"_s});
        for (const QString& op : operators)
            qm::DeskRows(*closing, w.table, op).insert(u"["_s + w.column + u']', {u"B-"_s + op});
    }
    // the label rows, which name no operator
    qm::DeskRows(t.db(), u"销售单"_s).insert(u"[产品编码]"_s, {u"A1"_s});
    qm::DeskRows(*closing, u"销售单"_s).insert(u"[产品编码]"_s, {u"B1"_s});

    closing.reset();
    for (const auto& w : tables)
        EXPECT_EQ(table(t.db(), w.table, w.column), QStringList{u"A1"_s}) << w.table.toStdString();
    EXPECT_EQ(table(t.db(), u"销售单"_s, u"产品编码"_s), QStringList{u"A1"_s});
    EXPECT_EQ(codes(t.db()), QStringList{u"A1"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, DeskRowsTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
