// A failure is told in the system's words, the engine's or library's own text only in
// the details part of the message.

#include "core/base/FailureText.h"
#include "core/base/Guarded.h"
#include "core/data/Database.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

// The four sentences the table below expects; each case names one, so a change of wording in
// failureText has to be matched here or every case using it fails.
const QString kDiskFull = u"磁盘空间已满，本次操作没有完成！请清理磁盘后再试。"_s;
const QString kBusy = u"数据库正被其他程序占用，本次操作没有完成，请稍后再试！"_s;
const QString kConflict = u"其他电脑正在同时修改相同的数据，本次操作没有完成，请重新操作！"_s;
const QString kGeneric = u"数据库操作失败，本次操作没有完成！"_s;

// Each row builds an engine failure with DbError::fromEngine from raw engine text and code, then
// checks the sentence chosen for it and that the details carry the engine text unchanged.
TEST(FailureText, EachKindOfEngineFailureHasItsSentence)
{
    // The code is the engine's own, a number for SQLite and a five-character state for PostgreSQL;
    // an empty code makes the choice rest on the text alone, so "database is locked" without a
    // code still gives kBusy.
    const struct {
        const char* name;
        QString code;
        QString text;
        QString sentence;
    } cases[] = {
        {"SQLite, disk full", u"13"_s, u"database or disk is full Unable to fetch row"_s, kDiskFull},
        {"SQLite, locked", u"5"_s, u"database is locked Unable to fetch row"_s, kBusy},
        {"SQLite, table locked", u"6"_s, u"database table is locked"_s, kBusy},
        {"PostgreSQL, disk full", u"53100"_s, u"ERROR:  could not extend file \"base/1/2\": No space left on device"_s,
         kDiskFull},
        {"PostgreSQL, deadlock", u"40P01"_s,
         u"ERROR:  deadlock detected\nDETAIL:  Process 12 waits for ShareLock on transaction 9"_s, kConflict},
        {"PostgreSQL, serialization", u"40001"_s, u"ERROR:  could not serialize access due to concurrent update"_s,
         kConflict},
        {"PostgreSQL, lock timeout", u"55P03"_s, u"ERROR:  canceling statement due to lock timeout"_s, kBusy},
        {"PostgreSQL, server gone", u"57P01"_s, u"FATAL:  terminating connection due to administrator command"_s,
         connectionLostSentence()},
        {"no code, connection", {}, u"server closed the connection unexpectedly"_s, connectionLostSentence()},
        {"no code, locked", {}, u"database is locked"_s, kBusy},
        {"anything else", u"1"_s, u"no such table: x Unable to execute statement"_s, kGeneric},
        {"no code, anything else", {}, u"insert returned no key"_s, kGeneric},
    };
    for (const auto& c : cases) {
        // Adds the case name to any failure reported inside this iteration, so a failing row can
        // be told apart.
        SCOPED_TRACE(c.name);
        // The statement passed here is never among the values compared, so only the text and code
        // decide the sentence.
        const FailureText f = failureText(DbError::fromEngine(c.text, u"select 1"_s, c.code));
        EXPECT_EQ(f.text, c.sentence);
        EXPECT_EQ(f.details, c.text);
    }
    // the system's own sentences stand as they are
    const FailureText own = failureText(DbError(u"单据号重复，请重新保存！"_s));
    EXPECT_EQ(own.text, u"单据号重复，请重新保存！"_s);
    EXPECT_TRUE(own.details.isEmpty());
    // The ConnectionLost kind gives the connection-lost sentence, the same one that the PostgreSQL
    // code 57P01 and the unexpectedly closed connection produce above.
    const FailureText lost = failureText(DbError(connectionLostMessage(), {}, DbError::Kind::ConnectionLost));
    EXPECT_EQ(lost.text, connectionLostSentence());
}

TEST(FailureText, ALibraryFailureKeepsTheSentenceAndNamesAFullDisk)
{
    const FailureText plain = failureText(u"文件导出失败！"_s, u"Permission denied"_s);
    EXPECT_EQ(plain.text, u"文件导出失败！"_s);
    EXPECT_EQ(plain.details, u"Permission denied"_s);
    // Library text that contains "No space left on device" adds a second line about the full disk
    // under the caller's sentence; the details still keep the library text whole.
    const FailureText full = failureText(u"文件导出失败！"_s, u"无法写入文件【/x.xls】：No space left on device"_s);
    EXPECT_EQ(full.text, u"文件导出失败！\n磁盘空间已满，请清理磁盘后再试！"_s);
    EXPECT_EQ(full.details, u"无法写入文件【/x.xls】：No space left on device"_s);
}

// Runs once per engine from testEngines(), instantiated below.
class FailureTextOnEngines : public ::testing::TestWithParam<Engine> {};

// Failures the engines really give, through the guard every handler uses.
TEST_P(FailureTextOnEngines, TheGuardShowsTheSentenceWithTheEnginesTextAsDetails)
{
    TestDatabase t(GetParam());
    ScopedServices ui;
    // The missing table gives an engine error that is in none of the specific kinds, so the guard
    // shows kGeneric.
    EXPECT_FALSE(guarded([&] { t.db().exec(u"insert into [没有这张表] ([甲]) values (1)"_s); }));

    // another program holds what the statement needs, and this one does not wait for it
    auto other = t.openAnother();
    // The row makes the PostgreSQL update below hold a row lock; on SQLite, BEGIN IMMEDIATE takes
    // the write lock instead.
    other->exec(u"insert into [部门设置] ([部门名称],[密码]) values ('门店','')"_s);
    if (GetParam() == Engine::Sqlite) {
        other->execNative(u"BEGIN IMMEDIATE"_s);
        // A zero busy timeout makes this connection fail at once instead of waiting for the lock.
        t.db().execNative(u"PRAGMA busy_timeout=0"_s);
    } else {
        other->execNative(u"BEGIN"_s);
        other->exec(u"update [部门设置] set [密码]='1'"_s);
        // The update then gives up after 50 ms with a lock timeout, which the table maps to kBusy.
        t.db().execNative(u"SET lock_timeout = '50ms'"_s);
    }
    EXPECT_FALSE(guarded([&] { t.db().exec(u"update [部门设置] set [密码]='2'"_s); }));
    // Ends the other transaction so its lock goes away.
    other->execNative(u"ROLLBACK"_s);

    // The order follows the two guarded calls: the missing table first, then the lock.
    ASSERT_EQ(ui.messages(), (QStringList{kGeneric, kBusy}));
    for (const auto& shown : ui.shown()) {
        EXPECT_EQ(shown.icon, MsgIcon::Error);
        EXPECT_FALSE(shown.detail.isEmpty());
    }
    // The second detail is the engine's own text, which names the lock on both engines.
    EXPECT_TRUE(ui.shown().at(1).detail.contains(u"lock"_s)) << ui.shown().at(1).detail.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, FailureTextOnEngines, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
