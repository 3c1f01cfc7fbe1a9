// Restores and data initialisations in a program of their own
// (tests/core/tools/db_maintainer.cpp), killed at random moments: the file they leave
// opens, and holds the old data or the new data whole, never a mixture.

#include "core/data/Database.h"
#include "core/maintenance/DataClear.h"
#include "core/maintenance/FileDatabase.h"
#include "core/maintenance/EmbeddedDatabaseCheck.h"
#include "tests/core/MaintenanceSample.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

QString maintainerProgram()
{
    return QCoreApplication::applicationDirPath() + u"/qm_db_maintainer"_s;
}

// Runs the maintainer with the arguments and kills it after a random moment, `kills`
// times; returns how many of the runs had finished a round.
template <class AfterKill>
int killAgainAndAgain(const QStringList& args, int kills, AfterKill afterKill)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(0, 300);
    int rounds = 0;
    for (int k = 0; k < kills; ++k) {
        QProcess p;
        p.start(maintainerProgram(), args);
        EXPECT_TRUE(p.waitForStarted(10000)) << p.errorString().toStdString();
        // the last run is killed only after a round, however slow the machine is today
        if (k == kills - 1) {
            EXPECT_TRUE(p.waitForReadyRead(30000)) << p.readAllStandardError().toStdString();
        }
        EXPECT_FALSE(p.waitForFinished(delay(rng))) << p.readAllStandardError().toStdString();
        p.kill();
        EXPECT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        if (!p.readAllStandardOutput().isEmpty())
            ++rounds;
        afterKill();
    }
    return rounds;
}

QString onlyDepartment(Database& db)
{
    QSqlQuery q = db.select(u"select [部门名称] from [部门设置]"_s);
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names.join(u',');
}

TEST(MaintenanceProcesses, ARestoreKilledLeavesTheOldOrTheNewDatabase)
{
    ASSERT_TRUE(QFileInfo::exists(maintainerProgram())) << maintainerProgram().toStdString();
    QTemporaryDir dir;
    QStringList copies;
    for (const QString& name : {u"甲"_s, u"乙"_s}) {
        TestDatabase source(Engine::Sqlite);
        // enough pages that a copy takes a moment
        Transaction tx(source.db());
        fillTable(source.db(), *findTable(u"销售管理"_s), 3000);
        tx.commit();
        source.db().exec(u"insert into [部门设置] ([部门名称],[密码]) values (?,'')"_s, {name});
        copies << dir.filePath(name + u".db"_s);
        backupFileDatabase(source.db(), copies.last());
    }
    TestDatabase target(Engine::Sqlite);
    target.db().exec(u"insert into [部门设置] ([部门名称],[密码]) values ('旧','')"_s);
    const QString path = target.params().sqlitePath;
    target.release().reset();

    const int rounds = killAgainAndAgain({u"--sqlite"_s, path, u"--restore"_s, copies.join(u',')}, 12, [&] {
        EXPECT_TRUE(checkEmbeddedDatabaseFile(path));
        ConnectionParams p = target.params();
        auto db = Database::open(p);
        const QString dept = onlyDepartment(*db);
        EXPECT_TRUE(dept == u"旧" || dept == u"甲" || dept == u"乙") << dept.toStdString();
        EXPECT_EQ(rowCount(*db, u"销售管理"_s), dept == u"旧" ? 0 : 3000);
    });
    ::testing::Test::RecordProperty("rounds", rounds);
    EXPECT_GT(rounds, 0) << "no run got as far as a restore";
}

TEST(MaintenanceProcesses, AnInitialisationKilledLeavesAllOrNothing)
{
    ASSERT_TRUE(QFileInfo::exists(maintainerProgram())) << maintainerProgram().toStdString();
    TestDatabase target(Engine::Sqlite);
    const QString path = target.params().sqlitePath;
    target.release().reset();

    const int rounds = killAgainAndAgain({u"--sqlite"_s, path, u"--initialise"_s, u"150"_s}, 15, [&] {
        EXPECT_TRUE(checkEmbeddedDatabaseFile(path));
        auto db = Database::open(target.params());
        const qint64 first = rowCount(*db, initialisedTables().first());
        EXPECT_EQ(first % 150, 0);
        for (const QString& name : initialisedTables())
            EXPECT_EQ(rowCount(*db, name), first) << name.toStdString();
        EXPECT_EQ(rowCount(*db, u"管理员"_s), 1);
    });
    EXPECT_GT(rounds, 0) << "no run got as far as an initialisation";
}

} // namespace
} // namespace qm::test
