/*
 * Sets up the databases tests run on: a SQLite file in its own folder, or a fresh schema on the
 * PostgreSQL server, with the full schema installed when asked. The server-side schemas, roles and
 * catalogs are dropped again on destruction. runAllTests decides whether the server cases run at
 * all. Names made on the server join the process ID with a shared counter, so parallel runs and
 * repeated objects do not clash.
 */
#include "tests/support/TestDatabase.h"

#include "core/base/PasswordHash.h"
#include "core/install/PostgresCatalog.h"
#include "core/install/SchemaInstall.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {
// One counter serves schemas, roles and catalogs alike. The atomic add keeps names distinct even
// when objects are made from several threads.
QAtomicInt g_schemaSeq;
}

QList<Engine> testEngines()
{
    return {Engine::Sqlite, Engine::Postgres};
}

int runAllTests()
{
    if (GTEST_FLAG_GET(list_tests) || pgServerNamed())
        return RUN_ALL_TESTS();
    if (!qEnvironmentVariableIsEmpty("CI")) {
        std::fprintf(stderr, "QUILLMART_PG is not set under CI: the PostgreSQL cases would not run\n");
        return 1;
    }
    const std::string asked = GTEST_FLAG_GET(filter);
    std::string filter = asked.empty() ? std::string("*") : asked;
    // A Google Test filter reads its positive patterns, then a '-', then negative ones joined by
    // ':'. Example: an empty filter becomes "*-" plus the server cases, and "Foo*-Bar" becomes
    // "Foo*-Bar:" plus them.
    filter += filter.find('-') == std::string::npos ? "-" : ":";
    filter += kServerCases;
    GTEST_FLAG_SET(filter, filter);
    const int result = RUN_ALL_TESTS();
    // A run that still had tests, or whose filter never named Postgres, reports its own result.
    // Only a filter that asked for Postgres cases alone ends as skipped.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() > 0
        || asked.find(engineName(Engine::Postgres)) == std::string::npos)
        return result;
    std::printf("[  SKIPPED ] %s: QUILLMART_PG names no server\n", asked.c_str());
    return kSkippedRun;
}

std::string engineName(Engine e)
{
    return e == Engine::Sqlite ? "Sqlite" : "Postgres";
}

TestDatabase::TestDatabase(Engine engine, bool withSchema)
{
    if (engine == Engine::Sqlite) {
        m_params.engine = Engine::Sqlite;
        m_params.sqlitePath = m_dir.filePath(u"database.db"_s);
        m_params.createIfMissing = true;
        m_db = Database::open(m_params);
        // Cleared after the first open, so openAnother() reopens the existing file instead of
        // making a new one.
        m_params.createIfMissing = false;
    } else {
        m_params = pgServerParams();
        m_params.schema = u"t_%1_%2"_s.arg(QCoreApplication::applicationPid())
                              .arg(g_schemaSeq.fetchAndAddRelaxed(1));
        ConnectionParams plain = m_params;
        plain.schema.clear();
        {
            auto admin = Database::open(plain);
            admin->execNative(u"DROP SCHEMA IF EXISTS \""_s + m_params.schema + u"\" CASCADE"_s);
            admin->execNative(u"CREATE SCHEMA \""_s + m_params.schema + u'"');
        }
        m_db = Database::open(m_params);
    }
    m_raw = m_db.get();
    if (withSchema) {
        setFastPasswordHashingForTests(true);
        InstallOptions opt;
        opt.adminPasswordHash = hashPassword(u"admin"_s);
        installSchema(*m_db, opt);
    }
}

TestDatabase::~TestDatabase()
{
    // Closes the test's own connection before the schema is dropped over a separate one.
    m_db.reset();
    if (m_params.engine == Engine::Postgres) {
        // Errors are swallowed because an exception escaping a destructor would end the program.
        try {
            ConnectionParams plain = m_params;
            plain.schema.clear();
            auto admin = Database::open(plain);
            admin->execNative(u"DROP SCHEMA IF EXISTS \""_s + m_params.schema + u"\" CASCADE"_s);
        } catch (...) {
        }
    }
}

std::unique_ptr<Database> TestDatabase::release()
{
    return std::move(m_db);
}

std::unique_ptr<Database> TestDatabase::openAnother() const
{
    return Database::open(m_params);
}

TestRole::TestRole(const QString& options)
    : m_name(u"qm_role_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(g_schemaSeq.fetchAndAddRelaxed(1)))
{
    openServerMaintenance(pgServerParams())->execNative(u"CREATE ROLE "_s + m_name + u' ' + options);
}

TestRole::~TestRole()
{
    try {
        openServerMaintenance(pgServerParams())->execNative(u"DROP ROLE IF EXISTS "_s + m_name);
    } catch (...) {
    }
}

TestCatalog::TestCatalog()
    : m_name(u"qm_catalog_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(g_schemaSeq.fetchAndAddRelaxed(1)))
{
}

TestCatalog::~TestCatalog()
{
    try {
        openServerMaintenance(pgServerParams())
            ->execNative(u"DROP DATABASE IF EXISTS \""_s + m_name + u"\" WITH (FORCE)"_s);
    } catch (...) {
    }
}

void TestCatalog::create(const QString& user, Trigram trigram)
{
    setFastPasswordHashingForTests(true);
    InstallOptions opt;
    opt.adminPasswordHash = hashPassword(u"admin"_s);
    ASSERT_TRUE(createCatalogWithSchema(params(user), m_name, opt));
    // Dropped removes the trigram extension after the install, and CASCADE takes the objects that
    // depend on it along with it.
    if (trigram == Trigram::Dropped)
        Database::open(params())->execNative(u"DROP EXTENSION pg_trgm CASCADE"_s);
}

ConnectionParams TestCatalog::params(const QString& user) const
{
    ConnectionParams p = pgServerParams();
    p.database = m_name;
    if (!user.isEmpty())
        p.user = user;
    return p;
}

} // namespace qm::test
