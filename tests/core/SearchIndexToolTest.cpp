// The database tool adding the search indexes for the shop's role to a catalog that has
// passed to another role: the role owns the tables but may no longer create in their
// schema, and the tool says what the catalog's owner must run, makes nothing until then,
// and adds them once the owner has.
#include "core/install/PostgresCatalog.h"
#include "core/install/SchemaDdl.h"
#include "core/install/SchemaInstall.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A role of the tests' server for one case. Declared before the catalogs it owns or made,
// so that it goes after them.
class ToolCaseRole {
public:
    explicit ToolCaseRole(const QString& options)
    {
        static int made = 0;
        name = u"qm_role_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++made);
        qm::openServerMaintenance(qm::test::pgServerParams())->execNative(u"CREATE ROLE "_s + name + u' ' + options);
    }
    ~ToolCaseRole()
    {
        try {
            qm::openServerMaintenance(qm::test::pgServerParams())->execNative(u"DROP ROLE IF EXISTS "_s + name);
        } catch (...) {
        }
    }
    ToolCaseRole(const ToolCaseRole&) = delete;
    ToolCaseRole& operator=(const ToolCaseRole&) = delete;

    QString name;
};

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun addSearchIndexes(const qm::ConnectionParams& p)
{
    QProcess tool;
    tool.start(QString::fromUtf8(QM_PROGRAM_DIR) + u"/quillmart-dbinit"_s,
               {u"--engine"_s, u"postgres"_s, u"--add-search-indexes"_s, u"--host"_s, p.host, u"--port"_s,
                QString::number(p.port), u"--user"_s, p.user, u"--database"_s, p.database});
    tool.waitForFinished(60000);
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput()), QString::fromUtf8(tool.readAllStandardError())};
}

TEST(SearchIndexTool, TellsWhatTheCatalogsOwnerMustRunForARoleThatMayNotCreateInTheSchema)
{
    if (!qm::test::pgServerNamed())
        GTEST_SKIP() << "QUILLMART_PG names no server";
    // pg_trgm installed by a superuser before, or not: the owner may install that one too
    for (const bool extensionThere : {true, false}) {
        SCOPED_TRACE(extensionThere ? "pg_trgm installed" : "no pg_trgm");
        const ToolCaseRole shop(u"LOGIN CREATEDB"_s);
        const ToolCaseRole owner(u"NOLOGIN"_s);
        qm::test::TestCatalog catalog;
        // the shop's role made the catalog and its tables; then the catalog passed to another role
        ASSERT_NO_FATAL_FAILURE(catalog.create(shop.name));
        auto superuser = qm::Database::open(catalog.params());
        superuser->execNative(u"ALTER DATABASE "_s + catalog.name() + u" OWNER TO "_s + owner.name);
        if (extensionThere)
            superuser->execNative(qm::pgTrigramCreateStatement());

        const ToolRun refused = addSearchIndexes(catalog.params(shop.name));
        EXPECT_EQ(refused.exitCode, 1);
        QStringList statements;
        if (!extensionThere)
            statements << qm::pgTrigramCreateStatement();
        statements << u"GRANT CREATE ON SCHEMA public TO "_s + shop.name;
        // in the tool's words, not the engine's (a note on pg_trgm before it quotes the engine)
        const QString refusal = refused.err.section(u"quillmart-dbinit: "_s, 1);
        EXPECT_TRUE(refusal.startsWith(u"the role "_s + shop.name + u" may not create the search indexes"_s))
            << refused.err.toStdString();
        EXPECT_TRUE(refusal.contains(u"must first run in the catalog\n  "_s + statements.join(u";\n  "_s)
                                     + u";\nthen run this command again"_s))
            << refused.err.toStdString();
        EXPECT_FALSE(refusal.contains(u"permission denied"_s)) << refused.err.toStdString();
        // not one index half made
        EXPECT_EQ(superuser->scalar(u"select count(*) from pg_indexes where schemaname = 'public' "
                                    "and left(indexname, 3) = 'tg_'"_s).toInt(), 0);

        // what it names, run by the catalog's owner, lets the shop's role add them
        superuser->execNative(u"SET ROLE "_s + owner.name);
        for (const QString& statement : statements)
            superuser->execNative(statement);
        superuser->execNative(u"RESET ROLE"_s);
        const ToolRun added = addSearchIndexes(catalog.params(shop.name));
        EXPECT_EQ(added.exitCode, 0) << added.err.toStdString();
        EXPECT_TRUE(added.out.contains(u"the search indexes are in place"_s));
        EXPECT_TRUE(qm::hasTrigramIndexes(*superuser));
    }
}

} // namespace
