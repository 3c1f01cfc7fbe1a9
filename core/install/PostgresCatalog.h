#pragma once

#include "core/data/Database.h"

#include <QString>
#include <memory>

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

// Creates the catalog `catalog` on the server and installs the schema with its shipped
// rows and first administrator into it. False, with nothing changed, when the catalog is
// there already. A failed install drops the new catalog again, so that a later attempt
// starts from nothing. Throws DbError when the server refuses.
bool createCatalogWithSchema(const ConnectionParams& server, const QString& catalog,
                             const InstallOptions& opt);

} // namespace qm
