#pragma once

#include <QString>
#include <QStringList>

namespace qm {

class Database;

// The values of one column of a reference table in the order they were entered, for the
// drop-down lists of the windows. Table and column come from the code, never from input.
QStringList dictionaryNames(Database& db, const QString& table, const QString& column);
QStringList dictionaryNames(const QString& table, const QString& column);   // on qm::db()

} // namespace qm
