// User administration without a window: the lockout guards, passwords stored only as
// hashes, and rights as the next login reads them.

#include "core/login/LoginCheck.h"
#include "core/base/PasswordHash.h"
#include "core/data/DataSet.h"
#include "core/maintenance/AdminUsers.h"
#include "core/schema/SchemaModel.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <barrier>
#include <thread>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

class AdminUsersTest : public ::testing::TestWithParam<Engine> {
protected:
    AdminUsersTest() { setFastPasswordHashingForTests(true); }
    ~AdminUsersTest() override { setFastPasswordHashingForTests(false); }

    Database& db() { return t.db(); }
    qint64 keyOf(const QString& name)
    {
        const QVariant k = db().scalar(u"select ["_s + findTable(u"管理员"_s)->key + u"] from [管理员] where [用户名]=?"_s,
                                       {name});
        return k.isValid() ? k.toLongLong() : 0;
    }
    QString hashOf(const QString& name)
    {
        return db().scalar(u"select [密码] from [管理员] where [用户名]=?"_s, {name}).toString();
    }
    std::optional<AdminLogin> login(const QString& name, const QString& password)
    {
        DataSet q(&db());
        return checkLogin(q, name, password);
    }
    static AdminUser user(const QString& name, bool systemSettings, bool discount = false)
    {
        AdminUser u{name, u"全部"_s, {}};
        for (const QString& right : adminRightColumns())
            u.rights << ((right == systemSettingsRight() && systemSettings) || (right == u"允许打折" && discount));
        return u;
    }
    AdminRefusal save(qint64 key, const AdminUser& u, std::optional<QString> password = std::nullopt)
    {
        return saveAdminUser(db(), AdminUserChange{key, u, std::move(password)});
    }

    TestDatabase t{GetParam()};
};

// The logged-in user and the last holder of 系统设置 stay, whoever asks; once a second
// user holds the right, the first may lose it or go.
TEST_P(AdminUsersTest, NobodyLocksTheShopOut)
{
    const qint64 admin = keyOf(u"admin"_s);
    ASSERT_NE(admin, 0);
    EXPECT_EQ(deleteAdminUser(db(), admin, admin), AdminRefusal::LoggedInUser);
    EXPECT_EQ(save(admin, user(u"admin"_s, false)), AdminRefusal::LastSystemSetter);
    EXPECT_TRUE(login(u"admin"_s, u"admin"_s)->rights.at(adminRightColumns().indexOf(systemSettingsRight())));

    ASSERT_EQ(save(0, user(u"clerk"_s, false), u"c 1"_s), AdminRefusal::None);
    const qint64 clerk = keyOf(u"clerk"_s);
    EXPECT_EQ(deleteAdminUser(db(), admin, clerk), AdminRefusal::LastSystemSetter);
    EXPECT_EQ(deleteAdminUser(db(), clerk, admin), AdminRefusal::None);   // holds no right
    EXPECT_EQ(keyOf(u"clerk"_s), 0);

    ASSERT_EQ(save(0, user(u"boss"_s, true), u"b"_s), AdminRefusal::None);
    const qint64 boss = keyOf(u"boss"_s);
    EXPECT_EQ(save(admin, user(u"admin"_s, false)), AdminRefusal::None);
    // boss is now the only one: neither deleted by admin nor stripped of the right
    EXPECT_EQ(deleteAdminUser(db(), boss, admin), AdminRefusal::LastSystemSetter);
    EXPECT_EQ(save(boss, user(u"boss"_s, false)), AdminRefusal::LastSystemSetter);
    EXPECT_EQ(deleteAdminUser(db(), admin, boss), AdminRefusal::None);
    EXPECT_EQ(db().scalar(u"select count(*) from [管理员]"_s).toInt(), 1);
}

