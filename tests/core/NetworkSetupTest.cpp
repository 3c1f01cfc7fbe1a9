// The network setup's settings and its own connections to the server, without a window.

#include "core/base/IniFile.h"
#include "core/base/PasswordHash.h"
#include "core/data/Database.h"
#include "core/data/NetworkConnection.h"
#include "core/maintenance/NetworkSetup.h"
#include "core/install/PostgresCatalog.h"
#include "core/install/SchemaInstall.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

QString serverOf(const ConnectionParams& p)
{
    return p.host + u':' + QString::number(p.port);
}

QByteArray fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The single-user edition writes net alone; the network edition its three keys, in a
// file only its owner can read. Other sections stay.
TEST(NetworkSetupTest, WritesOnlyTheKeysOfTheEditionChosen)
{
    TestHome home;
    home.writeIni(u"setini/init_ini.ini"_s, u"[setnet]\r\nnet=1\r\nsn=old\r\npw=secret\r\nuser=sa\r\n[SetUserInfo]\r\ntc=0.1\r\n"_s);
    IniFile ini = networkSettingsFile();
    ASSERT_TRUE(saveSingleUserEdition(ini));
    EXPECT_EQ(fileText(ini.fileName()), "[setnet]\r\nnet=0\r\nsn=old\r\npw=secret\r\nuser=sa\r\n[SetUserInfo]\r\ntc=0.1\r\n");

    ASSERT_TRUE(saveNetworkEdition(ini, u"db.shop:5433"_s, u"p w"_s));
    EXPECT_EQ(fileText(ini.fileName()), "[setnet]\r\nnet=1\r\nsn=db.shop:5433\r\npw=p w\r\nuser=sa\r\n[SetUserInfo]\r\ntc=0.1\r\n");
    const auto othersMay = [&] {
        return QFile::permissions(ini.fileName())
            & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    };
    EXPECT_EQ(othersMay(), 0);
    // the windows that write other sections keep the file to its owner
    IniFile plain(ini.fileName());
    ASSERT_TRUE(plain.writeString(u"SetUserInfo"_s, u"tc"_s, u"0.2"_s));
    EXPECT_EQ(othersMay(), 0);
}

// A file that cannot be written is reported, and the edition stays what it was.
TEST(NetworkSetupTest, AFailedWriteIsReported)
{
    TestHome home;
    ASSERT_TRUE(QDir().mkpath(home.file(u"setini/init_ini.ini"_s)));   // a folder where the file should be
    IniFile ini = networkSettingsFile();
    EXPECT_FALSE(saveSingleUserEdition(ini));
    EXPECT_FALSE(saveNetworkEdition(ini, u"db"_s, u"pw"_s));
}

TEST(NetworkSetupTest, ServerTextNamesHostAndPort)
{
    const ConnectionParams p = networkEditionParams(u" db.shop:5433 "_s, u"sa"_s, u"pw"_s, u"fzdata"_s);
    EXPECT_EQ(p.host, u"db.shop"_s);
    EXPECT_EQ(p.port, 5433);
    EXPECT_EQ(p.database, u"fzdata"_s);
    EXPECT_EQ(networkEditionParams(u"/run/postgresql"_s, u"sa"_s, {}, u"x"_s).host, u"/run/postgresql"_s);
}

// On the test server: a connection test of an existing catalog passes and one of a
// missing catalog or a closed port fails; attaching creates a catalog that opens with
// the logged-in user as its administrator, and a second attach finds it there.
TEST(NetworkSetupTest, AttachCreatesTheCatalogOnce)
{
    if (!pgServerNamed())
        GTEST_SKIP() << "QUILLMART_PG names no server";
    setFastPasswordHashingForTests(true);
    const ConnectionParams server = pgServerParams();
    const QString name = u"qm_attach_%1"_s.arg(QCoreApplication::applicationPid());
    auto maintenance = openServerMaintenance(server);
    maintenance->execNative(u"DROP DATABASE IF EXISTS "_s + name);

    EXPECT_TRUE(testServerConnection(serverOf(server), server.user, server.password, server.database));
    EXPECT_FALSE(testServerConnection(serverOf(server), server.user, server.password, name));
    EXPECT_FALSE(testServerConnection(server.host + u":1"_s, server.user, server.password, server.database));
    EXPECT_EQ(attachServerDatabase(server.host + u":1"_s, server.user, server.password, {}, name),
              AttachResult::ConnectFailed);

    InstallOptions first;
    first.adminName = u"店长"_s;
    first.adminPasswordHash = hashPassword(u"k"_s);
    EXPECT_EQ(attachServerDatabase(serverOf(server), server.user, server.password, first, name), AttachResult::Attached);
    EXPECT_TRUE(testServerConnection(serverOf(server), server.user, server.password, name));
    {
        auto attached = Database::open(networkEditionParams(serverOf(server), server.user, server.password, name));
        EXPECT_EQ(attached->scalar(u"select [用户名] from [管理员]"_s).toString(), u"店长"_s);
        EXPECT_EQ(attached->scalar(u"select [密码] from [管理员]"_s).toString(), first.adminPasswordHash);
        EXPECT_EQ(firstAdministratorFrom(*attached, u"店长"_s)->adminPasswordHash, first.adminPasswordHash);
    }
    EXPECT_EQ(attachServerDatabase(serverOf(server), server.user, server.password, first, name),
              AttachResult::AlreadyAttached);
    maintenance->execNative(u"DROP DATABASE IF EXISTS "_s + name);
    setFastPasswordHashingForTests(false);
}

// A catalog attached by a role that then owns it (not a superuser) is as complete as the
// database tool makes it: pg_trgm, which its owner may install, and the search indexes
// with it, so that the back office has nothing to warn of.
TEST(NetworkSetupTest, AttachMakesTheSearchIndexesAsTheToolDoes)
{
    if (!pgServerNamed())
        GTEST_SKIP() << "QUILLMART_PG names no server";
    setFastPasswordHashingForTests(true);
    const TestRole shop(u"LOGIN CREATEDB"_s);
    const TestCatalog catalog;
    const ConnectionParams server = pgServerParams();
    InstallOptions first;
    first.adminPasswordHash = hashPassword(u"k"_s);
    ASSERT_EQ(attachServerDatabase(serverOf(server), shop.name(), {}, first, catalog.name()), AttachResult::Attached);
    auto attached = Database::open(catalog.params(shop.name()));
    EXPECT_EQ(attached->scalar(u"select pg_get_userbyid(datdba) from pg_database where datname = current_database()"_s)
                  .toString(),
              shop.name());
    EXPECT_EQ(trigramExtension(*attached), TrigramExtension::Installed);
    EXPECT_TRUE(hasTrigramIndexes(*attached));
    setFastPasswordHashingForTests(false);
}

} // namespace
} // namespace qm::test
