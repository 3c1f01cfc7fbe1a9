/*
 * Checks how TDataModule1 picks and opens its database at start-up, and how it lays out a
 * spreadsheet export. With no settings file it uses database/database.db under the test home. It
 * refuses a missing, empty, foreign or damaged file with one connect message and leaves that file
 * untouched. A setini/init_ini.ini file with a [setnet] section chooses the edition through net,
 * and net=1 reads the server from sn (host:port), user and pw. Each test makes its own TestHome
 * and ScopedServices before the module, so ui.messages() holds only what that module showed.
 */
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/install/SchemaInstall.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The only message a failed connect is expected to show; each failure case expects exactly one
// copy of it.
const QString kConnectError = u"数据库连接错误！"_s;

TEST(DataModule, WithoutSettingsOpensTheFileDatabase)
{
    qm::test::TestHome home;
    qm::test::ScopedServices ui;
    QDir().mkpath(home.file(u"database"_s));
    {
        qm::ConnectionParams p;
        p.sqlitePath = home.file(u"database/database.db"_s);
        p.createIfMissing = true;
        auto seed = qm::Database::open(p);
        qm::installSchema(*seed, {});
    }

    TDataModule1 dm;
    EXPECT_TRUE(dm.connected());
    EXPECT_TRUE(dm.IsAccessDb);
    EXPECT_EQ(dm.DateDelimiter, u"'"_s);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(qm::db().scalar(u"select count(*) from [系统信息]"_s).toInt(), 1);
}

TEST(DataModule, MissingDatabaseFileGivesOneMessageAndCreatesNothing)
{
    qm::test::TestHome home;
    qm::test::ScopedServices ui;
    TDataModule1 dm;
    EXPECT_FALSE(dm.connected());
    EXPECT_EQ(ui.messages(), QStringList{kConnectError});
    // A refused start creates no file, and qm::db() throws because no connection was set up.
    EXPECT_FALSE(QFile::exists(home.file(u"database/database.db"_s)));
    EXPECT_THROW(qm::db(), qm::DbError);
}

// The file under database/ is used only when it is this program's sound database; any
// other file is refused like a missing one, and left as it was.
TEST(DataModule, EmptyForeignOrDamagedDatabaseFilesAreRefused)
{
    const auto sound = [](const QString& path) {
        qm::ConnectionParams p;
        p.sqlitePath = path;
        p.createIfMissing = true;
        auto seed = qm::Database::open(p);
        qm::installSchema(*seed, {});
    };
    // ReadWrite mode creates the file if it is missing, so writing an empty array leaves an empty
    // file; otherwise the bytes overwrite the file from offset at.
    const auto write = [](const QString& path, const QByteArray& bytes, qint64 at = 0) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(at));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        bool connects;
    };
    const QList<Case> cases{
        {"sound", sound, true},
        {"empty", [&](const QString& path) { write(path, {}); }, false},
        {"text", [&](const QString& path) { write(path, QByteArray(8192, 'x')); }, false},
        {"another program's database",
         [](const QString& path) {
             qm::ConnectionParams p;
             p.sqlitePath = path;
             p.createIfMissing = true;
             qm::Database::open(p)->execNative(u"create table notes (id integer primary key, text text)"_s);
         },
         false},
        {"damaged in its middle",
         [&](const QString& path) {
             sound(path);
             // Overwrites four whole pages with one repeated byte, starting at a page boundary
             // near the middle. For example, a 20-page file gets pages 10 to 13 overwritten from
             // offset 40960, and the pages before them stay valid.
             const qint64 pages = QFileInfo(path).size() / 4096;
             write(path, QByteArray(4 * 4096, '\xA5'), pages / 2 * 4096);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qm::test::TestHome home;
        qm::test::ScopedServices ui;
        const QString path = home.file(u"database/database.db"_s);
        QDir().mkpath(home.file(u"database"_s));
        c.make(path);
        // An unreadable file counts as empty here, so the comparison after the module has gone
        // still has something to compare against.
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        {
            TDataModule1 dm;
            EXPECT_EQ(dm.connected(), c.connects);
            EXPECT_EQ(ui.messages(), c.connects ? QStringList{} : QStringList{kConnectError});
        }
        if (!c.connects) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), before);
        }
    }
}

