// Bills saved while the network edition's connection breaks under them: the session is
// ended from a second connection, the server itself keeps running.
#include "core/base/Clock.h"
#include "sales/BillNumber.h"
#include "sales/BillSave.h"
#include "tests/sales/SalesSample.h"
#include "tests/support/TestDatabase.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

// Runs only against PostgreSQL. The bill connection db() is the one that gets cut, and admin stays
// alive to end it and to see what was stored.
class BillSaveReconnect : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pgServerNamed())
            GTEST_SKIP() << "no PostgreSQL server named by QUILLMART_PG";
        Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(15, 20, 5)));
        // admin must be a separate session, because killSession ends db()'s session and stored
        // must still be able to count rows afterwards.
        tdb = std::make_unique<TestDatabase>(Engine::Postgres);
        s = std::make_unique<SalesSample>(db());
        admin = tdb->openAnother();
    }
    void TearDown() override { Clock::clearTestNow(); }

    Database& db() { return tdb->db(); }

    // Draws a fresh number on db() and builds a one-line belt bill at 50 a piece. For example,
    // belt(2) gives the line amount "100" and a receivable of 100.
    SaleBill belt(int quantity)
    {
        SaleBill b;
        b.billNo = DailyBillNumber(db());
        b.operatorName = u"admin"_s;
        b.saleLines = {s->belt(quantity, QString::number(quantity * 50))};
        b.receivable = m(QByteArray::number(quantity * 50).constData());
        return b;
    }

    void killSession()
    {
        // Ends db()'s own backend from admin, then polls pg_stat_activity until that pid is gone,
        // failing after 10 s. The next statement on db() is then sure to meet a dead session.
        const qint64 pid = db().scalar(u"select pg_backend_pid()"_s).toLongLong();
        ASSERT_TRUE(admin->scalar(u"select pg_terminate_backend(?)"_s, {pid}).toBool());
        QElapsedTimer waited;
        waited.start();
        while (admin->scalar(u"select count(*) from pg_stat_activity where pid=?"_s, {pid}).toInt() > 0) {
            ASSERT_LT(waited.elapsed(), 10000) << "the session did not end";
            QThread::yieldCurrentThread();
        }
    }

    // Header and lines of a bill as another till sees them.
    std::pair<qint64, qint64> stored(const QString& number)
    {
        // Counts through admin, so the answer shows what was committed rather than what db()'s
        // possibly broken session sees.
        return {admin->scalar(u"select count(*) from [销售汇总] where [单号]=?"_s, {number}).toLongLong(),
                admin->scalar(u"select count(*) from [销售管理] where [单据号]=?"_s, {number}).toLongLong()};
    }
    double beltStock() { return stockTotal(*admin, s->beltId); }

    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<SalesSample> s;
    std::unique_ptr<Database> admin;
};

TEST_F(BillSaveReconnect, TheConnectionCutBetweenTwoSavesLosesNoBillAndHalvesNone)
{
    SaleBill first = belt(1);
    ASSERT_TRUE(saveBill(db(), first, 10).saved);

    SaleBill second = belt(2);
    killSession();
    bool secondSaved = false;
    // The second save may either recover and store the bill, or throw ConnectionLost; both
    // outcomes are accepted.
    try {
        secondSaved = saveBill(db(), second, 10).saved;
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost);
    }
    // whole, or reported and absent
    const qint64 rows = secondSaved ? 1 : 0;
    // Header and line counts must agree, both 1 or both 0, so no half-stored bill passes.
    EXPECT_EQ(stored(second.billNo), std::make_pair(rows, rows));

    SaleBill third = belt(4);
    ASSERT_TRUE(saveBill(db(), third, 10).saved);
    EXPECT_EQ(stored(third.billNo), (std::pair<qint64, qint64>{1, 1}));
    // The sample starts with 20 belts: 20 − 1 − 4 = 15, or 13 if the second bill of 2 was saved.
    EXPECT_EQ(beltStock(), 20 - 1 - (secondSaved ? 2 : 0) - 4);
}

