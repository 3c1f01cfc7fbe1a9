// The back office's word on a catalog whose substring searches have no trigram
// indexes (PostgreSQL without pg_trgm, or a catalog made before some of them): once a run,
// after login, naming the remedy.
#include "core/install/SchemaDdl.h"
#include "core/install/SchemaInstall.h"
#include "core/schema/SchemaModel.h"
#include "tests/core/MainWindowTestSupport.h"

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
    EXPECT_EQ(text, qm::searchIndexesMissingText(GetParam()));
    EXPECT_TRUE(text.contains(u"--add-search-indexes"_s));
    if (GetParam() == qm::Engine::Postgres) {
        EXPECT_TRUE(text.contains(qm::pgTrigramCreateStatement()));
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

INSTANTIATE_TEST_SUITE_P(Engines, MainWindowSearchIndexes, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
