#pragma once

#include "core/data/EngineDriver.h"

#include <QString>
#include <QStringList>

namespace qm {

struct TableDef;

// The engine's text that creates every table of the schema with its unique and plain
// indexes, one statement per entry, in order (tables first).
QStringList schemaDdl(Engine engine);

// The engine's text of one table's trigram index (TableDef::trigramColumns; nothing for a
// table without them). SQLite: an FTS5 trigram table over the columns, its content read
// from the table, kept in step by triggers that fire on inserts, deletes and changes of
// those columns only (stock bookings and member totals change other columns and so never
// touch it). PostgreSQL: a GIN index per column with the pg_trgm operator class of schema
// public, where the extension lives once per catalog; the caller checks that it is
// installed there.
QStringList trigramDdl(Engine engine, const TableDef& t);

// PostgreSQL: whether pg_trgm is installed in schema public of the connected catalog.
// The statement to ask it, and the one a superuser runs when it is missing.
QString pgTrigramInstalledQuery();
QString pgTrigramCreateStatement();

// A name as PostgreSQL stores it: ASCII letters lowered, everything else as written.
// The dialect lowers bracketed names the same way, so "[gdId]" finds the column "gdid".
QString pgIdentifier(const QString& name);

} // namespace qm
