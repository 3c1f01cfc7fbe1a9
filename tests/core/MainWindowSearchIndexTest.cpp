// The back office's word on a catalog whose substring searches have no trigram
// indexes (PostgreSQL without pg_trgm, or a catalog made before some of them): once a run,
// after login, naming the remedy.
#include "core/install/SchemaDdl.h"
#include "core/install/SchemaInstall.h"
#include "core/schema/SchemaModel.h"
#include "tests/core/MainWindowTestSupport.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

using qm::test::MainWindowFixture;

class MainWindowSearchIndexes : public MainWindowFixture, public ::testing::WithParamInterface<qm::Engine> {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        useEngine(GetParam());
    }

    // What a catalog made without pg_trgm lacks.
    static void dropTrigramIndexes()
    {
        qm::Database& db = qm::db();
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
    dropTrigramIndexes();
    ASSERT_FALSE(qm::hasTrigramIndexes(qm::db()));
    showTwice();
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().icon, qm::MsgIcon::Warning);
    const QString text = ui.shown().first().text;
    EXPECT_EQ(text, qm::searchIndexesMissingText(qm::db()));
    // The command works as it stands: the tests' catalog has pg_trgm, so no superuser is
    // asked for; the file database is named, wherever the tool is started.
    if (GetParam() == qm::Engine::Postgres) {
        EXPECT_FALSE(text.contains(qm::pgTrigramCreateStatement()));
        EXPECT_FALSE(text.contains(u"超级用户"_s));
        EXPECT_TRUE(text.contains(u"请运行：quillmart-dbinit --engine postgres --add-search-indexes"_s));
    } else {
        EXPECT_TRUE(text.endsWith(u"请运行：quillmart-dbinit --add-search-indexes --file "_s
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

// A superuser is asked for only where pg_trgm is missing; a file named with what a shell
// reads is quoted, so that the command can be typed as shown.
TEST(SearchIndexesMissingText, NamesTheCommandThatWorksThere)
{
    const QString create = qm::pgTrigramCreateStatement();
    const struct {
        qm::Engine engine;
        bool installed;
        QString file;
        QString ending;
        bool superuser;
    } cases[] = {
        {qm::Engine::Postgres, false, {},
         u"\n然后运行：quillmart-dbinit --engine postgres --add-search-indexes（加上本店服务器的连接参数）"_s, true},
        {qm::Engine::Postgres, true, {},
         u"请运行：quillmart-dbinit --engine postgres --add-search-indexes（加上本店服务器的连接参数）"_s, false},
        {qm::Engine::Sqlite, false, u"/srv/shop/data/database/database.db"_s,
         u"请运行：quillmart-dbinit --add-search-indexes --file /srv/shop/data/database/database.db"_s, false},
        {qm::Engine::Sqlite, false, u"/home/店/my data/database.db"_s,
         u"请运行：quillmart-dbinit --add-search-indexes --file '/home/店/my data/database.db'"_s, false},
        {qm::Engine::Sqlite, false, u"/srv/it's/database.db"_s,
         u"请运行：quillmart-dbinit --add-search-indexes --file '/srv/it'\\''s/database.db'"_s, false},
    };
    for (const auto& c : cases) {
        const QString text = qm::searchIndexesMissingText(c.engine, c.installed, c.file);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.startsWith(u"数据库缺少商品编码、条形码、会员卡号或批发商名称的快速查找索引"_s));
        EXPECT_TRUE(text.endsWith(c.ending));
        EXPECT_EQ(text.contains(create), c.superuser);
        EXPECT_EQ(text.contains(u"超级用户"_s), c.superuser);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, MainWindowSearchIndexes, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
