// The database tool adding the search indexes to a catalog that has passed to another role:
// the shop's role owns the tables but may no longer create in their schema, perhaps not
// install pg_trgm either, and the catalog's owner does not own the tables. Each run is
// refused with one message that says what must be run first and by whom, makes nothing
// until then, and the indexes come once that is done.
#include "core/install/PostgresCatalog.h"
#include "core/install/SchemaDdl.h"
#include "core/install/SchemaInstall.h"
#include "tests/support/TestDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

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

// A refusal is one message in the tool's words, with nothing before it (no note on pg_trgm,
// no engine text); the message itself, after the tool's name.
QString refusalOf(const ToolRun& run)
{
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(u"quillmart-dbinit: "_s)) << run.err.toStdString();
    EXPECT_EQ(run.err.count(u"quillmart-dbinit"_s), 1) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(u"permission denied"_s)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(u"must be owner"_s)) << run.err.toStdString();
    return run.err.section(u"quillmart-dbinit: "_s, 1).trimmed();
}

QString runFirst(const QStringList& statements)
{
    return u"must first run in the catalog\n  "_s + statements.join(u";\n  "_s) + u";\nthen "_s;
}

TEST(SearchIndexTool, TellsWhatMustBeRunFirstAndByWhomAndChangesNothingUntilThen)
{
    if (!qm::test::pgServerNamed())
        GTEST_SKIP() << "QUILLMART_PG names no server";
    const struct {
        const char* name;
        bool extensionThere;     // pg_trgm installed by a superuser since, or not
        bool createOnCatalog;    // the shop's role may create in the catalog (and so install pg_trgm)
    } cases[] = {
        {"pg_trgm installed", true, false},
        {"no pg_trgm", false, false},
        {"no pg_trgm, the role may create in the catalog", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qm::test::TestRole shop(u"LOGIN CREATEDB"_s);
        const qm::test::TestRole owner(u"LOGIN"_s);
        qm::test::TestCatalog catalog;
        // the shop's role made the catalog and its tables where pg_trgm could not be installed;
        // then the catalog passed to another role
        ASSERT_NO_FATAL_FAILURE(catalog.create(shop.name(), qm::test::TestCatalog::Trigram::Dropped));
        auto superuser = qm::Database::open(catalog.params());
        superuser->execNative(u"ALTER DATABASE "_s + catalog.name() + u" OWNER TO "_s + owner.name());
        if (c.extensionThere)
            superuser->execNative(qm::pgTrigramCreateStatement());
        if (c.createOnCatalog)
            superuser->execNative(u"GRANT CREATE ON DATABASE "_s + catalog.name() + u" TO "_s + shop.name());
        // not one index half made, nor pg_trgm installed
        const auto nothingChanged = [&] {
            EXPECT_EQ(superuser->scalar(u"select count(*) from pg_indexes where schemaname = 'public' "
                                        "and left(indexname, 3) = 'tg_'"_s).toInt(),
                      0);
            EXPECT_EQ(qm::hasTrigramSupport(*superuser), c.extensionThere);
        };
        QStringList statements;
        if (!c.extensionThere && !c.createOnCatalog)
            statements << qm::pgTrigramCreateStatement();
        statements << u"GRANT CREATE ON SCHEMA public TO "_s + shop.name();

        // the catalog's owner does not own the tables: the role that does is named
        const QString byOwner = refusalOf(addSearchIndexes(catalog.params(owner.name())));
        EXPECT_TRUE(byOwner.startsWith(u"the shop's tables in schema public of the catalog "_s + catalog.name()
                                       + u" belong to the role "_s + shop.name()))
            << byOwner.toStdString();
        EXPECT_TRUE(byOwner.contains(u"nothing was changed. The catalog's owner or a superuser "_s
                                     + runFirst(statements) + u"run this command as "_s + shop.name() + u" (--user "_s
                                     + shop.name() + u')'))
            << byOwner.toStdString();
        nothingChanged();

        // the shop's role may not create in schema public
        const QString byShop = refusalOf(addSearchIndexes(catalog.params(shop.name())));
        EXPECT_TRUE(byShop.startsWith(u"the role "_s + shop.name() + u" may not create the search indexes"_s))
            << byShop.toStdString();
        EXPECT_EQ(byShop.contains(u"pg_trgm is not installed"_s), statements.size() == 2) << byShop.toStdString();
        EXPECT_TRUE(byShop.endsWith(runFirst(statements) + u"run this command again"_s)) << byShop.toStdString();
        nothingChanged();

        // the owner grants the schema alone: pg_trgm, where the role may not install it, is
        // then all that is missing, and it is all the refusal names
        superuser->execNative(u"SET ROLE "_s + owner.name());
        superuser->execNative(statements.last());
        if (statements.size() == 2) {
            const QString trgmOnly = refusalOf(addSearchIndexes(catalog.params(shop.name())));
            EXPECT_TRUE(trgmOnly.startsWith(u"pg_trgm is not installed in the catalog "_s + catalog.name()
                                            + u", and the role "_s + shop.name() + u" may not install it"_s))
                << trgmOnly.toStdString();
            EXPECT_TRUE(trgmOnly.endsWith(runFirst({statements.first()}) + u"run this command again"_s))
                << trgmOnly.toStdString();
            EXPECT_FALSE(qm::hasTrigramSupport(*superuser));
            superuser->execNative(statements.first());
        }
        superuser->execNative(u"RESET ROLE"_s);

        const ToolRun added = addSearchIndexes(catalog.params(shop.name()));
        EXPECT_EQ(added.exitCode, 0) << added.err.toStdString();
        EXPECT_TRUE(added.out.contains(u"the search indexes are in place"_s));
        EXPECT_TRUE(added.err.isEmpty()) << added.err.toStdString();
        EXPECT_TRUE(qm::hasTrigramIndexes(*superuser));
    }
}

} // namespace
