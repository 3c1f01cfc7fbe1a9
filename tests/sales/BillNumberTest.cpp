/*
 * Tests the daily bill number: formatBillNumber joins the day as yyyyMMdd, a "0" and the counter,
 * and DailyBillNumber draws the next free number from a counter table that holds a day and a
 * number. The fixture pins the clock to 2026-12-14 09:30 in SetUp and clears it in TearDown. Each
 * parameterised test runs once for every engine that testEngines returns. Tests seed the counter
 * with setCounter, draw, and then read the counter back with counter and counterDay to see how far
 * each draw moved it.
 */
#include "sales/BillNumber.h"

#include "core/base/Clock.h"
#include "core/data/Database.h"
#include "tests/support/SaleRows.h"
#include "tests/support/TestDatabase.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

class BillNumberTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override { Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(9, 30))); }
    void TearDown() override { Clock::clearTestNow(); }

    void setCounter(const QDate& day, qint64 n)
    {
        // The update has no where clause, so every counter row takes the given day and number;
        // counter and counterDay then read that value back.
        tdb.db().exec(u"update [单据号] set [日期]=?,[号码]=?"_s, {day, n});
    }
    qint64 counter() { return tdb.db().scalar(u"select [号码] from [单据号]"_s).toLongLong(); }
    QString counterDay() { return tdb.db().scalar(u"select [日期] from [单据号]"_s).toDate().toString(Qt::ISODate); }
    void addHeader(const QString& number)
    {
        // Only the number matters here: a sale header stored under it makes DailyBillNumber treat
        // the number as taken.
        test::SaleBillRow(number).receivable(0).insert(tdb.db());
    }

    test::TestDatabase tdb{GetParam()};
};

TEST(BillNumberFormat, DateZeroAndCounter)
{
    EXPECT_EQ(formatBillNumber(QDate(2026, 12, 14), 1000), u"2026121401000"_s);
    EXPECT_EQ(formatBillNumber(QDate(2026, 1, 5), 1234), u"2026010501234"_s);
    EXPECT_EQ(formatBillNumber(QDate(2026, 12, 14), 10000), u"20261214010000"_s);
    EXPECT_EQ(formatBillNumber(QDate(2026, 12, 14), 10000).size(), 14);
}

TEST_P(BillNumberTest, FirstBillOfADayRestartsTheCounter)
{
    // The stored day, the 13th, is not the pinned day, so the draw restarts at 1000, hands out
    // 1000, stores 1001 and moves the day to the 14th.
    setCounter(QDate(2026, 12, 13), 1234);
    EXPECT_EQ(DailyBillNumber(tdb.db()), u"2026121401000"_s);
    EXPECT_EQ(counter(), 1001);
    EXPECT_EQ(counterDay(), u"2026-12-14"_s);
    EXPECT_EQ(DailyBillNumber(tdb.db()), u"2026121401001"_s);
    EXPECT_EQ(counter(), 1002);
}

TEST_P(BillNumberTest, NumbersInUseAreSkipped)
{
    setCounter(QDate(2026, 12, 14), 1000);
    // The counter is 1000 but 1000, 1001 and 1002 already have headers, so the draw skips to 1003
    // and stores 1004 as the next number to try.
    for (const char* n : {"2026121401000", "2026121401001", "2026121401002"})
        addHeader(QString::fromLatin1(n));
    EXPECT_EQ(DailyBillNumber(tdb.db()), u"2026121401003"_s);
    EXPECT_EQ(counter(), 1004);
}

TEST_P(BillNumberTest, CounterTenThousandGivesFourteenCharacters)
{
    setCounter(QDate(2026, 12, 14), 10000);
    const QString n = DailyBillNumber(tdb.db());
    EXPECT_EQ(n, u"20261214010000"_s);
    EXPECT_EQ(n.size(), 14);
}

TEST_P(BillNumberTest, DrawInsideARolledBackTransactionGivesNothingBack)
{
    setCounter(QDate(2026, 12, 14), 1500);
    {
        Transaction tx(tdb.db());
        EXPECT_EQ(DailyBillNumber(tdb.db()), u"2026121401500"_s);
    }
    // The transaction is destroyed without a commit, so the counter's advance is undone and 1500
    // will be handed out again.
    EXPECT_EQ(counter(), 1500);
}

// Tills drawing at the same moment, each on its own connection and in its own
// transactions, never get the same number.
TEST_P(BillNumberTest, ConcurrentDrawsNeverShareANumber)
{
    constexpr int kTills = 4;
    constexpr int kDraws = 40;
    std::vector<QStringList> drawn(kTills);
    std::vector<std::string> failures(kTills);
    std::vector<std::thread> tills;
    for (int t = 0; t < kTills; ++t) {
        tills.emplace_back([&, t] {
            try {
                // Each till opens its own connection, so the draws race in separate sessions and
                // transactions.
                auto db = tdb.openAnother();
                for (int i = 0; i < kDraws; ++i) {
                    Transaction tx(*db);
                    drawn[t] << DailyBillNumber(*db);
                    tx.commit();
                }
            } catch (const DbError& e) {
                failures[t] = e.message().toStdString();
            }
        });
    }
    for (auto& t : tills)
        t.join();

    QSet<QString> all;
    for (int t = 0; t < kTills; ++t) {
        EXPECT_EQ(failures[t], "") << "till " << t;
        for (const QString& n : drawn[t])
            all.insert(n);
    }
    // 4 tills × 40 draws must give 160 distinct numbers.
    EXPECT_EQ(all.size(), kTills * kDraws);
    // No setCounter was called, so the first draw of the pinned day gives 1000, and the 160
    // committed draws leave 1160.
    EXPECT_EQ(counter(), 1000 + kTills * kDraws);
}

INSTANTIATE_TEST_SUITE_P(Engines, BillNumberTest, ::testing::ValuesIn(test::testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm
