// Backup, restore and compaction of the file database, and the check a restored copy
// must pass.

#include "core/data/DataModule.h"
#include "core/data/RestoreLeftovers.h"
#include "core/maintenance/FileDatabase.h"
#include "core/maintenance/EmbeddedDatabaseCheck.h"
#include "tests/core/MaintenanceSample.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

void addDepartment(Database& db, const QString& name)
{
    db.exec(u"insert into [部门设置] ([部门名称],[密码]) values (?,'')"_s, {name});
}

std::unique_ptr<Database> openFile(const QString& path)
{
    ConnectionParams p;
    p.engine = Engine::Sqlite;
    p.sqlitePath = path;
    return Database::open(p);
}

// A backup taken while committed rows are still only in the journal holds them, and is
// a database of this program.
TEST(FileDatabaseTest, BackupHoldsWhatIsStillInTheJournal)
{
    TestDatabase t(Engine::Sqlite);
    addDepartment(t.db(), u"门店"_s);
    addDepartment(t.db(), u"仓库"_s);
    ASSERT_GT(QFileInfo(t.params().sqlitePath + u"-wal"_s).size(), 0);

    QTemporaryDir dir;
    const QString target = dir.filePath(u"Backup/copy.db"_s);
    QFile::remove(target);
    backupFileDatabase(t.db(), target);
    EXPECT_TRUE(checkEmbeddedDatabaseFile(target));
    EXPECT_EQ(departments(*openFile(target)), (QStringList{u"仓库"_s, u"门店"_s}));

    // a second backup over the first replaces it
    addDepartment(t.db(), u"总部"_s);
    backupFileDatabase(t.db(), target);
    EXPECT_EQ(departments(*openFile(target)).size(), 3);
    EXPECT_EQ(QDir(dir.filePath(u"Backup"_s)).entryList(QDir::Files), QStringList{u"copy.db"_s});
}

// A sound copy replaces the database after the connection is let go; anything else
// leaves the old file as it was, without touching the connection.
TEST(FileDatabaseTest, RestoreReplacesOnlyWithASoundCopy)
{
    TestDatabase t(Engine::Sqlite);
    addDepartment(t.db(), u"旧"_s);
    QTemporaryDir dir;
    const QString good = dir.filePath(u"good.db"_s);
    {
        TestDatabase other(Engine::Sqlite);
        addDepartment(other.db(), u"新"_s);
        backupFileDatabase(other.db(), good);
    }
    QByteArray bytes;
    {
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    const auto write = [&](const QString& name, const QByteArray& data) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    };
    const QString truncated = write(u"truncated.db"_s, bytes.left(bytes.size() / 2));
    const QString text = write(u"notes.db"_s, "not a database at all\n");
    const QString empty = write(u"empty.db"_s, {});
    TestDatabase foreign(Engine::Sqlite, false);   // an SQLite file without our tables
    foreign.db().execNative(u"create table t (x integer)"_s);
    const QString foreignFile = foreign.params().sqlitePath;

    const QString path = t.params().sqlitePath;
    const struct {
        const char* name;
        QString source;
        RestoreResult result;
    } refused[] = {
        {"truncated", truncated, RestoreResult::NotADatabase},
        {"text", text, RestoreResult::NotADatabase},
        {"empty", empty, RestoreResult::NotADatabase},
        {"another schema", foreignFile, RestoreResult::NotADatabase},
        {"missing", dir.filePath(u"missing.db"_s), RestoreResult::CopyFailed},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        bool released = false;
        EXPECT_EQ(restoreFileDatabase(c.source, path, [&] { released = true; }), c.result);
        EXPECT_FALSE(released);
        EXPECT_EQ(departments(t.db()), QStringList{u"旧"_s});
    }

    std::unique_ptr<Database> connection = t.release();
    EXPECT_EQ(restoreFileDatabase(good, path, [&] { connection.reset(); }), RestoreResult::Restored);
    EXPECT_FALSE(connection);
    EXPECT_EQ(departments(*openFile(path)), QStringList{u"新"_s});
    // no copy left behind beside the database
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList({u"*restore*"_s}, QDir::Files), QStringList{});
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
}

