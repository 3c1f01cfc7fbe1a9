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

// The values of one column that are `text` with blanks around it (nameBlanks,
// core/base/TypedName.h), for storedNameFor to compare: what is left once the text is taken
// out and the blanks trimmed is nothing. Only such names travel, however many cards or names
// merely contain a short text; the like lets a trigram index narrow the rows first. Table and
// column ("[卡号]") come from the code.
QStringList namesWithBlanksAround(Database& db, const QString& table, Column column, const QString& text);

} // namespace qm
