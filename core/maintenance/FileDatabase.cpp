#include "core/maintenance/FileDatabase.h"

#include "core/base/Paths.h"
#include "core/data/Database.h"
#include "core/maintenance/EmbeddedDatabaseCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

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
        throw DbError(q.lastError().text());
    q.addBindValue(part.fileName());
    if (!q.exec())
        throw DbError(q.lastError().text());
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
    QTemporaryFile copy(info.absoluteFilePath() + u".restore-XXXXXX"_s);
    if (!copy.open() || !copyInto(source, copy))
        return RestoreResult::CopyFailed;
    copy.close();
    if (!checkEmbeddedDatabaseFile(copy.fileName()))
        return RestoreResult::NotADatabase;
    if (!QFile::setPermissions(copy.fileName(), kDatabaseFileMode))
        return RestoreResult::CopyFailed;

    releaseConnection();
    // The last connection to close writes the journal back and removes it. One that stays
    // belongs to another program still working on the old file; it would be replayed into
    // the restored one.
    const QString wal = info.absoluteFilePath() + u"-wal"_s;
    if (QFileInfo(wal).size() > 0)
        return RestoreResult::DatabaseInUse;
    if (!replaceFile(copy.fileName(), info.absoluteFilePath()))
        return RestoreResult::ReplaceFailed;
    copy.setAutoRemove(false);
    QFile::remove(wal);
    QFile::remove(info.absoluteFilePath() + u"-shm"_s);
    return RestoreResult::Restored;
}

void compactFileDatabase(Database& db)
{
    requireFileDatabase(db);
    db.execNative(u"VACUUM"_s);
    // The rebuilt pages sit in the journal until written back; only then does the file
    // itself shrink.
    db.execNative(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
}

} // namespace qm
