#pragma once

// The PostgreSQL server the tests and the benchmarks run on besides SQLite, as the
// environment names it. Header only: the benchmarks do not link the test support library.

#include "core/data/Database.h"
#include "core/data/NetworkConnection.h"

#include <QString>
#include <QtGlobal>

namespace qm::test {

// Whether QUILLMART_PG names a server.
inline bool pgServerNamed()
{
    return !qEnvironmentVariableIsEmpty("QUILLMART_PG");
}

// Connection values of that server: QUILLMART_PG is "host:port" (the host may be a socket
// folder), QUILLMART_PG_USER and QUILLMART_PG_DB name the user and the database.
inline ConnectionParams pgServerParams()
{
    using namespace Qt::StringLiterals;
    ConnectionParams p;
    p.engine = Engine::Postgres;
    setServerAddress(p, qEnvironmentVariable("QUILLMART_PG"));
    p.user = qEnvironmentVariable("QUILLMART_PG_USER", u"postgres"_s);
    p.database = qEnvironmentVariable("QUILLMART_PG_DB", u"quillmart_test"_s);
    return p;
}

} // namespace qm::test
