// The network edition's connection broken under the program (a server restart, a killed
// session): the session is ended from a second connection, the server itself keeps running.
#include "core/data/Database.h"
#include "tests/support/TestDatabase.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

class Reconnect : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pgServerNamed())
            GTEST_SKIP() << "no PostgreSQL server named by QUILLMART_PG";
        tdb = std::make_unique<TestDatabase>(Engine::Postgres, false);
        db().execNative(u"create table kept (id integer primary key, note text)"_s);
        admin = tdb->openAnother();
    }

    Database& db() { return tdb->db(); }

    // Ends the program's session the way a server restart does and waits until it is gone.
    void killSession()
    {
        const qint64 pid = db().scalar(u"select pg_backend_pid()"_s).toLongLong();
        ASSERT_TRUE(admin->scalar(u"select pg_terminate_backend(?)"_s, {pid}).toBool());
        QElapsedTimer waited;
        waited.start();
        while (admin->scalar(u"select count(*) from pg_stat_activity where pid=?"_s, {pid}).toInt() > 0) {
            ASSERT_LT(waited.elapsed(), 10000) << "the session did not end";
            QThread::yieldCurrentThread();
        }
    }

    int rows() { return admin->scalar(u"select count(*) from kept"_s).toInt(); }

    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<Database> admin;
};

// Nothing was written yet: the action runs on a new connection and nobody notices.
TEST_F(Reconnect, AReadOrATransactionThatFindsTheConnectionBrokenRunsOnANewOne)
{
    killSession();
    EXPECT_EQ(db().scalar(u"select count(*) from kept"_s).toInt(), 0);

    killSession();
    {
        Transaction tx(db());
        db().exec(u"insert into kept (id, note) values (?, ?)"_s, {1, u"一"_s});
        db().exec(u"insert into kept (id, note) values (?, ?)"_s, {2, u"二"_s});
        tx.commit();
    }
    EXPECT_EQ(rows(), 2);

    // prepared statements of the old session are prepared again on the new one
    killSession();
    EXPECT_EQ(db().scalar(u"select note from kept where id=?"_s, {2}).toString(), u"二"_s);

    // the reads a list keeps prepared too, again and again
    for (int i = 0; i < 2; ++i) {
        killSession();
        QSqlQuery& q = db().selectPrepared(u"select note from kept where id=?"_s, {1});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), u"一"_s);
        q.finish();
    }
}

TEST_F(Reconnect, AWriteThatMeetsTheBrokenConnectionIsReportedAndTheNextOneWorks)
{
    killSession();
    try {
        db().exec(u"insert into kept (id, note) values (?, ?)"_s, {1, u"一"_s});
        ADD_FAILURE() << "the write reported success";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost);
        EXPECT_EQ(e.message(), connectionLostMessage());
    }
    EXPECT_EQ(rows(), 0);
    db().exec(u"insert into kept (id, note) values (?, ?)"_s, {1, u"一"_s});
    EXPECT_EQ(rows(), 1);
}

TEST_F(Reconnect, AnActionThatLosesTheConnectionHalfWayWritesNothing)
{
    try {
        Transaction tx(db());
        db().exec(u"insert into kept (id, note) values (?, ?)"_s, {1, u"一"_s});
        killSession();
        // a handler that swallows one failure still cannot write the rest outside the
        // transaction: the connection stays down until the action has ended
        try {
            db().exec(u"insert into kept (id, note) values (?, ?)"_s, {2, u"二"_s});
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost);
        }
        db().exec(u"insert into kept (id, note) values (?, ?)"_s, {3, u"三"_s});
        tx.commit();
        ADD_FAILURE() << "the action reported success";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost);
    }
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(db().inTransaction());

    Transaction tx(db());
    db().exec(u"insert into kept (id, note) values (?, ?)"_s, {4, u"四"_s});
    tx.commit();
    EXPECT_EQ(rows(), 1);
}

// The session dies inside the commit: the program cannot know whether it was stored.
TEST_F(Reconnect, ACommitLeftUnansweredIsSaidSo)
{
    db().execNative(u"create function die_at_commit() returns trigger language plpgsql as "
                    "$$ begin perform pg_terminate_backend(pg_backend_pid()); return null; end $$"_s);
    db().execNative(u"create constraint trigger die after insert on kept deferrable initially deferred "
                    "for each row execute function die_at_commit()"_s);
    try {
        Transaction tx(db());
        db().exec(u"insert into kept (id, note) values (?, ?)"_s, {1, u"一"_s});
        tx.commit();
        ADD_FAILURE() << "the commit reported success";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::CommitUnanswered);
        EXPECT_EQ(e.message(), commitUnansweredMessage());
    }
    EXPECT_EQ(rows(), 0);
    admin->execNative(u"drop trigger die on kept"_s);
    db().exec(u"insert into kept (id, note) values (?, ?)"_s, {1, u"一"_s});
    EXPECT_EQ(rows(), 1);
}

} // namespace
} // namespace qm::test
