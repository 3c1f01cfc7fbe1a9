/*
 * A test fixture for the member windows, built on WindowTest. SetUp pins the clock, opens the
 * shop, logs in a cashier, seeds member types, members and recharges, then registers the member
 * openers. TearDown unregisters those openers, resets the session and closes the shop. Tests
 * script a modal window with open or next before it appears, and read single values back with
 * value, count and number.
 */
#pragma once

// The member windows on a small shop: two member types, three members, two recharges,
// the clock standing still, a cashier logged in and scripted boxes and modal windows.

#include "core/base/Clock.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/Database.h"
#include "core/platform/Forms.h"
#include "core/ui/login/LoginDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "sales/ui/MemberOpeners.h"
#include "tests/support/ModalPerson.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/WindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qm::test {

using namespace Qt::StringLiterals;

class MemberTest : public WindowTest {
protected:
    void SetUp() override
    {
        setFastPasswordHashingForTests(true);
        // Freezing time at this instant lets tests compare logged dates, such as a recharge dated
        // 2026-12-14.
        Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(15, 20, 5)));
        openShop();
        // The session is reset before filling it, so nothing set by an earlier test carries over;
        // TearDown resets it again.
        loginSession() = LoginSession{};
        loginSession().OperatorName = u"店员甲"_s;
        loginSession().ShopName = u"岚禾服饰"_s;
        Database& d = db();
        d.exec(u"insert into [会员类型] ([类型名称],[会员折扣]) values (?,?),(?,?),(?,?)"_s,
               {u"金卡"_s, 0.8, u"银卡"_s, 0.9, u"空卡"_s, 1.0});
        // M001 starts with 30 stored, 10 points and 500 spent; M002 starts with all zeros.
        d.exec(u"insert into [会员资料] ([卡号],[姓名],[性别],[类型],[押金],[积分],[累计消费],[消费次数],"
               "[联系电话],[办卡日期],[生日],[状态]) values (?,?,?,?,?,?,?,?,?,?,?,?),(?,?,?,?,?,?,?,?,?,?,?,?),"
               "(?,?,?,?,?,?,?,?,?,?,?,?)"_s,
               {u"M001"_s, u"张三"_s, u"男"_s, u"金卡"_s, 30.0, 10.0, 500.0, 4, u"13800000001"_s, u"2026-01-05"_s,
                u"1990-12-14"_s, u"正常"_s,
                u"M002"_s, u"李四"_s, u"女"_s, u"银卡"_s, 0.0, 0.0, 0.0, 0, u"13900000002"_s, u"2026-06-01"_s,
                u"1988-03-02"_s, u"正常"_s,
                u"V003"_s, u"王五"_s, u"男"_s, u"金卡"_s, 12.5, 3.0, 80.0, 1, u"13700000003"_s, u"2026-12-10"_s,
                u"1979-07-07"_s, u"注销"_s});
        d.exec(u"insert into [会员充值] ([会员卡号],[充值金额],[奖励金额],[奖励积分],[充值日期],[操作员]) "
               "values (?,?,?,?,?,?),(?,?,?,?,?,?)"_s,
               {u"M001"_s, 20.0, 0.0, 0.0, u"2026-12-01"_s, u"店员甲"_s, u"M002"_s, 50.0, 5.0, 10.0,
                u"2026-12-02"_s, u"店员乙"_s});
        registerMemberOpeners();
        // Setup itself may leave messages or answers behind, so they are cleared and each test
        // sees only its own.
        ui.clear();
    }

    void TearDown() override
    {
        // Each item gets an empty opener so later tests don't inherit it; N64 is a list opener and
        // has its own register call.
        for (const char16_t* item : {u"N92", u"N93", u"N73", u"N74", u"N125", u"N166", u"N50"})
            registerOpener(QString::fromUtf16(item), {});
        registerListOpener(u"N64"_s, {});
        loginSession() = LoginSession{};
        closeShop();
    }

    Database& db() { return qm::db(); }

    // Runs a main-menu item with `person` acting in the modal window it shows.
    template <class T>
    void open(const QString& item, const std::function<void(T*)>& person)
    {
        // The person is queued before the opener runs, because the opener shows the window modally
        // and stays inside it until it closes.
        playNextModal<T>(ui, person);
        ASSERT_TRUE(runOpener(item));
    }

    // A modal window shown from inside another, played by `person`.
    template <class T>
    void next(const std::function<void(T*)>& person)
    {
        playNextModal<T>(ui, person);
    }

    QVariant value(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q = db().select(sql, params);
        // When no row comes back the result is an empty QVariant, which count and number read as
        // 0.
        return q.next() ? q.value(0) : QVariant();
    }
    qint64 count(const QString& sql) { return value(sql).toLongLong(); }
    double number(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toDouble(); }

    // Fits a 1024x768 screen, and is saved as <class>.png when QUILLMART_SCREENSHOTS is set.
    static void checkFitsAndShoot(QWidget* w)
    {
        expectFitsSmallScreen(w);
        qm::test::saveScreenshot(w, {}, qm::test::Settle::Yes);
    }

};

} // namespace qm::test
