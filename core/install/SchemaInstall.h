#pragma once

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
// Throws DbError (for instance when a table already exists).
void installSchema(Database& db, const InstallOptions& opt);

// Adds the trigram indexes of the substring searches to a database made without them
// (also called by installSchema). False when PostgreSQL lacks pg_trgm in schema public.
bool installTrigramIndexes(Database& db);

} // namespace qm
