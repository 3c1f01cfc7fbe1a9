/*
 * Backs up, restores and compacts the file database through the maintenance layer. Each action
 * first gets the open database through fileDatabase, which turns the network engine away. File
 * names come from the services' file dialogs in the backup folder, and long work runs under the
 * wait cursor. Each outcome is reported in one message.
 */
#include "core/ui/maintenance/DatabaseFileActions.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/maintenance/FileDatabase.h"
#include "core/ui/maintenance/BusyCursor.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// The open file database; nullptr after saying why there is none to work on.
Database* fileDatabase()
{
    Database* open = nullptr;
    // db() runs under guarded, so a failure there is reported and the action ends with nullptr.
    if (!guarded([&] { open = &db(); }))
        return nullptr;
    if (open->engine() != Engine::Sqlite) {
        showWarning(u"网络版的数据保存在服务器上，备份、恢复和压缩数据库只用于单机版！"_s);
        return nullptr;
    }
    return open;
}

} // namespace

void backupDatabase()
{
    Database* file = fileDatabase();
    if (!file)
        return;
    // The folder is created first so the save dialog can open in it even on the first backup.
    QDir().mkpath(backupFolder());
    QString target = services().saveFileName(u"备份数据库"_s, backupFolder(), fileDatabaseFilter());
    // An empty name means the dialog was cancelled. A name without a suffix gets .db, so "shop"
    // becomes "shop.db", while "shop.bak" is kept as typed.
    if (target.isEmpty())
        return;
    // the restore dialog offers files of the database's own type only
    if (QFileInfo(target).suffix().isEmpty())
        target += u".db"_s;
    const bool done = guarded([&] {
        BusyCursor busy;
        backupFileDatabase(*file, target);
    });
    if (done)
        showInfo(u"数据库备份成功！"_s);
}

void restoreDatabase()
{
    Database* file = fileDatabase();
    if (!file)
        return;
    const QString source = services().openFileName(u"恢复数据库"_s, backupFolder(), fileDatabaseFilter());
    if (source.isEmpty())
        return;
    // The parameters are copied before the call because the callback lets go of the program's
    // connection, and they are needed afterwards to open it again.
    const ConnectionParams params = file->params();
    RestoreResult result = RestoreResult::CopyFailed;
    {
        // The block ends the wait cursor before any message box appears.
        BusyCursor busy;
        result = restoreFileDatabase(source, params.sqlitePath, [] { DataModule1->useConnection(nullptr); });
    }
    const QString kept = u"原数据库保持不变。"_s;
    switch (result) {
    case RestoreResult::Restored:
        showWarning(u"数据库恢复成功，请重新运行本软件！"_s);
        return;
    case RestoreResult::SameFile:
        showError(u"所选文件就是正在使用的数据库，不能用来恢复！"_s + kept);
        return;
    case RestoreResult::NotADatabase:
        showError(u"所选文件不是本软件的数据库或已经损坏，不能恢复！"_s + kept);
        return;
    case RestoreResult::CopyFailed:
        showError(u"数据库文件复制失败，不能恢复！"_s + kept);
        return;
    case RestoreResult::DatabaseInUse:
    case RestoreResult::ReplaceFailed:
        break;
    }
    // The connection was let go for the replacement that did not happen: the old file is
    // still the database, so work goes on with it.
    guarded([&] { DataModule1->useConnection(Database::open(params)); });
    // Only these two outcomes open the connection again; every other outcome has returned above.
    showError((result == RestoreResult::DatabaseInUse ? u"数据库正在被其他程序使用，不能恢复！"_s
                                                      : u"数据库文件替换失败，不能恢复！"_s)
              + kept);
}

void compactDatabase()
{
    Database* file = fileDatabase();
    if (!file)
        return;
    CompactResult result = CompactResult::Compacted;
    const bool done = guarded([&] {
        BusyCursor busy;
        result = compactFileDatabase(*file);
    });
    if (!done)
        return;
    // Compacted is only the starting value. A failure inside the lambda has been reported and
    // returned above, so here only DatabaseInUse changes the message.
    if (result == CompactResult::DatabaseInUse)
        showError(u"数据库正在被其他程序使用，不能压缩！"_s);
    else
        showInfo(u"数据库压缩成功！"_s);
}

} // namespace qm
