// The back office's word on a catalog whose substring searches have no trigram
// indexes (PostgreSQL without pg_trgm, or a catalog made before some of them): once a run,
// after login, naming the remedy.
#include "core/base/Paths.h"
#include "core/install/SchemaDdl.h"
#include "core/install/SchemaInstall.h"
#include "core/schema/SchemaModel.h"
#include "tests/core/MainWindowTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using qm::test::MainWindowFixture;

// What a catalog made without pg_trgm lacks.
void dropTrigramIndexes(qm::Database& db)
{
    for (const qm::TableDef& t : qm::schemaTables()) {
        if (t.trigramColumns.isEmpty())
            continue;
        if (db.engine() == qm::Engine::Postgres) {
            for (const QString& c : t.trigramColumns)
                db.execNative(u"DROP INDEX \""_s + qm::pgIdentifier(u"tg_"_s + t.name + u'_' + c) + u'"');
            continue;
        }
        for (const char16_t* on : {u"_ai", u"_ad", u"_au"})
            db.execNative(u"DROP TRIGGER \"tg_"_s + t.name + QString::fromUtf16(on) + u'"');
        db.execNative(u"DROP TABLE \""_s + qm::trigramTableName(t.name) + u'"');
    }
    db.forgetTextIndexes();
}

class MainWindowSearchIndexes : public MainWindowFixture, public ::testing::WithParamInterface<qm::Engine> {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        useEngine(GetParam());
    }

    // The main window shown after login, then again (a second show of the same run).
    static void showTwice()
    {
        frmMain->show();
        frmMain->hide();
        frmMain->show();
    }
};

// The command a warning names: its last line.
QString commandOf(const QString& text)
{
    return text.section(u'\n', -1);
}

// The command a PostgreSQL warning is expected to name for a connection whose values hold
// nothing a shell reads.
QString pgCommand(const qm::ConnectionParams& p)
{
    return qm::programPath(u"quillmart-dbinit"_s) + u" --engine postgres --add-search-indexes --host "_s + p.host
           + u" --port "_s + QString::number(p.port) + u" --user "_s + p.user + u" --database "_s + p.database;
}

struct ShellRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// A command pasted into a shell in another folder, the programs' folder on no PATH and no
// data folder named.
ShellRun runPasted(const QString& command, const QString& folder)
{
    QProcess shell;
    shell.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"PATH"_s, u"/usr/bin:/bin"_s);
    env.remove(u"QUILLMART_HOME"_s);
    shell.setProcessEnvironment(env);
    shell.start(u"sh"_s, {u"-c"_s, command});
    shell.waitForFinished(60000);
    return {shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1,
            QString::fromUtf8(shell.readAllStandardOutput()), QString::fromUtf8(shell.readAllStandardError())};
}

TEST_P(MainWindowSearchIndexes, WarnsOnceOnACatalogWithoutThem)
{
    ASSERT_TRUE(qm::hasTrigramIndexes(qm::db()));
    dropTrigramIndexes(qm::db());
    ASSERT_FALSE(qm::hasTrigramIndexes(qm::db()));
    showTwice();
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().icon, qm::MsgIcon::Warning);
    const QString text = ui.shown().first().text;
    EXPECT_EQ(text, qm::searchIndexesMissingText(qm::db()));
    // The command stands on a line of its own, for this very database: the tests' catalog has
    // pg_trgm, so nobody else is asked for it; the tool is named by its path beside the
    // program, and the file database or the connection is named, wherever the tool is started.
    const QString tool = qm::programPath(u"quillmart-dbinit"_s);
    const qm::ConnectionParams& p = qm::db().params();
    if (GetParam() == qm::Engine::Postgres) {
        EXPECT_FALSE(text.contains(qm::pgTrigramCreateStatement()));
        EXPECT_FALSE(text.contains(u"超级用户"_s));
        EXPECT_EQ(commandOf(text), pgCommand(p));
    } else {
        EXPECT_EQ(commandOf(text), tool + u" --add-search-indexes --file "_s + QFileInfo(p.sqlitePath).absoluteFilePath());
    }

    // the remedy the text names makes them again
    ASSERT_TRUE(qm::installTrigramIndexes(qm::db()));
    EXPECT_TRUE(qm::hasTrigramIndexes(qm::db()));
}

TEST_P(MainWindowSearchIndexes, SaysNothingOnACatalogWithThem)
{
    showTwice();
    EXPECT_TRUE(ui.shown().isEmpty());
}

