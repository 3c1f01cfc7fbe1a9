/*
 * Creates and fills a PostgreSQL catalog. A maintenance connection to the server's postgres
 * database checks for the catalog and creates it, then a second connection to the new catalog
 * installs pg_trgm where it can, followed by the schema. The extension is tried before
 * installSchema so that the trigram indexes are built with the tables. A failed install drops the
 * new catalog through the maintenance connection, which is still open.
 */
#include "core/install/PostgresCatalog.h"

#include "core/install/SchemaDdl.h"
#include "core/install/SchemaInstall.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QString quotedName(const QString& name)
{
    QString n = name;
    // Inner double quotes are doubled so the name stays one identifier in CREATE and DROP
    // DATABASE, which take no bound values.
    n.replace(u'"', u"\"\""_s);
    return u'"' + n + u'"';
}

} // namespace

std::unique_ptr<Database> openServerMaintenance(ConnectionParams server)
{
    server.engine = Engine::Postgres;
    server.database = u"postgres"_s;
    server.schema.clear();
    return Database::open(server);
}

bool postgresCatalogExists(Database& maintenance, const QString& catalog)
{
    // isValid is false when no row comes back, meaning the catalog is absent.
    return maintenance.scalar(u"select 1 from pg_database where datname = ?"_s, {catalog}).isValid();
}

void createPostgresCatalog(Database& maintenance, const QString& catalog)
{
    maintenance.execNative(u"CREATE DATABASE "_s + quotedName(catalog)
                           + u" ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0"_s);
}

std::optional<QString> installTrigramExtension(Database& db)
{
    if (hasTrigramSupport(db))
        return std::nullopt;
    try {
        db.execNative(pgTrigramCreateStatement());
    } catch (const DbError& e) {
        // A refusal is returned instead of thrown, so the schema is still installed, only without
        // the search indexes.
        return e.message();
    }
    return std::nullopt;
}

std::optional<QString> installCatalogSchema(Database& db, const InstallOptions& opt)
{
    const std::optional<QString> extensionFault = installTrigramExtension(db);
    // The extension's fault is held until installSchema finishes, so a schema failure still
    // throws.
    installSchema(db, opt);
    return extensionFault;
}

bool createCatalogWithSchema(const ConnectionParams& server, const QString& catalog,
                             const InstallOptions& opt)
{
    auto maintenance = openServerMaintenance(server);
    // An existing catalog gives false before anything is created.
    if (postgresCatalogExists(*maintenance, catalog))
        return false;
    createPostgresCatalog(*maintenance, catalog);
    try {
        ConnectionParams params = server;
        params.engine = Engine::Postgres;
        params.database = catalog;
        params.schema.clear();
        auto db = Database::open(params);
        installCatalogSchema(*db, opt);
    } catch (const DbError&) {
        try {
            // Errors from the drop are swallowed so that the original DbError is the one rethrown.
            maintenance->execNative(u"DROP DATABASE IF EXISTS "_s + quotedName(catalog));
        } catch (const DbError&) {
        }
        throw;
    }
    return true;
}

} // namespace qm
