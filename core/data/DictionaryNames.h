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
// merely contain a short text. The column's trigram index (TableDef::trigramColumns) narrows
// the rows first, for a box that looks up on every keystroke: at 50,000 members, once the
// typed part of a card is in few rows, it takes about 1 ms on either engine where reading
// the table takes 5 to 15.
// What the index cannot narrow costs a read of the table as before: a text under three
// characters, one whose trigrams nearly every row holds (a prefix all cards share; SQLite
// then reads the index too, up to twice the time), and a database made before the column
// had its index, until installTrigramIndexes adds it. Table and column ("[卡号]") come from
// the code; the column is a bare one of the table.
QStringList namesWithBlanksAround(Database& db, const QString& table, Column column, const QString& text);
// Its statement, as it runs.
SqlStatement namesWithBlanksAroundStatement(Database& db, const QString& table, Column column, const QString& text);

} // namespace qm