// Passwords reach the table only as hashes of the trimmed text; an unchanged box keeps
// the hash; names stay unique; rights and department are what the next login reads.
TEST_P(AdminUsersTest, PasswordsAreHashesAndRightsReachTheNextLogin)
{
    EXPECT_EQ(save(0, user(u"clerk"_s, false)), AdminRefusal::NoPassword);
    EXPECT_EQ(save(0, user(u"clerk"_s, false), u"  "_s), AdminRefusal::NoPassword);
    EXPECT_EQ(save(0, user(u"admin"_s, false), u"x"_s), AdminRefusal::DuplicateName);
    ASSERT_EQ(save(0, user(u"clerk"_s, false), u" Ab 9 "_s), AdminRefusal::None);
    const QString hash = hashOf(u"clerk"_s);
    EXPECT_TRUE(looksLikePasswordHash(hash));
    EXPECT_FALSE(hash.contains(u"Ab 9"_s));
    EXPECT_EQ(db().scalar(u"select count(*) from [管理员] where [密码] like ?"_s, {u"%Ab 9%"_s}).toInt(), 0);
    ASSERT_TRUE(login(u"clerk"_s, u"Ab 9"_s));
    EXPECT_FALSE(login(u"clerk"_s, u"ab 9"_s));

    // rights changed without touching the password: the hash stays, the login sees them
    AdminUser changed = user(u"clerk"_s, false, true);
    changed.saleStore = u"门店"_s;
    ASSERT_EQ(save(keyOf(u"clerk"_s), changed), AdminRefusal::None);
    EXPECT_EQ(hashOf(u"clerk"_s), hash);
    const auto next = login(u"clerk"_s, u"Ab 9"_s);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->saleStore, u"门店"_s);
    EXPECT_EQ(next->rights, changed.rights);

    // a new password replaces the hash
    ASSERT_EQ(save(keyOf(u"clerk"_s), changed, u"new"_s), AdminRefusal::None);
    EXPECT_FALSE(login(u"clerk"_s, u"Ab 9"_s));
    EXPECT_TRUE(login(u"clerk"_s, u"new"_s));
}

// Two administrators take 系统设置 from each other at the same moment, each at a desk of
// their own: one of them keeps it, and the other is told so in the shop's words, never
// with the engine's deadlock.
TEST_P(AdminUsersTest, TwoAdministratorsTakingTheRightFromEachOther)
{
    ASSERT_EQ(save(0, user(u"boss"_s, true), u"b"_s), AdminRefusal::None);
    const qint64 keys[2] = {keyOf(u"admin"_s), keyOf(u"boss"_s)};
    constexpr int kRounds = 20;
    std::barrier sync(2);
    AdminRefusal results[2][kRounds];
    QStringList errors[2];
    // desk n takes the right from the other desk's user
    const auto desk = [&](int n) {
        auto conn = t.openAnother();
        for (int round = 0; round < kRounds; ++round) {
            sync.arrive_and_wait();
            if (n == 0)
                conn->exec(u"update [管理员] set ["_s + systemSettingsRight() + u"]=?"_s, {true});
            sync.arrive_and_wait();
            const qint64 other = keys[1 - n];
            try {
                results[n][round] = saveAdminUser(*conn, AdminUserChange{other, user(n ? u"admin"_s : u"boss"_s, false), {}});
            } catch (const DbError& e) {
                results[n][round] = AdminRefusal::None;
                errors[n] << e.message();
            }
        }
    };
    std::thread a(desk, 0);
    std::thread b(desk, 1);
    a.join();
    b.join();
    ASSERT_TRUE(errors[0].isEmpty()) << errors[0].join(u'\n').toStdString();
    ASSERT_TRUE(errors[1].isEmpty()) << errors[1].join(u'\n').toStdString();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const std::pair got{results[0][round], results[1][round]};
        EXPECT_TRUE(got == std::pair(AdminRefusal::None, AdminRefusal::LastSystemSetter)
                    || got == std::pair(AdminRefusal::LastSystemSetter, AdminRefusal::None));
    }
    EXPECT_EQ(db().scalar(u"select count(*) from [管理员] where ["_s + systemSettingsRight() + u"]=?"_s, {true}).toInt(), 1);
}

