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

// The engines the database tests run on: SQLite and PostgreSQL, always, so that the list of
// cases ctest keeps holds both whatever the environment said when it was made. A case runs
// on PostgreSQL when QUILLMART_PG names a server ("host:port", the host may be a socket
// folder); without one, runAllTests leaves the PostgreSQL cases out of the run.
QList<Engine> testEngines();
std::string engineName(Engine e);
// The name of an engine parameter's case: ".../Sqlite", ".../Postgres".
inline std::string engineParamName(const ::testing::TestParamInfo<Engine>& info)
{
    return engineName(info.param);
}

// A parameterised case whose parameter's name ends in "Postgres" (".../Postgres",
// ".../Colours_Postgres") needs the server.
constexpr const char* kServerCases = "*/*.*/*Postgres";

// The exit code ctest counts as skipped.
constexpr int kSkippedRun = 77;

// Runs the cases of the command line, for the test programs' main. Without a server the
// PostgreSQL cases are left out; a run asked for such cases alone (ctest runs each case by
// its name) then ran nothing and ends with kSkippedRun, so that it is reported skipped,
// never passed. Under CI a missing server fails the run: there the PostgreSQL cases must
// run. A case of one engine alone (a race between two desks on the server) skips itself
// with GTEST_SKIP when !pgServerNamed().
int runAllTests();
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

// A role of the tests' server for one case, made with `options` ("LOGIN CREATEDB"), dropped
// at the end. Declared before the catalogs it owns or made, so that it goes after them.
class TestRole {
public:
    explicit TestRole(const QString& options);
    ~TestRole();
    TestRole(const TestRole&) = delete;
    TestRole& operator=(const TestRole&) = delete;
    const QString& name() const { return m_name; }

private:
    QString m_name;
};

// A catalog of the tests' server for what the tests' own cannot show (no pg_trgm, an owner
// other than the role that made its tables), dropped at the end of the case with all it
// holds, whoever is still connected to it.
class TestCatalog {
public:
    enum class Trigram { Installed, Dropped };
    TestCatalog();
    ~TestCatalog();
    TestCatalog(const TestCatalog&) = delete;
    TestCatalog& operator=(const TestCatalog&) = delete;
    // Creates it as the role `user` (empty: the tests' user), with every table in schema
    // public, as the network setup window makes a catalog. Trigram::Dropped then drops
    // pg_trgm and the search indexes with it, as in a catalog made where it could not be
    // installed.
    void create(const QString& user = {}, Trigram trigram = Trigram::Installed);
    const QString& name() const { return m_name; }
    // Connection values of the tests' server on this catalog, as `user` (empty: the tests' user).
    ConnectionParams params(const QString& user = {}) const;

private:
    QString m_name;
};

} // namespace qm::test