// Catalogs where pg_trgm was never installed (the tests' own has it), the back office
// connected as the shop's role.
class MainWindowWithoutPgTrgm : public MainWindowFixture {
protected:
    // Made by the shop's role where pg_trgm could not be installed, then shown.
    QString warningOn(const QString& role, const std::function<void(qm::Database& superuser)>& meanwhile = {})
    {
        catalog.emplace();
        catalog->create(role, qm::test::TestCatalog::Trigram::Dropped);
        if (HasFatalFailure())
            return {};
        if (meanwhile)
            meanwhile(*qm::Database::open(catalog->params()));
        dataModule->useConnection(nullptr);
        dataModule->useConnection(qm::Database::open(catalog->params(role)));
        frmMain->show();
        EXPECT_EQ(ui.shown().size(), 1);
        if (ui.shown().isEmpty())
            return {};
        EXPECT_EQ(ui.shown().first().icon, qm::MsgIcon::Warning);
        return ui.shown().first().text;
    }

    std::optional<qm::test::TestRole> shop;        // outlives its catalog
    std::optional<qm::test::TestRole> owner;
    std::optional<qm::test::TestCatalog> catalog;   // outlives the data module's connection
};

// The role owns its catalog, so the tool installs pg_trgm itself: nobody else is asked for
// it, and the command, pasted in another folder, adds the extension and the indexes.
TEST_F(MainWindowWithoutPgTrgm, ARoleThatMayInstallItIsToldTheCommandAloneAndItWorks)
{
    if (!qm::test::pgServerNamed())
        GTEST_SKIP() << "QUILLMART_PG names no server";
    shop.emplace(u"LOGIN CREATEDB"_s);
    const QString text = warningOn(shop->name());
    EXPECT_FALSE(text.contains(qm::pgTrigramCreateStatement())) << text.toStdString();
    EXPECT_FALSE(text.contains(u"超级用户"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"它先在数据库中安装 pg_trgm 扩展"_s)) << text.toStdString();
    const QString command = commandOf(text);
    EXPECT_TRUE(command.contains(u" --user "_s + shop->name() + u" --database "_s + catalog->name()))
        << command.toStdString();

    // the tool the test program would name beside itself is the one the programs ship
    const QString tool = qm::programPath(u"quillmart-dbinit"_s);
    ASSERT_TRUE(command.startsWith(tool + u' ')) << command.toStdString();
    const QString shipped = QString::fromUtf8(QM_PROGRAM_DIR) + u"/quillmart-dbinit"_s + command.mid(tool.size());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const ShellRun run = runPasted(shipped, elsewhere.path());
    EXPECT_EQ(run.exitCode, 0) << shipped.toStdString() << "\n" << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(u"the search indexes are in place"_s));
    EXPECT_TRUE(qm::hasTrigramSupport(qm::db()));
    EXPECT_TRUE(qm::hasTrigramIndexes(qm::db()));
}

// The catalog passed to another role: the shop's role may not install pg_trgm, and the
// catalog's owner (or a role with CREATE on it, a superuser only where there is none) is
// asked for it before the command.
TEST_F(MainWindowWithoutPgTrgm, AsksTheCatalogsOwnerForTheExtensionWhereTheRoleMayNot)
{
    if (!qm::test::pgServerNamed())
        GTEST_SKIP() << "QUILLMART_PG names no server";
    shop.emplace(u"LOGIN CREATEDB"_s);
    owner.emplace(u"NOLOGIN"_s);
    const QString text = warningOn(shop->name(), [&](qm::Database& superuser) {
        superuser.execNative(u"ALTER DATABASE "_s + catalog->name() + u" OWNER TO "_s + owner->name());
    });
    EXPECT_TRUE(text.contains(u"数据库中还没有 pg_trgm 扩展，本店的数据库用户 "_s + shop->name()
                              + u" 无权安装。请数据库的所有者或在该数据库上有 CREATE 权限的用户（没有这样的用户时请超级用户）"
                                "先在数据库中执行：\n"_s
                              + qm::pgTrigramCreateStatement() + u"\n然后在命令行运行（"_s))
        << text.toStdString();
    EXPECT_EQ(commandOf(text), pgCommand(catalog->params(shop->name())));
}

