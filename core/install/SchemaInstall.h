#pragma once

#include "core/data/EngineDriver.h"

#include <QString>

namespace qm {

class Database;
struct ConnectionParams;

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

// Where pg_trgm stands in a PostgreSQL catalog: installed in schema public, missing but the
// connection's role may install it (it has CREATE on the catalog), or missing and another
// role must. SQLite needs no extension: Installed.
enum class TrigramExtension { Installed, RoleMayInstall, OthersMustInstall };
TrigramExtension trigramExtension(Database& db);

// What the shop is told of a database without them all: the searches are slow, and the
// database tool's --add-search-indexes on a line of its own, for this very database: the
// file (SQLite), or the server, port, user and catalog of the connection (PostgreSQL; never
// its password), each quoted for the shell, the tool named by its path beside the running
// program. Where pg_trgm is missing and the role may not install it, the catalog's owner or
// a role with CREATE on the catalog (a superuser only where there is no such role) is
// first asked for CREATE EXTENSION.
QString searchIndexesMissingText(Database& db);
// The same for a connection (`database.sqlitePath` is taken as it stands), the state of
// pg_trgm and the path of the database tool.
QString searchIndexesMissingText(const ConnectionParams& database, TrigramExtension extension, const QString& tool);

} // namespace qm
