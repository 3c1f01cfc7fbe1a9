/*
 * Turns the server text of the settings into connection parameters for the PostgreSQL engine.
 */
#include "core/data/NetworkConnection.h"

namespace qm {

void setServerAddress(ConnectionParams& params, const QString& server)
{
    QString host = server.trimmed();
    // The last colon splits off the port: db:5433 gives host db and port 5433. A colon at the
    // start, or a port that is no number, leaves the whole text as the host.
    const int colon = int(host.lastIndexOf(u':'));
    if (colon > 0) {
        bool ok = false;
        const int port = host.mid(colon + 1).toInt(&ok);
        if (ok) {
            params.port = port;
            host.truncate(colon);
        }
    }
    params.host = host;
}

ConnectionParams networkEditionParams(const QString& serverName, const QString& user,
                                      const QString& password, const QString& catalog)
{
    ConnectionParams params;
    params.engine = Engine::Postgres;
    setServerAddress(params, serverName);
    params.user = user;
    params.password = password;
    params.database = catalog;
    params.connectTimeoutSec = 5;
    return params;
}

} // namespace qm
