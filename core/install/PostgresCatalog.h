#pragma once

#include "core/data/Database.h"

#include <QString>
#include <memory>
#include <optional>

namespace qm {

struct InstallOptions;

// Creating a catalog of the network edition on a PostgreSQL server, shared by the
// database tool and the network setup window.

// A connection to the server's maintenance database ("postgres") with the server, user
// and password of `server`; its catalog is ignored. Throws DbError.
std::unique_ptr<Database> openServerMaintenance(ConnectionParams server);
bool postgresCatalogExists(Database& maintenance, const QString& catalog);
// Code-point text order and no locale surprises, the same as the file database.
void createPostgresCatalog(Database& maintenance, const QString& catalog);

// Installs pg_trgm into schema public of the connected catalog, where it is missing. It is
// a trusted extension: the catalog's owner, or a role with CREATE on the catalog, may
// install it. The engine's reason when it could not be installed; nullopt when it is in
// place.
std::optional<QString> installTrigramExtension(Database& db);

// Installs the schema into the empty connected catalog, pg_trgm first where the role may
// install it, so that the search indexes come with the tables: the one way the database
// tool and the network setup window make a catalog's schema. The reason pg_trgm could not
// be installed (the catalog then works without the search indexes, and the back office
// names the remedy); nullopt when the indexes are in place. Throws DbError as
// installSchema.
std::optional<QString> installCatalogSchema(Database& db, const InstallOptions& opt);

// Creates the catalog `catalog` on the server and installs the schema with its shipped
// rows and first administrator into it (installCatalogSchema). False, with nothing
// changed, when the catalog is there already. A failed install drops the new catalog
// again, so that a later attempt starts from nothing. Throws DbError when the server
// refuses.
bool createCatalogWithSchema(const ConnectionParams& server, const QString& catalog,
                             const InstallOptions& opt);

} // namespace qm