// The session dies while the bill's lines go in: nothing of the bill is stored, the next saves.
TEST_F(BillSaveReconnect, ASaveThatLosesTheConnectionHalfWayIsReportedAndAbsent)
{
    // The trigger kills its own backend and then sleeps, so the first line insert never returns
    // after the header has already gone in inside the same transaction.
    admin->execNative(u"create function die_now() returns trigger language plpgsql as "
                      "$$ begin perform pg_terminate_backend(pg_backend_pid()); perform pg_sleep(5); "
                      "return new; end $$"_s);
    admin->execNative(u"create trigger die before insert on \"销售管理\" for each row execute function die_now()"_s);
    SaleBill bill = belt(2);
    try {
        saveBill(db(), bill, 10);
        ADD_FAILURE() << "the save reported success";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost);
        EXPECT_EQ(e.message(), connectionLostMessage());
    }
    // The bill is not marked saved, and neither its header nor its lines survive the rollback.
    EXPECT_FALSE(bill.isSaved());
    EXPECT_EQ(stored(bill.billNo), (std::pair<qint64, qint64>{0, 0}));
    EXPECT_EQ(beltStock(), 20);

    admin->execNative(u"drop trigger die on \"销售管理\""_s);
    // The same bill object, with its number unchanged, saves whole once the trigger is gone: 20 −
    // 2 = 18 belts.
    ASSERT_TRUE(saveBill(db(), bill, 10).saved);
    EXPECT_EQ(stored(bill.billNo), (std::pair<qint64, qint64>{1, 1}));
    EXPECT_EQ(beltStock(), 18);
}

// A commit left unanswered: stored, the bill counts as saved and is never stored twice; not
// stored (the session died inside the commit), it is reported and saved by the next try.
TEST_F(BillSaveReconnect, AnUnansweredCommitIsLookedUpByItsNumber)
{
    SaleBill stored1 = belt(1);
    ASSERT_TRUE(saveBill(db(), stored1, 10).saved);
    // the same bill again, as a till that never heard the answer holds it
    SaleBill unheard = belt(1);
    // A second bill under the stored number, flagged as unconfirmed, stands for a till that never
    // heard the commit's answer. The save counts it as saved without writing it again, so stock
    // stays at 19.
    unheard.billNo = stored1.billNo;
    unheard.unconfirmedAs = stored1.billNo;
    const BillSaveResult again = saveBill(db(), unheard, 10);
    EXPECT_TRUE(again.saved);
    EXPECT_EQ(again.billNo, stored1.billNo);
    EXPECT_TRUE(unheard.unconfirmedAs.isEmpty());
    EXPECT_EQ(stored(stored1.billNo), (std::pair<qint64, qint64>{1, 1}));
    EXPECT_EQ(beltStock(), 19);

    admin->execNative(u"create function die_at_commit() returns trigger language plpgsql as "
                      "$$ begin perform pg_terminate_backend(pg_backend_pid()); perform pg_sleep(5); "
                      "return null; end $$"_s);
    // Deferred until commit, this constraint trigger kills the session during the commit itself
    // rather than during an insert.
    admin->execNative(u"create constraint trigger die after insert on \"销售汇总\" deferrable initially deferred "
                      "for each row execute function die_at_commit()"_s);
    SaleBill lost = belt(3);
    try {
        saveBill(db(), lost, 10);
        ADD_FAILURE() << "the save reported success";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost);
    }
    EXPECT_FALSE(lost.isSaved());
    // unconfirmedAs stays empty: the bill counts as plainly unsaved, not as one whose commit may
    // have landed.
    EXPECT_TRUE(lost.unconfirmedAs.isEmpty());
    EXPECT_EQ(stored(lost.billNo), (std::pair<qint64, qint64>{0, 0}));
    admin->execNative(u"drop trigger die on \"销售汇总\""_s);
    ASSERT_TRUE(saveBill(db(), lost, 10).saved);
    // The retry stores the 3 belts: 19 − 3 = 16.
    EXPECT_EQ(beltStock(), 16);
}

} // namespace
} // namespace qm::test
