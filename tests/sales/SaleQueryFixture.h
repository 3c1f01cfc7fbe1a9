/*
 * Seeds a small shop's sales for the sales query tests and drives the windows that show them.
 * SetUp fixes the clock at 2026-12-14 16:00 and opens the shop as 店员甲. It then adds the sample
 * goods, a size set, eight sale lines across four bills, the bills themselves and two users, and
 * registers the sales openers. open queues the person for the next modal window and then runs the
 * menu or POS opener that shows it. TearDown clears each opener that the tests register, then
 * resets the session, drops the sample and closes the shop.
 */
#pragma once

// A few days of a small shop's sales for the sales query windows: three bills of the
// cashier 店员甲 and one of 店员乙, a return, a gift, a wholesale line, goods codes with
// % and _ in them, and a day whose sales total 1234567.89.

#include "core/base/Clock.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/Database.h"
#include "core/platform/Forms.h"
#include "core/ui/login/LoginDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "sales/ui/PosOpeners.h"
#include "tests/sales/SalesSample.h"
#include "tests/support/ModalPerson.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SaleRows.h"
#include "tests/support/WindowFixture.h"

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace qm::test {

using namespace Qt::StringLiterals;

// One stored sale line. Price, quantity and amount are given separately, so the amount is stored
// as written rather than derived: A02's 78189.263333 × 3 is kept as 234567.79.
struct SampleLine {
    const char16_t* bill;
    const char16_t* code;
    const char16_t* name;
    double price;
    double quantity;
    double amount;
    const char16_t* card;
    const char16_t* date;
    const char16_t* time;
};

class SaleQueryTest : public WindowTest {
protected:
    void SetUp() override
    {
        // With the clock fixed, "today" in every window is 2026-12-14, the day of B001 and B002.
        Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(16, 0, 0)));
        openShop();
        // The session is reset before the operator is set, so nothing carries over from an earlier
        // test.
        loginSession() = LoginSession{};
        loginSession().OperatorName = u"店员甲"_s;
        Database& d = db();
        sample = std::make_unique<SalesSample>(d);
        // A size set 标准 with sizes S and M.
        d.exec(u"insert into [服装尺码] ([尺码名称],[尺码1],[尺码2]) values (?,?,?)"_s, {u"标准"_s, u"S"_s, u"M"_s});
        const SampleLine lines[] = {
            {u"B001", u"J01", u"夹克", 200, 1, 200, u"无", u"2026-12-14", u"10:00:01"},
            {u"B001", u"T01", u"T恤", 50, 2, 100, u"无", u"2026-12-14", u"10:00:02"},
            {u"B001", u"G01", u"袜子", 0, 1, 0, u"无", u"2026-12-14", u"10:00:03"},
            {u"B002", u"T01", u"T恤", 50, -1, -50, u"M001", u"2026-12-14", u"11:30:00"},
            {u"B003", u"a%b_c", u"O'Neil衬衫", 150, 1, 150, u"批发商甲", u"2026-12-13", u"09:00:00"},
            {u"B003", u"axb_c", u"衬衫", 80, 1, 80, u"批发商甲", u"2026-12-13", u"09:00:01"},
            {u"B004", u"A01", u"大衣", 1000000.1, 1, 1000000.1, u"无", u"2026-11-30", u"12:00:00"},
            {u"B004", u"A02", u"皮草", 78189.263333, 3, 234567.79, u"无", u"2026-11-30", u"12:00:01"},
        };
        // Every line is red, size M, sold by salesman 小王, with the same type, department, unit,
        // brand, season and maker. The query tests therefore use code, bill, card, date and amount
        // to tell lines apart.
        for (const SampleLine& l : lines) {
            const QString code = QString::fromUtf16(l.code);
            SaleLineRow(QString::fromUtf16(l.bill))
                .itemId(code == u"J01" ? sample->shirtId : 0)
                .code(code)
                .barcode(code + u"-BC"_s)
                .name(QString::fromUtf16(l.name))
                .colour(u"红"_s)
                .size(u"M"_s)
                .price(l.price)
                .quantity(l.quantity)
                .discount(1.0)
                .amount(l.amount)
                .clerk(QString::fromUtf16(l.bill) == u"B003" ? u"店员乙"_s : u"店员甲"_s)
                .salesman(u"小王"_s)
                .card(QString::fromUtf16(l.card))
                .day(QString::fromUtf16(l.date))
                .time(QString::fromUtf16(l.time))
                .type(u"上衣"_s)
                .department(u"门店"_s)
                .unit(u"件"_s)
                .brand(u"岚禾"_s)
                .season(u"冬"_s)
                .maker(u"一厂"_s)
                .insert(d);
        }
        // Each bill is paid fully in cash: cash equals receivable and every other tender is 0.
        const auto bill = [&](const QString& no, double receivable, const QString& op, const QString& date) {
            SaleBillRow(no)
                .receivable(receivable)
                .cash(receivable)
                .cardDeduction(0)
                .bankCard(0)
                .onAccount(0)
                .coupon(0)
                .operatorName(op)
                .customer(u"无"_s)
                .day(date)
                .time(u"10:00:00"_s)
                .state(u"已结帐"_s)
                .note(QString())
                .insert(d);
        };
        bill(u"B001"_s, 300, u"店员甲"_s, u"2026-12-14"_s);
        bill(u"B002"_s, -50, u"店员甲"_s, u"2026-12-14"_s);
        bill(u"B003"_s, 230, u"店员乙"_s, u"2026-12-13"_s);
        // B004's receivable is A01 plus A02: 1000000.1 + 234567.79 = 1234567.89.
        bill(u"B004"_s, 1234567.89, u"店员甲"_s, u"2026-11-30"_s);
        // Both clerks become users so that operator lists can offer them.
        d.exec(u"insert into [管理员] ([用户名]) values (?),(?)"_s, {u"店员甲"_s, u"店员乙"_s});
        registerSalesOpeners();
        // Clears messages raised while seeding, so tests see only their own.
        ui.clear();
    }

    void TearDown() override
    {
        // Each id gets an empty opener again, undoing what registerSalesOpeners set for the tests.
        for (const char16_t* item : {u"N176", u"N4", u"N9", u"N113", u"N114", u"N16", u"N99"})
            registerOpener(QString::fromUtf16(item), {});
        registerPosOpener(u"SpeedButton14"_s, {});
        loginSession() = LoginSession{};
        // The sample is dropped before closeShop.
        sample.reset();
        closeShop();
    }

    // Runs the menu item (or POS button) with `person` acting in the window it shows.
    template <class W>
    void open(const QString& item, const std::function<void(W*)>& person)
    {
        // The person is queued before the opener runs, because the window is shown from inside the
        // opener and the person must already be waiting.
        playNextModal<W>(ui, person);
        // Ids starting with SpeedButton belong to the POS window; all others are menu items.
        if (item.startsWith(u"SpeedButton"))
            EXPECT_TRUE(runPosOpener(item));
        else
            EXPECT_TRUE(runOpener(item));
    }

    QStringList messages() const { return ui.messages(); }

    std::unique_ptr<SalesSample> sample;
};

} // namespace qm::test
