// Bills saved by tills that are programs of their own (tests/sales/tools/bill_saver.cpp):
// several at once on the network edition's server, and one killed again and again on the
// single-user edition's file.

#include "core/base/Money.h"
#include "tests/sales/BillSaverProgram.h"
#include "tests/sales/SalesSample.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

// Every till sells the same bill: a red S shirt for 90 and two belts for 100, 1.25 from
// the shared card, points at 1 per 10.
constexpr double kShirtsPerBill = 1;
constexpr double kBeltsPerBill = 2;
const Money kReceivable = Money::fromUnits(190 * Money::kScale);
const Money kFromCard = Money::fromUnits(12500);
constexpr int kPointsPerBill = 19;

QStringList tillArguments(const ConnectionParams& p, const SalesSample& s, int bills, const QString& till)
{
    QStringList args;
    if (p.engine == Engine::Sqlite) {
        args << u"--sqlite"_s << p.sqlitePath;
    } else {
        args << u"--pg"_s << p.host + u':' + QString::number(p.port) << u"--db"_s << p.database
             << u"--user"_s << p.user << u"--schema"_s << p.schema;
    }
    args << u"--bills"_s << QString::number(bills) << u"--shirt"_s << QString::number(s.shirtId)
         << u"--belt"_s << QString::number(s.beltId) << u"--card"_s << s.card << u"--operator"_s << till
         << u"--now"_s << u"2026-12-14T15:20:05"_s;
    return args;
}

// The numbers a till said it had committed.
QStringList savedNumbers(QProcess& till)
{
    QStringList numbers;
    for (const QByteArray& line : till.readAllStandardOutput().split('\n')) {
        if (line.startsWith("saved "))
            numbers << QString::fromLatin1(line.mid(6).trimmed());
    }
    return numbers;
}

// Enough stock and stored value for every bill the tills may save.
void stockUp(Database& db, const SalesSample& s, double shirts, double belts, double storedValue)
{
    db.exec(u"update [尺码汇总] set [尺码1]=? where [编号]=? and [颜色]=?"_s, {shirts, s.shirtId, u"红"_s});
    db.exec(u"update [销售库存] set [库存总量]=? where [ID]=?"_s, {shirts + 8, s.shirtId});
    db.exec(u"update [销售库存] set [库存总量]=? where [ID]=?"_s, {belts, s.beltId});
    db.exec(u"update [会员资料] set [押金]=? where [卡号]=?"_s, {storedValue, s.card});
}

