#pragma once

#include "core/data/SqlText.h"

#include <QString>
#include <QStringList>

namespace qm {

class Database;

// The values of one column of a reference table in the order they were entered, for the
// drop-down lists of the windows. Table and column come from the code, never from input.
QStringList dictionaryNames(Database& db, const QString& table, const QString& column);
QStringList dictionaryNames(const QString& table, const QString& column);   // on qm::db()

// The values of one column that contain `text` (a bound, escaped like): the stored names
// that may be that text with blanks around it, for storedNameFor (core/base/TypedName.h)
// to compare. Table and column ("[卡号]") come from the code.
QStringList namesContaining(Database& db, const QString& table, Column column, const QString& text);

} // namespace qm
