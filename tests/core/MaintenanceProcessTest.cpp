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
#include <QDir>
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

    // the copies of the runs killed half-way go with the next restore
    EXPECT_EQ(restoreFileDatabase(copies.first(), path, [] {}), RestoreResult::Restored);
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList({u"*.restore-*"_s}, QDir::Files), QStringList{});
}

QString readLine(QProcess& p)
{
    while (!p.canReadLine()) {
        if (!p.waitForReadyRead(30000))
            return u"(nothing: "_s + QString::fromUtf8(p.readAllStandardError()) + u')';
    }
    return QString::fromUtf8(p.readLine()).trimmed();
}

// A till that has the file open keeps it, whether it has saved since it connected or not
// (its journal is then empty): the restore and the compaction refuse, and its next save is
// in the file. Once it has ended, both go ahead.
TEST(MaintenanceProcesses, RestoreAndCompactionRefuseWhileAnotherProgramHasTheFileOpen)
{
    ASSERT_TRUE(QFileInfo::exists(maintainerProgram())) << maintainerProgram().toStdString();
    QTemporaryDir dir;
    TestDatabase t(Engine::Sqlite);
    const QString copy = dir.filePath(u"copy.db"_s);
    backupFileDatabase(t.db(), copy);
    const ConnectionParams params = t.params();
    std::unique_ptr<Database> own = t.release();

    const struct {
        const char* name;
        QStringList savedBefore;
    } situations[] = {
        {"connected, nothing saved", {}},
        {"idle after a save", {u"前台一"_s}},
    };
    QStringList expected;
    const auto aProgramStartedNowSaves = [&](const QString& name) {
        QProcess late;
        late.start(maintainerProgram(), {u"--sqlite"_s, params.sqlitePath, u"--desk"_s});
        ASSERT_EQ(readLine(late), u"connected"_s);
        late.write((name + u'\n').toUtf8());
        EXPECT_EQ(readLine(late), u"saved "_s + name);
        late.closeWriteChannel();
        EXPECT_TRUE(late.waitForFinished(30000));
        EXPECT_EQ(late.exitCode(), 0);
    };
    for (const auto& s : situations) {
        SCOPED_TRACE(s.name);
        QProcess desk;
        desk.start(maintainerProgram(), {u"--sqlite"_s, params.sqlitePath, u"--desk"_s});
        ASSERT_EQ(readLine(desk), u"connected"_s);
        for (const QString& name : s.savedBefore) {
            desk.write((name + u'\n').toUtf8());
            ASSERT_EQ(readLine(desk), u"saved "_s + name);
            expected << name;
        }

        // the program's own count beside a long list is no other program, and leaves the
        // refusal what it is
        own->firstRowAside(u"select count(*) from [部门设置]"_s).waitForFinished();
        EXPECT_EQ(compactFileDatabase(*own), CompactResult::DatabaseInUse);
        // a refusal leaves the file as free as it was: a program started now opens it and
        // saves, and this one goes on saving
        const QString round = QString::number(expected.size());
        aProgramStartedNowSaves(u"压缩被拒后"_s + round);
        own->exec(u"insert into [部门设置] ([部门名称],[密码]) values (?,'')"_s, {u"压缩被拒后本机"_s + round});
        expected << u"压缩被拒后"_s + round << u"压缩被拒后本机"_s + round;

        EXPECT_EQ(restoreFileDatabase(copy, params.sqlitePath, [&] { own.reset(); }),
                  RestoreResult::DatabaseInUse);
        own = Database::open(params);
        aProgramStartedNowSaves(u"恢复被拒后"_s + round);
        expected << u"恢复被拒后"_s + round;

        const QString after = u"%1号单"_s.arg(expected.size() + 1);
        desk.write((after + u'\n').toUtf8());
        EXPECT_EQ(readLine(desk), u"saved "_s + after);
        expected << after;
        desk.closeWriteChannel();
        EXPECT_TRUE(desk.waitForFinished(30000));
        EXPECT_EQ(desk.exitCode(), 0);
        expected.sort();
        EXPECT_EQ(departments(*Database::open(params)), expected);
    }

    ASSERT_EQ(compactFileDatabase(*own), CompactResult::Compacted);
    // the lock ended with the compaction: another program opens the file and saves
    own->exec(u"insert into [部门设置] ([部门名称],[密码]) values ('压缩后','')"_s);
    expected << u"压缩后"_s;
    expected.sort();
    EXPECT_EQ(departments(*Database::open(params)), expected);
    EXPECT_EQ(restoreFileDatabase(copy, params.sqlitePath, [&] { own.reset(); }), RestoreResult::Restored);
    EXPECT_EQ(departments(*Database::open(params)), QStringList{});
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
