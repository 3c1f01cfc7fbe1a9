#pragma once

#include <QString>

namespace qm {

// Whether a file is a sound SQLite database of this program: SQLite's own integrity
// check passes and every table of the schema is there with every column. The file is
// opened on a connection of its own, nothing is written to it, and the connection is
// closed again before returning. On false, `reason` (when given) says what is wrong, for
// a log; the windows show their own message.
bool checkEmbeddedDatabaseFile(const QString& path, QString* reason = nullptr);

} // namespace qm
