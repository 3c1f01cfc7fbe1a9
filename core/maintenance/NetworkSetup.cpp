/*
 * Serves the choice of edition: the settings file the choice is written to, a server connection
 * test, and creating the program's catalog on a server with a first administrator taken from the
 * current database.
 */
#include "core/maintenance/NetworkSetup.h"

#include "core/base/IniFile.h"
#include "core/base/PasswordHash.h"
#include "core/base/Paths.h"
#include "core/data/Database.h"
#include "core/data/NetworkConnection.h"
#include "core/maintenance/SettingsWrite.h"
#include "core/install/PostgresCatalog.h"

using namespace Qt::StringLiterals;

namespace qm {

IniFile networkSettingsFile()
{
    IniFile ini(homePath(u"setini/init_ini.ini"_s));
    ini.setOwnerOnly(true);
    return ini;
}

bool testServerConnection(const QString& server, const QString& user, const QString& password,
                          const QString& catalog)
{
    try {
        auto db = Database::open(networkEditionParams(server, user, password, catalog));
        // Opening alone proves nothing: a trivial query must run too, and a DbError from either
        // step is reported as false.
        db->scalar(u"select 1"_s);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

bool saveSingleUserEdition(IniFile& ini)
{
    return writeSettings(ini, {{u"setnet"_s, u"net"_s, u"0"_s}});
}

bool saveNetworkEdition(IniFile& ini, const QString& server, const QString& password)
{
    // All three keys go in one writeSettings call, and its result is returned as it stands.
    return writeSettings(ini, {{u"setnet"_s, u"sn"_s, server},
                               {u"setnet"_s, u"pw"_s, password},
                               {u"setnet"_s, u"net"_s, u"1"_s}});
}

AttachResult attachServerDatabase(const QString& server, const QString& user, const QString& password,
                                  const InstallOptions& firstAdministrator, const QString& catalog)
{
    const ConnectionParams params = networkEditionParams(server, user, password, catalog);
    try {
        // Failing to reach the server is told apart from the creation step; a DbError during
        // creation is reported as AlreadyAttached, as a false return is.
        openServerMaintenance(params);
    } catch (const DbError&) {
        return AttachResult::ConnectFailed;
    }
    try {
        return createCatalogWithSchema(params, catalog, firstAdministrator) ? AttachResult::Attached
                                                                            : AttachResult::AlreadyAttached;
    } catch (const DbError&) {
        return AttachResult::AlreadyAttached;
    }
}

std::optional<InstallOptions> firstAdministratorFrom(Database& db, const QString& userName)
{
    const QVariant hash = db.scalar(u"select [密码] from [管理员] where [用户名]=?"_s, {userName});
    // No row, a null password or text that does not look like a hash gives nullopt; only a stored
    // hash is passed on, never a plain password.
    if (!hash.isValid() || hash.isNull() || !looksLikePasswordHash(hash.toString()))
        return std::nullopt;
    InstallOptions opt;
    opt.adminName = userName;
    opt.adminPasswordHash = hash.toString();
    return opt;
}

} // namespace qm
