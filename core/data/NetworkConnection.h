#pragma once

#include "core/data/Database.h"

#include <QString>

namespace qm {

// The connection values of the network edition's server as the settings name it: the
// server text is "host" or "host:port" (a folder path names a Unix socket directory);
// connections give up after 5 seconds.
ConnectionParams networkEditionParams(const QString& serverName, const QString& user,
                                      const QString& password, const QString& catalog);

} // namespace qm
