#pragma once

#include "core/data/EngineDriver.h"

#include <QString>
#include <QStringList>

namespace qm {

// The engine's text that creates every table of the schema with its unique and plain
// indexes, one statement per entry, in order (tables first).
QStringList schemaDdl(Engine engine);

// The engine's text of the trigram indexes (TableDef::trigramColumns). SQLite: an FTS5
// trigram table over the columns, its content read from the table, kept in step by
// triggers that fire on inserts, deletes and changes of those columns only (stock
// bookings change other columns and so never touch it). PostgreSQL: a GIN index per
// column with the pg_trgm operator class of schema public, where the extension lives
// once per catalog; the caller checks that it is installed there.
QStringList trigramDdl(Engine engine);

// PostgreSQL: whether pg_trgm is installed in schema public of the connected catalog.
// The statement to ask it, and the one a superuser runs when it is missing.
QString pgTrigramInstalledQuery();
QString pgTrigramCreateStatement();

// A name as PostgreSQL stores it: ASCII letters lowered, everything else as written.
// The dialect lowers bracketed names the same way, so "[gdId]" finds the column "gdid".
QString pgIdentifier(const QString& name);

} // namespace qm