// Who is asked for pg_trgm, and the command on its own line: the tool's path, a file, a
// server, a user or a catalog named with what a shell reads are quoted, so that the command
// can be pasted as shown. The password is never in it.
TEST(SearchIndexesMissingText, NamesTheCommandThatWorksThere)
{
    using qm::TrigramExtension;
    const QString tool = u"/opt/quillmart/bin/quillmart-dbinit"_s;
    const auto server = [](const QString& host, int port, const QString& user, const QString& catalog) {
        qm::ConnectionParams p;
        p.engine = qm::Engine::Postgres;
        p.host = host;
        p.port = port;
        p.user = user;
        p.password = u"s3cret pw"_s;
        p.database = catalog;
        return p;
    };
    const auto file = [](const QString& path) {
        qm::ConnectionParams p;
        p.sqlitePath = path;
        return p;
    };
    const struct {
        qm::ConnectionParams database;
        TrigramExtension extension;
        QString tool;
        QString command;
        bool othersAsked;
    } cases[] = {
        {server(u"db.shop"_s, 5433, u"sa"_s, u"fzdata"_s), TrigramExtension::OthersMustInstall, tool,
         u"/opt/quillmart/bin/quillmart-dbinit --engine postgres --add-search-indexes --host db.shop --port 5433 "
         "--user sa --database fzdata"_s,
         true},
        {server(u"192.168.1.10"_s, 5432, u"sa"_s, u"fzdata"_s), TrigramExtension::RoleMayInstall, tool,
         u"/opt/quillmart/bin/quillmart-dbinit --engine postgres --add-search-indexes --host 192.168.1.10 --port 5432 "
         "--user sa --database fzdata"_s,
         false},
        {server({}, 5432, u"店长"_s, u"my shop"_s), TrigramExtension::Installed, u"/home/店/my apps/quillmart-dbinit"_s,
         u"'/home/店/my apps/quillmart-dbinit' --engine postgres --add-search-indexes --port 5432 --user '店长' "
         "--database 'my shop'"_s,
         false},
        {server(u"/run/it's"_s, 5432, u"sa"_s, u"fzdata"_s), TrigramExtension::Installed, tool,
         u"/opt/quillmart/bin/quillmart-dbinit --engine postgres --add-search-indexes --host '/run/it'\\''s' "
         "--port 5432 --user sa --database fzdata"_s,
         false},
        {file(u"/srv/shop/data/database/database.db"_s), TrigramExtension::Installed, tool,
         u"/opt/quillmart/bin/quillmart-dbinit --add-search-indexes --file /srv/shop/data/database/database.db"_s, false},
        {file(u"/home/店/my data/database.db"_s), TrigramExtension::Installed, u"/home/店/my apps/quillmart-dbinit"_s,
         u"'/home/店/my apps/quillmart-dbinit' --add-search-indexes --file '/home/店/my data/database.db'"_s, false},
        {file(u"/srv/it's/database.db"_s), TrigramExtension::Installed, tool,
         u"/opt/quillmart/bin/quillmart-dbinit --add-search-indexes --file '/srv/it'\\''s/database.db'"_s, false},
    };
    for (const auto& c : cases) {
        const QString text = qm::searchIndexesMissingText(c.database, c.extension, c.tool);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.startsWith(u"数据库缺少商品编码、条形码、会员卡号或批发商名称的快速查找索引"_s));
        EXPECT_EQ(commandOf(text), c.command);
        EXPECT_EQ(text.contains(qm::pgTrigramCreateStatement()), c.othersAsked);
        EXPECT_EQ(text.contains(u"超级用户"_s), c.othersAsked);
        EXPECT_FALSE(text.contains(u"s3cret"_s));
        // where the password comes from is told outside the command
        EXPECT_EQ(text.contains(u"--password-file"_s), c.database.engine == qm::Engine::Postgres);
    }
}

// The command as the back office shows it, pasted into a shell in another folder, the
// programs' folder on no PATH, adds the indexes to that very file.
TEST(SearchIndexesMissingText, TheCommandShownAddsTheIndexesWhereverItIsTyped)
{
    qm::test::TestDatabase database(qm::Engine::Sqlite);
    dropTrigramIndexes(database.db());
    ASSERT_FALSE(qm::hasTrigramIndexes(database.db()));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // a folder of the programs as a shop may name it, with what a shell reads
    const QString programs = elsewhere.filePath(u"it's our apps"_s);
    ASSERT_TRUE(QDir().mkpath(programs));
    const QString tool = programs + u"/quillmart-dbinit"_s;
    ASSERT_TRUE(QFile::link(QString::fromUtf8(QM_PROGRAM_DIR) + u"/quillmart-dbinit"_s, tool));
    qm::ConnectionParams file = database.params();
    file.sqlitePath = QFileInfo(file.sqlitePath).absoluteFilePath();
    const QString command = commandOf(qm::searchIndexesMissingText(file, qm::TrigramExtension::Installed, tool));

    const ShellRun run = runPasted(command, elsewhere.path());
    EXPECT_EQ(run.exitCode, 0) << command.toStdString() << "\n" << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(u"the search indexes are in place"_s));
    EXPECT_TRUE(qm::hasTrigramIndexes(database.db()));
}

INSTANTIATE_TEST_SUITE_P(Engines, MainWindowSearchIndexes, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