TEST(DataModule, AnEditionOtherThanZeroOrOneOpensNothingAndSaysNothing)
{
    qm::test::TestHome home;
    qm::test::ScopedServices ui;
    // net=2 is neither edition, so no connection is tried, no date delimiter is set and nothing is
    // shown.
    home.writeIni(u"setini/init_ini.ini"_s, u"[setnet]\r\nnet=2\r\n"_s);
    TDataModule1 dm;
    EXPECT_FALSE(dm.connected());
    EXPECT_TRUE(dm.DateDelimiter.isEmpty());
    EXPECT_FALSE(dm.IsAccessDb);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A server that takes the connection and never answers must not hang the start.
TEST(DataModule, SilentServerFailsWithinTheTimeout)
{
    // Sets up a loopback listener that never accepts or answers. The zeroed port lets the system
    // pick one, and getsockname reads it back. Connects finish in the backlog of 4, but no reply
    // ever comes.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);

    qm::test::TestHome home;
    qm::test::ScopedServices ui;
    home.writeIni(u"setini/init_ini.ini"_s,
                  u"[setnet]\r\nnet=1\r\nsn=127.0.0.1:%1\r\npw=\r\n"_s.arg(ntohs(addr.sin_port)));
    QElapsedTimer timer;
    timer.start();
    TDataModule1 dm;
    // The start has to give up in under 9 seconds rather than wait on the silent server.
    EXPECT_LT(timer.elapsed(), 9000);
    EXPECT_FALSE(dm.connected());
    EXPECT_FALSE(dm.IsAccessDb);
    // The network edition sets the quote delimiter even when its connect fails.
    EXPECT_EQ(dm.DateDelimiter, u"'"_s);
    EXPECT_EQ(ui.messages(), QStringList{kConnectError});
    ::close(fd);
}

TEST(DataModule, NetworkEditionOpensTheCatalogOnTheServer)
{
    // Runs only when the environment names a PostgreSQL server to use.
    if (!qm::test::pgServerNamed())
        GTEST_SKIP() << "no PostgreSQL server named by QUILLMART_PG";
    qm::ConnectionParams server = qm::test::pgServerParams();
    {
        auto admin = qm::Database::open(server);
        // Makes sure a database named fzdata exists on the server before the module connects.
        if (admin->scalar(u"select count(*) from pg_database where datname='fzdata'"_s).toInt() == 0) {
            try {
                admin->execNative(u"create database fzdata"_s);
            } catch (const qm::DbError&) {
                // another test program created it meanwhile
            }
        }
    }
    qm::test::TestHome home;
    qm::test::ScopedServices ui;
    home.writeIni(u"setini/init_ini.ini"_s, u"[setnet]\r\nnet=1\r\nsn=%1:%2\r\nuser=%3\r\npw=\r\n"_s
                                                .arg(server.host).arg(server.port).arg(server.user));
    TDataModule1 dm;
    EXPECT_TRUE(dm.connected());
    EXPECT_FALSE(dm.IsAccessDb);
    EXPECT_EQ(qm::db().engine(), qm::Engine::Postgres);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Labels in row 3, values from row 4, title in D1 written after the columns are fitted.
TEST(ExportToExcel, LaysTheSheetOutForEmptyOneFieldAndWiderData)
{
    qm::test::TestHome home;
    qm::test::ScopedServices ui;
    // The module is made first, in a fresh home with no database file, and then given the test
    // database's connection. ui.clear() drops the connect message from its failed start.
    TDataModule1 dm;
    qm::test::TestDatabase t(qm::Engine::Sqlite);
    dm.useConnection(t.release());
    ui.clear();

    qm::db().exec(u"insert into [账号管理] ([开户行],[账号]) values ('工行','6222'),('农行','9559')"_s);
    struct Case {
        QString sql;
        QList<qm::SheetCell> expected;
    };
    // Rows and columns are zero-based. Labels go in row 2 (the sheet's third row), and data starts
    // at row 3, one row per record. With no records only the labels are written.
    const QList<Case> cases{
        {u"select [开户行],[账号] from [账号管理] where 1=0"_s,
         {{2, 0, u"开户行"_s, 10}, {2, 1, u"账号"_s, 10}}},
        {u"select [开户行] from [账号管理] order by [账号]"_s,
         {{2, 0, u"开户行"_s, 10}, {3, 0, u"工行"_s, 10}, {4, 0, u"农行"_s, 10}}},
        // the hidden key of a keyless table never reaches the sheet
        {u"select * from [账号管理] order by [账号]"_s,
         {{2, 0, u"开户行"_s, 10}, {2, 1, u"账号"_s, 10}, {3, 0, u"工行"_s, 10}, {3, 1, u"6222"_s, 10},
          {4, 0, u"农行"_s, 10}, {4, 1, u"9559"_s, 10}}},
    };
    for (const Case& c : cases) {
        qm::DataSet ds;
        ds.setSql(c.sql);
        ds.open();
        dm.ExportToExcel(ds, u"收款管理表"_s);
        const qm::SheetData& sheet = ui.lastSheet();
        // Cells are compared in order, so the export has to write the labels first and then each
        // record's fields left to right.
        ASSERT_EQ(sheet.cells.size(), c.expected.size()) << c.sql.toStdString();
        for (int i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(sheet.cells.at(i).row, c.expected.at(i).row);
            EXPECT_EQ(sheet.cells.at(i).column, c.expected.at(i).column);
            EXPECT_EQ(sheet.cells.at(i).text, c.expected.at(i).text);
            EXPECT_EQ(sheet.cells.at(i).fontSize, 10);
        }
        // The title is the only cell written after autofit, at row 0 column 3 (D1), in size 16
        // rather than the body's 10.
        ASSERT_EQ(sheet.afterAutofit.size(), 1);
        EXPECT_EQ(sheet.afterAutofit.at(0).row, 0);
        EXPECT_EQ(sheet.afterAutofit.at(0).column, 3);
        EXPECT_EQ(sheet.afterAutofit.at(0).text, u"收款管理表"_s);
        EXPECT_EQ(sheet.afterAutofit.at(0).fontSize, 16);
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

} // namespace