// Another program still working on the file keeps its journal: the restored file would
// have that journal replayed into it, so the old file stays.
TEST(FileDatabaseTest, RestoreRefusesWhileAnotherProgramWritesTheFile)
{
    TestDatabase t(Engine::Sqlite);
    QTemporaryDir dir;
    const QString good = dir.filePath(u"good.db"_s);
    backupFileDatabase(t.db(), good);
    auto other = t.openAnother();
    addDepartment(*other, u"另一台"_s);

    std::unique_ptr<Database> connection = t.release();
    EXPECT_EQ(restoreFileDatabase(good, t.params().sqlitePath, [&] { connection.reset(); }),
              RestoreResult::DatabaseInUse);
    EXPECT_EQ(departments(*other), QStringList{u"另一台"_s});
    EXPECT_EQ(departments(*openFile(t.params().sqlitePath)), QStringList{u"另一台"_s});
}

// The copies a killed restore left are removed when the program starts next; a copy that
// a running restore holds, and another database's, stay.
TEST(FileDatabaseTest, TheNextStartRemovesTheCopiesOfAKilledRestore)
{
    TestHome home;
    home.writeIni(u"setini/init_ini.ini"_s, u"[setnet]\nnet=0\n"_s);
    ASSERT_TRUE(QDir().mkpath(home.file(u"database"_s)));
    {
        TestDatabase source(Engine::Sqlite);
        backupFileDatabase(source.db(), home.file(u"database/database.db"_s));
    }
    const auto leave = [&](const QString& name) {
        QFile f(home.file(u"database/"_s + name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SQLite format 3");
        return f.fileName();
    };
    leave(u"database.db.restore-a1B2c3"_s);
    leave(u"database.db.restore-Zz9Yy8"_s);
    QFile held(leave(u"database.db.restore-held00"_s));
    leave(u"other.db.restore-x12345"_s);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_TRUE(holdRestoreCopy(held.handle()));

    TDataModule1 module;
    EXPECT_TRUE(module.connected());
    EXPECT_EQ(QDir(home.file(u"database"_s)).entryList({u"*.restore-*"_s}, QDir::Files),
              (QStringList{u"database.db.restore-held00"_s, u"other.db.restore-x12345"_s}));
}

// A list past the memory limit counts its rows on a second connection of this program,
// which stays open; it is this program's own and no reason to refuse.
TEST(FileDatabaseTest, CompactionGoesThroughAfterAListCountedBesideIt)
{
    TestDatabase t(Engine::Sqlite);
    EXPECT_EQ(t.db().firstRowAside(u"select count(*) from [部门设置]"_s).result().value(0).toInt(), 0);
    ASSERT_EQ(compactFileDatabase(t.db()), CompactResult::Compacted);
    t.db().exec(u"insert into [部门设置] ([部门名称],[密码]) values ('压缩后','')"_s);
    EXPECT_EQ(t.db().firstRowAside(u"select count(*) from [部门设置]"_s).result().value(0).toInt(), 1);
    EXPECT_EQ(compactFileDatabase(t.db()), CompactResult::Compacted);
}

TEST(FileDatabaseTest, CompactionKeepsTheRows)
{
    TestDatabase t(Engine::Sqlite);
    {
        Transaction tx(t.db());
        fillTable(t.db(), *findTable(u"销售管理"_s), 500);
        tx.commit();
    }
    t.db().exec(u"delete from [销售管理] where [ID]>10"_s);
    const QString path = t.params().sqlitePath;
    const auto onDisk = [&] { return QFileInfo(path).size() + QFileInfo(path + u"-wal"_s).size(); };
    const qint64 before = onDisk();
    ASSERT_EQ(compactFileDatabase(t.db()), CompactResult::Compacted);
    EXPECT_LT(onDisk(), before);
    EXPECT_EQ(rowCount(t.db(), u"销售管理"_s), 10);
    EXPECT_TRUE(checkEmbeddedDatabaseFile(t.params().sqlitePath));
}

} // namespace
} // namespace qm::test