// Four tills selling the same goods to the same member at the same moment, 250 bills each:
// every bill has its own number, and stock, stored value and points add up exactly.
TEST(CheckoutProcesses, FourTillsSavingAtOnceAddUpOnPostgres)
{
    if (!pgServerNamed())
        GTEST_SKIP() << "QUILLMART_PG names no server";
    ASSERT_TRUE(QFileInfo::exists(billSaverProgram())) << billSaverProgram().toStdString();
    constexpr int kTills = 4;
    constexpr int kBills = 250;
    constexpr int kSold = kTills * kBills;
    TestDatabase tdb(Engine::Postgres);
    Database& db = tdb.db();
    SalesSample s(db);
    stockUp(db, s, 1500, 3000, 2000);

    std::vector<std::unique_ptr<QProcess>> tills;
    for (int t = 0; t < kTills; ++t) {
        auto till = std::make_unique<QProcess>();
        till->start(billSaverProgram(), tillArguments(tdb.params(), s, kBills, u"till%1"_s.arg(t)) << u"--wait"_s);
        ASSERT_TRUE(till->waitForStarted(10000)) << till->errorString().toStdString();
        tills.push_back(std::move(till));
    }
    // all connected: then all start together
    for (auto& till : tills) {
        while (!till->canReadLine())
            ASSERT_TRUE(till->waitForReadyRead(30000)) << till->readAllStandardError().toStdString();
        ASSERT_EQ(till->readLine().trimmed(), "ready");
    }
    for (auto& till : tills)
        till->write("go\n");

    QSet<QString> numbers;
    for (auto& till : tills) {
        ASSERT_TRUE(till->waitForFinished(100000)) << "a till did not finish";
        EXPECT_EQ(till->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(till->exitCode(), 0) << till->readAllStandardError().toStdString();
        const QStringList saved = savedNumbers(*till);
        EXPECT_EQ(saved.size(), kBills);
        for (const QString& n : saved)
            numbers.insert(n);
    }
    EXPECT_EQ(numbers.size(), kSold);

    // what the database holds matches what the tills said, bill for bill
    QSet<QString> stored;
    QSqlQuery headers = db.select(u"select [单号] from [销售汇总]"_s);
    while (headers.next())
        stored.insert(headers.value(0).toString());
    EXPECT_EQ(stored, numbers);
    EXPECT_EQ(countOf(db, u"销售管理"_s), 2 * kSold);
    EXPECT_EQ(numberOf(db, u"select count(distinct [单据号]) from [销售管理]"_s), kSold);
    EXPECT_EQ(countOf(db, u"会员消费"_s), kSold);

    EXPECT_EQ(stockTotal(db, s.shirtId), 1508 - kShirtsPerBill * kSold);
    EXPECT_EQ(shirtSlot(db, s.shirtId, u"红"_s, 1), 1500 - kShirtsPerBill * kSold);
    EXPECT_EQ(stockTotal(db, s.beltId), 3000 - kBeltsPerBill * kSold);
    const QVariantList card{s.card};
    EXPECT_EQ(moneyOf(db, u"select [押金] from [会员资料] where [卡号]=?"_s, card),
              m("2000") - Money::fromUnits(kFromCard.units() * kSold));
    EXPECT_EQ(moneyOf(db, u"select [累计消费] from [会员资料] where [卡号]=?"_s, card),
              Money::fromUnits(kReceivable.units() * kSold));
    EXPECT_EQ(numberOf(db, u"select [积分] from [会员资料] where [卡号]=?"_s, card), 50 + kPointsPerBill * kSold);
    EXPECT_EQ(numberOf(db, u"select [消费次数] from [会员资料] where [卡号]=?"_s, card), 2 + kSold);
}

// A till killed at random moments while it saves bills (a power cut, a program ended from
// the task list): after each restart every bill is whole or not there at all, every bill
// the till had committed is there, and the stock is what the stored bills leave.
TEST(CheckoutProcesses, ATillKilledWhileSavingLeavesWholeBillsOnSqlite)
{
    ASSERT_TRUE(QFileInfo::exists(billSaverProgram())) << billSaverProgram().toStdString();
    constexpr int kKills = 20;
    TestDatabase tdb(Engine::Sqlite);
    SalesSample s(tdb.db());
    stockUp(tdb.db(), s, 100000, 200000, 100000);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(0, 300);
    QElapsedTimer clock;
    clock.start();
    QStringList committed;
    for (int k = 0; k < kKills; ++k) {
        QProcess till;
        till.start(billSaverProgram(), tillArguments(tdb.params(), s, 1000000, u"till"_s));
        ASSERT_TRUE(till.waitForStarted(10000)) << till.errorString().toStdString();
        // on a busy machine no bill may come within the moments drawn: the last till
        // goes down only after its first bill
        if (k == kKills - 1) {
            ASSERT_TRUE(till.waitForReadyRead(30000)) << till.readAllStandardError().toStdString();
        }
        // it saves for a moment, then the power goes
        ASSERT_FALSE(till.waitForFinished(delay(rng))) << till.readAllStandardError().toStdString();
        till.kill();
        ASSERT_TRUE(till.waitForFinished(10000));
        EXPECT_EQ(till.exitStatus(), QProcess::CrashExit);
        committed << savedNumbers(till);
    }
    EXPECT_LT(clock.elapsed(), 30000);

    // a fresh start on the file the killed tills left
    auto restarted = tdb.openAnother();
    Database& db = *restarted;
    QSqlQuery check(db.handle());
    ASSERT_TRUE(check.exec(u"PRAGMA integrity_check"_s));
    ASSERT_TRUE(check.next());
    EXPECT_EQ(check.value(0).toString(), u"ok"_s);

    const qint64 bills = countOf(db, u"销售汇总"_s);
    ::testing::Test::RecordProperty("bills", int(bills));
    ::testing::Test::RecordProperty("committed", int(committed.size()));
    EXPECT_GE(bills, committed.size());
    EXPECT_GT(bills, 0) << "no till got as far as a bill";
    for (const QString& n : committed)
        EXPECT_EQ(numberOf(db, u"select count(*) from [销售汇总] where [单号]=?"_s, {n}), 1) << n.toStdString();
    // whole: two lines per header, none without one, a member log row per bill
    EXPECT_EQ(numberOf(db, u"select count(*) from [销售汇总] h where (select count(*) from [销售管理] l "
                           "where l.[单据号]=h.[单号])<>2"_s), 0);
    EXPECT_EQ(numberOf(db, u"select count(*) from [销售管理] l where not exists (select 1 from [销售汇总] h "
                           "where h.[单号]=l.[单据号])"_s), 0);
    EXPECT_EQ(countOf(db, u"销售管理"_s), 2 * bills);
    EXPECT_EQ(countOf(db, u"会员消费"_s), bills);
    // the stock and the card follow the stored bills exactly
    EXPECT_EQ(stockTotal(db, s.shirtId), 100008 - kShirtsPerBill * bills);
    EXPECT_EQ(shirtSlot(db, s.shirtId, u"红"_s, 1), 100000 - kShirtsPerBill * bills);
    EXPECT_EQ(stockTotal(db, s.beltId), 200000 - kBeltsPerBill * bills);
    const QVariantList card{s.card};
    EXPECT_EQ(moneyOf(db, u"select [押金] from [会员资料] where [卡号]=?"_s, card),
              m("100000") - Money::fromUnits(kFromCard.units() * bills));
    EXPECT_EQ(numberOf(db, u"select [积分] from [会员资料] where [卡号]=?"_s, card), 50 + kPointsPerBill * bills);
}

} // namespace
} // namespace qm::test
