#include "core/maintenance/FileDatabase.h"

#include "core/base/Paths.h"
#include "core/data/Database.h"
#include "core/data/RestoreLeftovers.h"
#include "core/maintenance/EmbeddedDatabaseCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDatabase>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

constexpr QFileDevice::Permissions kDatabaseFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;

bool syncPath(const QString& path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// rename(2) replaces the target in one step; QFile::rename refuses an existing target.
bool replaceFile(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    syncPath(QFileInfo(to).absolutePath(), true);
    return true;
}

void requireFileDatabase(Database& db)
{
    if (db.engine() != Engine::Sqlite)
        throw DbError(u"网络版没有数据库文件"_s);
    if (db.inTransaction())
        throw DbError(u"有未完成的操作，请稍后再试！"_s);
}

// How long the exclusive lock waits for another program's statement in progress; a
// program that has the file open but does nothing holds it for as long as it runs.
constexpr int kLockPatienceMs = 2000;

// SQLITE_BUSY and SQLITE_LOCKED: another connection holds a lock the statement needs.
bool isBusy(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code == u"5"_s || code == u"6"_s;
}

// The file's exclusive lock, on a connection of its own, held until destroyed. SQLite keeps
// a shared lock on a file in WAL mode for every connection that has it open, busy or idle,
// so the lock is granted only when no other program has the file open; and while it is held
// no program can open the file.
class FileLock {
public:
    enum Outcome { Taken, InUse, Unusable };

    explicit FileLock(const QString& path)
        : m_name(u"qm_lock_%1"_s.arg(quintptr(this), 0, 16))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(kLockPatienceMs));
    }
    ~FileLock()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen()) {
                // nothing was written: no statement here leaves a file behind
                QSqlQuery(db).exec(u"ROLLBACK"_s);
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    Outcome take()
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (!db.open())
            return Unusable;
        QSqlQuery q(db);
        if (!q.exec(u"PRAGMA locking_mode=EXCLUSIVE"_s))
            return Unusable;
        if (!q.exec(u"BEGIN EXCLUSIVE"_s))
            return isBusy(q.lastError()) ? InUse : Unusable;
        // In exclusive locking mode the lock outlives the transaction.
        return q.exec(u"COMMIT"_s) ? Taken : Unusable;
    }

    // Writes the journal back into the file and leaves WAL mode: closing a WAL connection
    // deletes the journal by its name, which after a replacement would be the journal of
    // the new file. The transaction then keeps the lock in rollback mode.
    bool leaveJournal()
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.exec(u"PRAGMA journal_mode=DELETE"_s) || !q.next()
            || q.value(0).toString().compare(u"delete"_s, Qt::CaseInsensitive) != 0)
            return false;
        q.finish();
        return q.exec(u"BEGIN EXCLUSIVE"_s);
    }

private:
    QString m_name;
};

bool copyInto(const QString& source, QFile& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (target.write(chunk) != chunk.size())
            return false;
    }
    if (in.error() != QFileDevice::NoError || !target.flush())
        return false;
    return ::fsync(target.handle()) == 0;
}

} // namespace

QString fileDatabasePath()
{
    return homePath(u"database/database.db"_s);
}

QString backupFolder()
{
    return homePath(u"Backup"_s);
}

QString fileDatabaseFilter()
{
    return u"数据文件(*.db)"_s;
}

static bool isSameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

void backupFileDatabase(Database& db, const QString& target)
{
    requireFileDatabase(db);
    // Renamed over the open file, the copy would be lost to the program's own journal.
    if (isSameFile(target, db.params().sqlitePath))
        throw DbError(u"不能备份到正在使用的数据库文件！"_s);
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath()))
        throw DbError(u"无法创建文件夹 "_s + info.absolutePath());
    // VACUUM INTO takes an empty file: the temporary one is made empty and owner-only.
    QTemporaryFile part(info.absoluteFilePath() + u".part-XXXXXX"_s);
    if (!part.open())
        throw DbError(u"无法写入 "_s + target);
    part.close();
    QSqlQuery q(db.handle());
    if (!q.prepare(u"VACUUM INTO ?"_s))
        throw DbError::fromEngine(q.lastError().text(), u"VACUUM INTO"_s, q.lastError().nativeErrorCode());
    q.addBindValue(part.fileName());
    if (!q.exec())
        throw DbError::fromEngine(q.lastError().text(), u"VACUUM INTO"_s, q.lastError().nativeErrorCode());
    q.finish();
    if (!syncPath(part.fileName(), false) || !QFile::setPermissions(part.fileName(), kDatabaseFileMode)
        || !replaceFile(part.fileName(), info.absoluteFilePath()))
        throw DbError(u"无法写入 "_s + target);
    part.setAutoRemove(false);
}

