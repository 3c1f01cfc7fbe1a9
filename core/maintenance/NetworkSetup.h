#pragma once

#include "core/install/SchemaInstall.h"

#include <QString>

#include <optional>

namespace qm {

class Database;
class IniFile;

// The network setup's own connections; the program's connection is never touched.

// The settings file the network setup writes: setini/init_ini.ini, kept readable by its
// owner only because it may hold the server password.
IniFile networkSettingsFile();

// Opens the catalog fzdata on the server with the user and password and closes it again;
// false when that fails for any reason. `catalog` is for tests.
bool testServerConnection(const QString& server, const QString& user, const QString& password,
                          const QString& catalog = QStringLiteral("fzdata"));

// The single-user edition: [setnet] net = 0 only. False when the file was not written.
bool saveSingleUserEdition(IniFile& ini);
// The network edition: [setnet] sn and pw first and net = 1 last, so that a write that
// fails part way leaves the program starting on the edition it used before.
bool saveNetworkEdition(IniFile& ini, const QString& server, const QString& password);

enum class AttachResult { Attached, ConnectFailed, AlreadyAttached };
// Creates the catalog with the schema on the server, as the database tool does, with the
// first administrator given. Any failure after the server was reached counts as
// AlreadyAttached, as the window reports it.
AttachResult attachServerDatabase(const QString& server, const QString& user, const QString& password,
                                  const InstallOptions& firstAdministrator,
                                  const QString& catalog = QStringLiteral("fzdata"));

// The logged-in user's row as the first administrator of a new catalog: the name and the
// stored password hash. nullopt when the row or its hash is missing.
std::optional<InstallOptions> firstAdministratorFrom(Database& db, const QString& userName);

} // namespace qm
