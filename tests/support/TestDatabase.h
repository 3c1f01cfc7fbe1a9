#pragma once

#include "core/data/Database.h"
#include "tests/support/PgServer.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace qm::test {

// The engines the database tests run on: SQLite always, PostgreSQL when QUILLMART_PG
// names a server ("host:port", the host may be a socket folder). Under CI a missing
// QUILLMART_PG is an error, so PostgreSQL tests never skip silently there.
QList<Engine> testEngines();
std::string engineName(Engine e);
// The name of an engine parameter's case: ".../Sqlite", ".../Postgres".
inline std::string engineParamName(const ::testing::TestParamInfo<Engine>& info)
{
    return engineName(info.param);
}

// The exit code of a test program's run: `runResult`, or the code ctest counts as skipped
// (kSkippedRun) when the run was asked for PostgreSQL cases alone and none ran, because
// QUILLMART_PG names no server (ctest runs each case by its name, from a list that may be
// older than the environment). Such a run would otherwise pass having tested nothing.
constexpr int kSkippedRun = 77;
int runResultWithServerCasesSkipped(int runResult);
}
namespace qm {
// readable parameter names in test output
inline void PrintTo(Engine e, std::ostream* os) { *os << (e == Engine::Sqlite ? "Sqlite" : "Postgres"); }
}
namespace qm::test {

// A fresh database for one test: a file in a temporary folder, or a schema of its own on
// the PostgreSQL server, dropped again at the end.
class TestDatabase {
public:
    explicit TestDatabase(Engine engine, bool withSchema = true);
    ~TestDatabase();
    Database& db() { return *m_db; }
    // Hands the connection to the data module (DataModule1 must exist); db() stays valid
    // until the data module lets it go.
    std::unique_ptr<Database> release();
    // Opens a second, independent connection to the same database (two programs at once).
    std::unique_ptr<Database> openAnother() const;
    const ConnectionParams& params() const { return m_params; }

private:
    QTemporaryDir m_dir;
    ConnectionParams m_params;
    std::unique_ptr<Database> m_db;
    Database* m_raw = nullptr;
};

} // namespace qm::test
