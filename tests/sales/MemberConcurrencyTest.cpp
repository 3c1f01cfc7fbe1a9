// A recharge desk, a till and the back office working on one member card at the same
// moment on the network edition's server: no update overwrites another.

#include "core/base/Money.h"
#include "tests/sales/SalesSample.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

// Resolves a helper executable that sits in the same directory as the test binary.
QString program(const QString& name)
{
    return QCoreApplication::applicationDirPath() + u'/' + name;
}

// Passes the test database's host:port, database, user and schema to a worker so it connects to
// the same Postgres schema as the test.
QStringList serverArguments(const ConnectionParams& p)
{
    return {u"--pg"_s, p.host + u':' + QString::number(p.port), u"--db"_s, p.database, u"--user"_s, p.user,
            u"--schema"_s, p.schema};
}

TEST(MemberProcesses, RechargesSalesAndCardEditsAddUpOnPostgres)
{
    // Runs only when a Postgres server is named; the two checks below fail fast if either worker
    // binary was not built next to the test.
    if (!pgServerNamed())
        GTEST_SKIP() << "QUILLMART_PG names no server";
    ASSERT_TRUE(QFileInfo::exists(program(u"qm_member_desk"_s)));
    ASSERT_TRUE(QFileInfo::exists(program(u"qm_bill_saver"_s)));
    // Each worker does kEach operations; every expected total below scales with it.
    constexpr int kEach = 200;
    TestDatabase tdb(Engine::Postgres);
    Database& db = tdb.db();
    SalesSample s(db);   // the card: 押金 100, 积分 50, 累计消费 0, 消费次数 2
    db.exec(u"update [尺码汇总] set [尺码1]=? where [编号]=? and [颜色]=?"_s, {1000.0, s.shirtId, u"红"_s});
    db.exec(u"update [销售库存] set [库存总量]=? where [ID]=?"_s, {1008.0, s.shirtId});
    db.exec(u"update [销售库存] set [库存总量]=? where [ID]=?"_s, {1000.0, s.beltId});
    const QStringList server = serverArguments(tdb.params());

    std::vector<std::unique_ptr<QProcess>> workers;
    // Every worker gets --wait, and the loops below read a "ready" line from it and then send it
    // "go".
    const auto start = [&](const QString& name, const QStringList& args) {
        auto p = std::make_unique<QProcess>();
        p->start(program(name), server + args + QStringList{u"--wait"_s});
        EXPECT_TRUE(p->waitForStarted(10000)) << p->errorString().toStdString();
        workers.push_back(std::move(p));
    };
    // recharges of 5 with a bonus of 1.25 and 2 points
    start(u"qm_member_desk"_s, {u"--card"_s, s.card, u"--recharge"_s, QString::number(kEach), u"--amount"_s,
                                u"5"_s, u"--bonus"_s, u"1.25"_s, u"--points"_s, u"2"_s});
    // bills of 190, 1.25 of it from the card, 19 points each
    start(u"qm_bill_saver"_s, {u"--card"_s, s.card, u"--bills"_s, QString::number(kEach), u"--shirt"_s,
                               QString::number(s.shirtId), u"--belt"_s, QString::number(s.beltId), u"--operator"_s,
                               u"till"_s, u"--now"_s, u"2026-12-14T15:20:05"_s});
    // The back office edits the card kEach times.
    start(u"qm_member_desk"_s, {u"--card"_s, s.card, u"--edit"_s, QString::number(kEach)});
    // Waits until all three workers report ready before any is told to go, so they run at the same
    // time rather than one after another.
    for (auto& w : workers) {
        while (!w->canReadLine())
            ASSERT_TRUE(w->waitForReadyRead(30000)) << w->readAllStandardError().toStdString();
        ASSERT_EQ(w->readLine().trimmed(), "ready");
    }
    for (auto& w : workers)
        w->write("go\n");
    // Each worker gets up to 100 s; a nonzero exit code is reported with that worker's stderr.
    for (auto& w : workers) {
        ASSERT_TRUE(w->waitForFinished(100000)) << "a worker did not finish";
        EXPECT_EQ(w->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(w->exitCode(), 0) << w->readAllStandardError().toStdString();
    }

    const QVariantList card{s.card};
    // Each recharge adds 5 + 1.25 = 6.25 and each bill takes 1.25, so the deposit ends at 100 +
    // 200 × 5 = 1100.
    EXPECT_EQ(moneyOf(db, u"select [押金] from [会员资料] where [卡号]=?"_s, card),
              m("100") + Money::fromUnits(kEach * (m("6.25") - m("1.25")).units()));
    // 50 + 200 × (2 + 19) = 4250; a lost update from either writer would make this smaller.
    EXPECT_EQ(numberOf(db, u"select [积分] from [会员资料] where [卡号]=?"_s, card), 50 + kEach * (2 + 19));
    // 200 bills of 190 give 38000; the visit count goes from 2 to 202.
    EXPECT_EQ(moneyOf(db, u"select [累计消费] from [会员资料] where [卡号]=?"_s, card),
              Money::fromUnits(kEach * m("190").units()));
    EXPECT_EQ(numberOf(db, u"select [消费次数] from [会员资料] where [卡号]=?"_s, card), 2 + kEach);
    EXPECT_EQ(value(db, u"select [联系电话] from [会员资料] where [卡号]=?"_s, card).toString(),
              u"13800000199"_s);   // the last of the kEach edits
    // Each recharge writes one row in [会员充值].
    EXPECT_EQ(numberOf(db, u"select count(*) from [会员充值] where [会员卡号]=?"_s, card), kEach);
}

} // namespace
} // namespace qm::test
