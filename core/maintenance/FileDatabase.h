#pragma once

#include <QString>

#include <functional>

namespace qm {

class Database;

// Backup, restore and compaction of the single-user edition's database file.

// database/database.db in the data folder.
QString fileDatabasePath();
// Backup/ in the data folder, where the backup and restore dialogs open.
QString backupFolder();
// The file dialogs' filter: the file database's own type.
QString fileDatabaseFilter();

// Writes a consistent copy of the open file database to `target` while the program runs
// (committed data only, WAL included): to a temporary file beside the target, renamed over
// it when complete, so a failure leaves any earlier file there as it was. The database's
// own file is refused as a target. Throws DbError.
void backupFileDatabase(Database& db, const QString& target);

enum class RestoreResult {
    Restored,
    SameFile,        // the chosen file is the database itself
    CopyFailed,      // the chosen file could not be read or the copy not written
    NotADatabase,    // the copy is not a sound database of this program
    DatabaseInUse,   // another program has the file open, working or idle
    ReplaceFailed,   // the copy could not take the database's place
};

// Copies `source` to a temporary file beside `databasePath`, checks the copy, then calls
// `releaseConnection` (which must close every connection of this program to the file),
// takes the file's exclusive lock and only then renames the copy over the database. On any
// result but Restored the old file is there as it was; releaseConnection has been called
// only for DatabaseInUse and ReplaceFailed. A process killed at any moment leaves the old
// file or the new one whole, and the copies such a process left are removed by the next
// restore (and the next start of the program).
RestoreResult restoreFileDatabase(const QString& source, const QString& databasePath,
                                  const std::function<void()>& releaseConnection);

enum class CompactResult {
    Compacted,
    DatabaseInUse,   // another program has the file open, working or idle: nothing was done
};

// Rebuilds the open file database to give free pages back, under the file's exclusive
// lock. The program's own second connection is closed first, as it is no other program;
// afterwards, compacted or refused, the connection is opened again, so that the file is
// as free for other programs as before. Throws DbError.
CompactResult compactFileDatabase(Database& db);

} // namespace qm