// A name is stored and compared without its NULs and the blanks at both ends: a look-alike
// of a user is refused, a name of blanks only is no name, and the rest stays as typed.
TEST_P(AdminUsersTest, NamesAreComparedAndStoredTrimmed)
{
    struct Case {
        const char* what;
        QString typed;
        AdminRefusal result;
        QString stored;
    };
    const Case cases[] = {
        {"blanks around a taken name", u" admin "_s, AdminRefusal::DuplicateName, {}},
        {"a NUL inside a taken name", u"ad"_s + QChar(0) + u"min"_s, AdminRefusal::DuplicateName, {}},
        {"a wide blank around a taken name", u"\u3000admin"_s, AdminRefusal::DuplicateName, {}},
        {"blanks and a NUL only", u" "_s + QChar(0) + u"\t"_s, AdminRefusal::NoName, {}},
        {"a new name", u" 收银"_s + QChar(0) + u"员 "_s, AdminRefusal::None, u"收银员"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = db().scalar(u"select count(*) from [管理员]"_s).toInt();
        EXPECT_EQ(save(0, user(c.typed, false), u"pw"_s), c.result);
        EXPECT_EQ(db().scalar(u"select count(*) from [管理员]"_s).toInt(), before + (c.result == AdminRefusal::None));
        if (c.result == AdminRefusal::None) {
            EXPECT_NE(keyOf(c.stored), 0);
        }
    }
    // a rename to a look-alike of another user is refused too
    EXPECT_EQ(save(keyOf(u"收银员"_s), user(u"admin "_s, false)), AdminRefusal::DuplicateName);
    EXPECT_TRUE(login(u"收银员"_s, u"pw"_s));
}

// A change of a user another desk deleted since the window read it stores nothing, with
// or without a new password: the row does not come back, and the refusal says why.
TEST_P(AdminUsersTest, AChangeOfAUserDeletedMeanwhileIsRefused)
{
    ASSERT_EQ(save(0, user(u"clerk"_s, false), u"c"_s), AdminRefusal::None);
    const qint64 clerk = keyOf(u"clerk"_s);
    ASSERT_EQ(deleteAdminUser(db(), clerk, keyOf(u"admin"_s)), AdminRefusal::None);
    for (const std::optional<QString>& password : {std::optional<QString>(), std::optional<QString>(u"new"_s)}) {
        for (const bool systemSettings : {false, true}) {
            const AdminRefusal refusal = save(clerk, user(u"clerk"_s, systemSettings), password);
            EXPECT_NE(refusal, AdminRefusal::None);
            EXPECT_EQ(adminRefusalMessage(refusal), rowGoneMessage());
        }
    }
    EXPECT_EQ(db().scalar(u"select count(*) from [管理员]"_s).toInt(), 1);
    EXPECT_EQ(keyOf(u"clerk"_s), 0);
}

TEST_P(AdminUsersTest, OwnPasswordChange)
{
    struct Case {
        const char* name;
        QString user, old, fresh, confirm;
        PasswordChange result;
    };
    const Case cases[] = {
        {"blank new", u"admin"_s, u"admin"_s, u"  "_s, u"  "_s, PasswordChange::EmptyNew},
        {"mismatch", u"admin"_s, u"admin"_s, u"n1"_s, u"n2"_s, PasswordChange::Mismatch},
        {"wrong old", u"admin"_s, u"Admin"_s, u"n1"_s, u"n1"_s, PasswordChange::WrongOld},
        {"unknown", u"nobody"_s, u"admin"_s, u"n1"_s, u"n1"_s, PasswordChange::UnknownUser},
        {"changed", u"admin"_s, u" admin "_s, u"n1 "_s, u"n1"_s, PasswordChange::Changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = hashOf(u"admin"_s);
        EXPECT_EQ(changeOwnPassword(db(), c.user, c.old, c.fresh, c.confirm), c.result);
        EXPECT_EQ(hashOf(u"admin"_s) != before, c.result == PasswordChange::Changed);
    }
    EXPECT_TRUE(login(u"admin"_s, u"n1"_s));
    EXPECT_FALSE(login(u"admin"_s, u"admin"_s));
    // stored as a salted hash, never as typed (a random hash may well hold "n1" by chance)
    EXPECT_TRUE(hashOf(u"admin"_s).startsWith(u"$argon2"_s)) << hashOf(u"admin"_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, AdminUsersTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
