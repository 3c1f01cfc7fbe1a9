#pragma once

#include "core/data/Database.h"

#include <QString>

namespace qm {

// "host" or "host:port" into the host and port of the params (a folder path names a Unix
// socket directory); blanks around it do not count, and a port that is no number stays
// part of the host.
void setServerAddress(ConnectionParams& params, const QString& server);

// The connection values of the network edition's server as the settings name it: the
// server text is "host" or "host:port" (a folder path names a Unix socket directory);
// connections give up after 5 seconds.
ConnectionParams networkEditionParams(const QString& serverName, const QString& user,
                                      const QString& password, const QString& catalog);

} // namespace qm
