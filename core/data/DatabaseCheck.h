#pragma once

#include <QString>
#include <QtGlobal>

namespace qm {

class Database;

// The embedded database is checked at opening, so that a damaged or foreign file is
// refused at start instead of failing at the first query (or silently using bad pages).
// Both throw DbError naming the fault (for the log; the window shows its own message).

// Before the file is opened: not empty, and the SQLite header. Opening would otherwise
// turn an empty file into an empty database.
void checkDatabaseFile(const QString& path);

// On the opened file: every table of this schema is there, and, for a file of up to
// kQuickCheckBytes, PRAGMA quick_check finds every page sound.
void checkDatabaseContent(Database& db, qint64 fileBytes);

// A file this large checks in about a second; a larger one is only opened.
inline constexpr qint64 kQuickCheckBytes = 128LL * 1024 * 1024;

} // namespace qm
