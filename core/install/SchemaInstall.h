#pragma once

#include "core/data/EngineDriver.h"

#include <QString>

namespace qm {

class Database;

struct InstallOptions {
    QString adminName = QStringLiteral("admin");
    QString adminPasswordHash;   // already hashed (hashPassword); never the password itself
};

// Creates every table and index on an empty database and adds the rows the database ships
// with: the settings row, the bill counter, the colour-only size set "无", the two grid
// layouts and the first administrator with every right. All or nothing: one transaction.
// Throws DbError (for instance when a table already exists). False when the trigram
// indexes of the substring searches could not be made (PostgreSQL without pg_trgm in
// schema public): the database works, and those searches scan their tables until
// installTrigramIndexes adds them (see searchIndexesMissingText).
bool installSchema(Database& db, const InstallOptions& opt);

// Adds the trigram indexes of the substring searches that a database lacks, made without
// them or before a table's searches had one (also called by installSchema); those it has
// stay as they are. False when PostgreSQL lacks pg_trgm in schema public.
bool installTrigramIndexes(Database& db);

// Whether the engine can hold the trigram indexes: SQLite always, PostgreSQL with pg_trgm
// installed in schema public of the catalog.
bool hasTrigramSupport(Database& db);

// Whether the database has the trigram index of every table whose searches have one.
bool hasTrigramIndexes(Database& db);

// What the shop is told of a database without them all: the searches are slow, and the
// database tool's --add-search-indexes for this database (the file named, for SQLite),
// the tool named by its path beside the running program. A PostgreSQL catalog without
// pg_trgm in schema public first needs a superuser's CREATE EXTENSION; one with it is not
// sent to a superuser.
QString searchIndexesMissingText(Database& db);
// The same for an engine, whether pg_trgm is installed (PostgreSQL), the database file
// (SQLite; empty: none named) and the path of the database tool.
QString searchIndexesMissingText(Engine engine, bool trigramInstalled, const QString& file, const QString& tool);

} // namespace qm
