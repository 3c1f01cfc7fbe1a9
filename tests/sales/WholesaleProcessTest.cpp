// Wholesale desks and a till saving at once, each a program of its own
// (tests/sales/tools/bill_saver.cpp), on the network edition's server.

#include "tests/sales/BillSaverProgram.h"
#include "tests/sales/SalesSample.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

// Two wholesale desks and one till, 150 bills each, all started at the same moment: every
// bill has a number of its own, every line carries its header's number and customer, and
// the stock is exactly what the bills took.
TEST(WholesaleProcesses, TwoWholesaleDesksAndATillSaveAtOnceOnPostgres)
{
    // Skips rather than fails when no PostgreSQL server is named, since the three desks must share
    // one server.
    if (!pgServerNamed())
        GTEST_SKIP() << "QUILLMART_PG names no server";
    // Each desk is a separate process running this program, so a missing build of it fails here
    // before any data is set up.
    ASSERT_TRUE(QFileInfo::exists(billSaverProgram())) << billSaverProgram().toStdString();
    constexpr int kBills = 150;
    TestDatabase tdb(Engine::Postgres);
    Database& db = tdb.db();
    SalesSample s(db);
    // The final checks expect every bill to take one shirt from red slot 1 and two belts, so stock
    // is raised well above the 450 shirts and 900 belts the run removes.
    db.exec(u"update [尺码汇总] set [尺码1]=? where [编号]=? and [颜色]=?"_s, {1000.0, s.shirtId, u"红"_s});
    db.exec(u"update [销售库存] set [库存总量]=? where [ID]=?"_s, {1008.0, s.shirtId});
    db.exec(u"update [销售库存] set [库存总量]=? where [ID]=?"_s, {2000.0, s.beltId});
    // Sets the deposit on the member card that every desk receives through --card.
    db.exec(u"update [会员资料] set [押金]=? where [卡号]=?"_s, {1000.0, s.card});

    const ConnectionParams& p = tdb.params();
    // Shared arguments: the same server, schema, goods, card and fixed --now for every desk, and
    // --wait makes each program print "ready" and hold until it reads "go".
    const QStringList common{u"--pg"_s, p.host + u':' + QString::number(p.port), u"--db"_s, p.database,
                             u"--user"_s, p.user, u"--schema"_s, p.schema, u"--bills"_s, QString::number(kBills),
                             u"--shirt"_s, QString::number(s.shirtId), u"--belt"_s, QString::number(s.beltId),
                             u"--card"_s, s.card, u"--now"_s, u"2026-12-14T15:20:05"_s, u"--wait"_s};
    // Only the two wholesale desks pass --wholesale with a wholesaler name; the third desk saves
    // ordinary till bills.
    const QList<QStringList> desks{common + QStringList{u"--operator"_s, u"批发甲"_s, u"--wholesale"_s, u"一批发"_s},
                                   common + QStringList{u"--operator"_s, u"批发乙"_s, u"--wholesale"_s, u"二批发"_s},
                                   common + QStringList{u"--operator"_s, u"收银"_s}};
    // QProcess is a QObject and cannot be copied, so the running desks are kept as unique
    // pointers.
    std::vector<std::unique_ptr<QProcess>> running;
    for (const QStringList& args : desks) {
        auto desk = std::make_unique<QProcess>();
        desk->start(billSaverProgram(), args);
        ASSERT_TRUE(desk->waitForStarted(10000)) << desk->errorString().toStdString();
        running.push_back(std::move(desk));
    }
    // Every desk must report "ready" before any is told to go, so all three start saving at nearly
    // the same moment and their bill numbering really competes.
    for (auto& desk : running) {
        while (!desk->canReadLine())
            ASSERT_TRUE(desk->waitForReadyRead(30000)) << desk->readAllStandardError().toStdString();
        ASSERT_EQ(desk->readLine().trimmed(), "ready");
    }
    for (auto& desk : running)
        desk->write("go\n");

    // Collects the numbers printed as "saved <number>"; because a set drops duplicates, two desks
    // handing out the same number would leave fewer than 450 entries.
    QSet<QString> numbers;
    for (auto& desk : running) {
        ASSERT_TRUE(desk->waitForFinished(100000)) << "a desk did not finish";
        EXPECT_EQ(desk->exitCode(), 0) << desk->readAllStandardError().toStdString();
        int saved = 0;
        for (const QByteArray& line : desk->readAllStandardOutput().split('\n')) {
            if (line.startsWith("saved ")) {
                numbers.insert(QString::fromLatin1(line.mid(6).trimmed()));
                ++saved;
            }
        }
        EXPECT_EQ(saved, kBills);
    }
    // Three desks times 150 bills gives 450 bills in all.
    constexpr int kAll = 3 * kBills;
    EXPECT_EQ(numbers.size(), kAll);
    QSet<QString> stored;
    QSqlQuery headers = db.select(u"select [单号] from [销售汇总]"_s);
    while (headers.next())
        stored.insert(headers.value(0).toString());
    // The stored headers must match the reported numbers exactly, with no extra, missing or
    // differently numbered header.
    EXPECT_EQ(stored, numbers);

    // Each bill has two lines, so 900 lines are expected.
    EXPECT_EQ(countOf(db, u"销售管理"_s), 2 * kAll);
    // every line under a header of its own bill, with that bill's customer
    EXPECT_EQ(numberOf(db, u"select count(*) from [销售管理] l join [销售汇总] h on h.[单号]=l.[单据号] "
                           "where h.[顾客姓名]=l.[会员卡号]"_s),
              2 * kAll);
    // Each wholesaler owns 150 headers and 300 lines; the till's bills carry a different customer
    // and are not counted here.
    for (const QString& wholesaler : {u"一批发"_s, u"二批发"_s}) {
        EXPECT_EQ(numberOf(db, u"select count(*) from [销售汇总] where [顾客姓名]=?"_s, {wholesaler}), kBills);
        EXPECT_EQ(numberOf(db, u"select count(*) from [销售管理] where [会员卡号]=?"_s, {wholesaler}), 2 * kBills);
    }
    // Worked numbers: 1008 - 450 = 558 shirts in total, 1000 - 450 = 550 in red slot 1, and 2000 -
    // 900 = 1100 belts.
    EXPECT_EQ(stockTotal(db, s.shirtId), 1008 - kAll);
    EXPECT_EQ(shirtSlot(db, s.shirtId, u"红"_s, 1), 1000 - kAll);
    EXPECT_EQ(stockTotal(db, s.beltId), 2000 - 2 * kAll);
}

} // namespace
} // namespace qm::test
