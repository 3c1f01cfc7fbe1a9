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
    // The command works as it stands: the tests' catalog has pg_trgm, so no superuser is
    // asked for; the tool is named by its path beside the program, and the file database
    // is named, wherever the tool is started.
    const QString tool = qm::programPath(u"quillmart-dbinit"_s);
    if (GetParam() == qm::Engine::Postgres) {
        EXPECT_FALSE(text.contains(qm::pgTrigramCreateStatement()));
        EXPECT_FALSE(text.contains(u"超级用户"_s));
        EXPECT_TRUE(text.contains(u"请运行："_s + tool + u" --engine postgres --add-search-indexes"_s));
    } else {
        EXPECT_TRUE(text.endsWith(u"请运行："_s + tool + u" --add-search-indexes --file "_s
                                  + QFileInfo(qm::db().params().sqlitePath).absoluteFilePath()));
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

// A catalog where pg_trgm was never installed (the tests' own has it): the shop is sent to
// a superuser for the extension before the tool.
class MainWindowWithoutPgTrgm : public MainWindowFixture {
protected:
    std::optional<qm::test::TestCatalog> catalog;   // outlives the data module's connection
};

TEST_F(MainWindowWithoutPgTrgm, AsksASuperuserForTheExtensionBeforeTheTool)
{
    if (!qm::test::pgServerNamed())
        GTEST_SKIP() << "QUILLMART_PG names no server";
    catalog.emplace();
    ASSERT_NO_FATAL_FAILURE(catalog->create());
    dataModule->useConnection(nullptr);
    dataModule->useConnection(qm::Database::open(catalog->params()));
    frmMain->show();
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().icon, qm::MsgIcon::Warning);
    EXPECT_TRUE(ui.shown().first().text.endsWith(
        u"请数据库管理员以超级用户身份在数据库中执行：\n"_s + qm::pgTrigramCreateStatement() + u"\n然后运行："_s
        + qm::programPath(u"quillmart-dbinit"_s) + u" --engine postgres --add-search-indexes（加上本店服务器的连接参数）"_s))
        << ui.shown().first().text.toStdString();
}

// A superuser is asked for only where pg_trgm is missing; the tool's path and a file named
// with what a shell reads are quoted, so that the command can be typed as shown.
TEST(SearchIndexesMissingText, NamesTheCommandThatWorksThere)
{
    const QString create = qm::pgTrigramCreateStatement();
    const QString tool = u"/opt/quillmart/bin/quillmart-dbinit"_s;
    const struct {
        qm::Engine engine;
        bool installed;
        QString file;
        QString tool;
        QString ending;
        bool superuser;
    } cases[] = {
        {qm::Engine::Postgres, false, {}, tool,
         u"\n然后运行：/opt/quillmart/bin/quillmart-dbinit --engine postgres --add-search-indexes（加上本店服务器的连接参数）"_s,
         true},
        {qm::Engine::Postgres, true, {}, tool,
         u"请运行：/opt/quillmart/bin/quillmart-dbinit --engine postgres --add-search-indexes（加上本店服务器的连接参数）"_s,
         false},
        {qm::Engine::Postgres, true, {}, u"/home/店/my apps/quillmart-dbinit"_s,
         u"请运行：'/home/店/my apps/quillmart-dbinit' --engine postgres --add-search-indexes（加上本店服务器的连接参数）"_s,
         false},
        {qm::Engine::Sqlite, false, u"/srv/shop/data/database/database.db"_s, tool,
         u"请运行：/opt/quillmart/bin/quillmart-dbinit --add-search-indexes --file /srv/shop/data/database/database.db"_s,
         false},
        {qm::Engine::Sqlite, false, u"/home/店/my data/database.db"_s, u"/home/店/my apps/quillmart-dbinit"_s,
         u"请运行：'/home/店/my apps/quillmart-dbinit' --add-search-indexes --file '/home/店/my data/database.db'"_s,
         false},
        {qm::Engine::Sqlite, false, u"/srv/it's/database.db"_s, tool,
         u"请运行：/opt/quillmart/bin/quillmart-dbinit --add-search-indexes --file '/srv/it'\\''s/database.db'"_s, false},
    };
    for (const auto& c : cases) {
        const QString text = qm::searchIndexesMissingText(c.engine, c.installed, c.file, c.tool);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.startsWith(u"数据库缺少商品编码、条形码、会员卡号或批发商名称的快速查找索引"_s));
        EXPECT_TRUE(text.endsWith(c.ending));
        EXPECT_EQ(text.contains(create), c.superuser);
        EXPECT_EQ(text.contains(u"超级用户"_s), c.superuser);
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
    const QString text = qm::searchIndexesMissingText(
        qm::Engine::Sqlite, true, QFileInfo(database.params().sqlitePath).absoluteFilePath(), tool);
    const QString command = text.section(u"请运行："_s, 1);
    ASSERT_FALSE(command.isEmpty()) << text.toStdString();

    QProcess shell;
    shell.setWorkingDirectory(elsewhere.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"PATH"_s, u"/usr/bin:/bin"_s);
    env.remove(u"QUILLMART_HOME"_s);
    shell.setProcessEnvironment(env);
    shell.start(u"sh"_s, {u"-c"_s, command});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << command.toStdString() << "\n" << shell.readAllStandardError().toStdString();
    EXPECT_TRUE(shell.readAllStandardOutput().contains("the search indexes are in place"));
    EXPECT_TRUE(qm::hasTrigramIndexes(database.db()));
}

INSTANTIATE_TEST_SUITE_P(Engines, MainWindowSearchIndexes, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