RestoreResult restoreFileDatabase(const QString& source, const QString& databasePath,
                                  const std::function<void()>& releaseConnection)
{
    const QFileInfo info(databasePath);
    // The open file itself is no copy: its newest pages may be in the journal.
    if (isSameFile(source, databasePath))
        return RestoreResult::SameFile;
    removeRestoreLeftovers(databasePath);
    QTemporaryFile copy(restoreCopyTemplate(databasePath));
    if (!copy.open())
        return RestoreResult::CopyFailed;
    // Held to the end, so that a program starting meanwhile takes it for no leftover (at
    // worst it removes it, and the replacement fails with the old file in place).
    holdRestoreCopy(copy.handle());
    if (!copyInto(source, copy))
        return RestoreResult::CopyFailed;
    if (!checkEmbeddedDatabaseFile(copy.fileName()))
        return RestoreResult::NotADatabase;
    if (!QFile::setPermissions(copy.fileName(), kDatabaseFileMode))
        return RestoreResult::CopyFailed;

    releaseConnection();
    const QString path = info.absoluteFilePath();
    std::optional<FileLock> lock;
    if (info.exists()) {
        lock.emplace(path);
        switch (lock->take()) {
        case FileLock::Taken:
            break;
        case FileLock::InUse:
            return RestoreResult::DatabaseInUse;
        case FileLock::Unusable:
            // A file SQLite cannot even begin a transaction on serves no program: it is
            // what a restore is for.
            lock.reset();
            break;
        }
        if (lock && !lock->leaveJournal())
            return RestoreResult::ReplaceFailed;
    }
    // Nobody else has the old file open, and nobody can open it while the lock is held:
    // journal files still there are leftovers that would be read as the restored file's.
    QFile::remove(path + u"-wal"_s);
    QFile::remove(path + u"-shm"_s);
    if (!replaceFile(copy.fileName(), path))
        return RestoreResult::ReplaceFailed;
    copy.setAutoRemove(false);
    return RestoreResult::Restored;
}

CompactResult compactFileDatabase(Database& db)
{
    requireFileDatabase(db);
    // The whole file is rewritten: only while no other program has it open, and none can
    // open it meanwhile. This program's second connection (a long list's count) would hold
    // the file like another program: it goes first and opens again at the next count.
    db.closeSideConnection();
    CompactResult result = CompactResult::Compacted;
    try {
        QSqlQuery q(db.handle());
        const auto run = [&](const QString& sql) {
            if (!q.exec(sql))
                throw DbError::fromEngine(q.lastError().text(), sql, q.lastError().nativeErrorCode());
        };
        run(u"PRAGMA busy_timeout=%1"_s.arg(kLockPatienceMs));
        run(u"PRAGMA locking_mode=EXCLUSIVE"_s);
        if (q.exec(u"BEGIN EXCLUSIVE"_s)) {
            run(u"COMMIT"_s);
            run(u"VACUUM"_s);
            // The rebuilt pages sit in the journal until written back; only then does the
            // file itself shrink.
            run(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
        } else if (isBusy(q.lastError())) {
            result = CompactResult::DatabaseInUse;
        } else {
            throw DbError::fromEngine(q.lastError().text(), u"BEGIN EXCLUSIVE"_s, q.lastError().nativeErrorCode());
        }
    } catch (const DbError&) {
        // the file is given back all the same; a connection that does not open again now
        // is opened before the next action
        try {
            db.reopen();
        } catch (const DbError&) {
        }
        throw;
    }
    // Whether the lock was taken or refused, SQLite holds on to the file's locks (a refused
    // exclusive lock leaves the one that keeps new programs out) until the file is closed:
    // only a new connection leaves the file as free as it was before.
    db.reopen();
    return result;
}

} // namespace qm
