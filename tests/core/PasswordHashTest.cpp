/*
 * Checks the password-hash functions: a hash verifies only its own password, every hash gets a
 * fresh salt, and plain, truncated or padded stored texts never verify. FastHashing switches on
 * the fast test setting for one test's scope.
 */
#include "core/base/PasswordHash.h"

#include <QString>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Back to the real work limits whatever a test did.
struct FastHashing {
    FastHashing() { qm::setFastPasswordHashingForTests(true); }
    ~FastHashing() { qm::setFastPasswordHashingForTests(false); }
};

TEST(PasswordHash, InteractiveHashVerifiesOnlyTheSamePassword)
{
    // Set explicitly so this test hashes with the real work limits, whatever an earlier test left.
    qm::setFastPasswordHashingForTests(false);
    const QString hash = qm::hashPassword(u"admin 123"_s);
    ASSERT_TRUE(qm::looksLikePasswordHash(hash)) << hash.toStdString();
    EXPECT_FALSE(hash.contains(u"admin"_s));
    EXPECT_TRUE(qm::verifyPassword(hash, u"admin 123"_s));
    // Dropping only the space must already fail.
    EXPECT_FALSE(qm::verifyPassword(hash, u"admin123"_s));
}

TEST(PasswordHash, SaltedUtf8HashesOfChinesePasswords)
{
    FastHashing fast;
    const QString a = qm::hashPassword(u"收银密码"_s);
    const QString b = qm::hashPassword(u"收银密码"_s);
    ASSERT_TRUE(qm::looksLikePasswordHash(a));
    EXPECT_NE(a, b); // a salt of its own each time
    EXPECT_TRUE(qm::verifyPassword(a, u"收银密码"_s));
    EXPECT_TRUE(qm::verifyPassword(b, u"收银密码"_s));
    EXPECT_FALSE(qm::verifyPassword(a, u"收银密"_s));
    // an empty password is a password too
    const QString empty = qm::hashPassword(QString());
    EXPECT_TRUE(qm::verifyPassword(empty, QString()));
    EXPECT_FALSE(qm::verifyPassword(empty, u" "_s));
}

TEST(PasswordHash, PlainOrBrokenStoredTextsNeverVerify)
{
    FastHashing fast;
    const QString good = qm::hashPassword(u"x"_s);
    // Covers empty text, plain passwords, a bare prefix, a malformed hash, a good hash cut by
    // three characters and one with 200 characters appended.
    for (const QString& stored : {QString(), u"x"_s, u"123456"_s, u"$argon2id$"_s,
                                  u"$argon2id$v=19$m=8,t=1,p=1$garbage"_s, good.left(good.size() - 3),
                                  good + QString(200, u'A')}) {
        EXPECT_FALSE(qm::verifyPassword(stored, u"x"_s)) << stored.toStdString();
    }
    EXPECT_FALSE(qm::looksLikePasswordHash(u"123456"_s));
    EXPECT_FALSE(qm::looksLikePasswordHash(QString()));
    EXPECT_TRUE(qm::looksLikePasswordHash(good));
}

} // namespace
