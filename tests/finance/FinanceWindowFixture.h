#pragma once

// The finance windows on the fortnight's shop: the data module on a test database, a
// cashier logged in, the clock on the fortnight's last day, scripted boxes and modal
// windows, and the finance openers registered.

#include "core/base/Clock.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/Database.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "finance/ui/FundOpeners.h"
#include "sales/ui/PosOpeners.h"
#include "tests/finance/FundSample.h"
#include "tests/support/ModalPerson.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qm::test {

class FinanceWindowTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        setFastPasswordHashingForTests(true);
        dm = std::make_unique<TDataModule1>();
        database = std::make_unique<TestDatabase>(GetParam());
        sample = std::make_unique<FundSample>(database->db());
        dm->useConnection(database->release());
        db().exec(u"insert into [收支类型] ([类型名称],[所属项目]) values (?,?),(?,?),(?,?),(?,?)"_s,
                  {u"房租收入"_s, u"收入"_s, u"水电"_s, u"支出"_s, u"午餐"_s, u"支出"_s, u"收入"_s, u"支出"_s});
        Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(21, 5, 9)));
        loginSession() = LoginSession{};
        loginSession().OperatorName = kCashierB;
        loginSession().PrintTitle = u"岚禾服饰"_s;
        registerFundOpeners();
        ui.clear();
    }

    void TearDown() override
    {
        using namespace Qt::StringLiterals;
        registerPeriodOpener(u"N178"_s, {});
        registerPeriodOpener(u"N44"_s, {});
        registerOpener(u"N85"_s, {});
        registerPosOpener(u"SpeedButton4"_s, {});
        registerPosOpener(u"SpeedButton6"_s, {});
        destroyAllForms();
        loginSession() = LoginSession{};
        dm.reset();
        database.reset();
        Clock::clearTestNow();
    }

    Database& db() { return qm::db(); }

    // The next modal window, played by `person`.
    template <class T>
    void next(const std::function<void(T*)>& person)
    {
        playNextModal<T>(ui, person);
    }

    // Fits the small screen, and is saved as <class>.png when QUILLMART_SCREENSHOTS is set.
    static void checkFitsAndShoot(QWidget* w)
    {
        using namespace Qt::StringLiterals;
        expectFitsSmallScreen(w);
        qm::test::saveScreenshot(w, {}, qm::test::Settle::Yes);
    }

    TestHome home;
    ScopedServices ui;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<FundSample> sample;
    std::unique_ptr<TDataModule1> dm;
};

} // namespace qm::test
