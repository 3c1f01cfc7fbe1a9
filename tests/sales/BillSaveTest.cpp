#include "sales/BillSave.h"

#include "core/base/Clock.h"
#include "sales/BillInProgress.h"
#include "sales/BillNumber.h"
#include "sales/MemberLookup.h"
#include "stock/StockBooking.h"
#include "tests/sales/SalesSample.h"
#include "tests/support/SaleRows.h"
#include "tests/support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QThread>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace qm::test;

namespace qm {
namespace {

// ---- The checks ---------------------------------------------------------------------

TenderTexts retailTenders(const char* receivable, const char* cash)
{
    TenderTexts t;
    t.saleLineCount = 1;
    t.receivable = QString::fromUtf8(receivable);
    t.cardDeduction = t.bankCard = t.onAccount = t.coupon = u"0.0"_s;
    t.cash = QString::fromUtf8(cash);
    return t;
}

TEST(CheckTenders, RefusalsInTheirOrder)
{
    struct Case {
        const char* name;
        TenderTexts tenders;
        std::optional<CheckoutRefusal> expected;
    };
    const CheckoutRefusal noLines{u"请输入要销售的商品信息！"_s, RefusalStyle::WarningDialog, {}, u"Edit5"_s};
    const CheckoutRefusal noCard{u"您选择了会员销售！请输入会员卡号！"_s, RefusalStyle::WarningDialog, {}, u"Edit1"_s};
    const CheckoutRefusal cardShort{u"卡内金额不足！"_s, RefusalStyle::ErrorDialog, {}, u"Edit10"_s};
    const CheckoutRefusal noCash{u"收款金额不能为空！"_s, RefusalStyle::WarningBox, u"提示"_s, u"Edit18"_s};
    const CheckoutRefusal cashShort{u"现金不足！不能完成销售！"_s, RefusalStyle::WarningBox, u"警告"_s, u"Edit18"_s, true};
    const CheckoutRefusal tooMuch{u"收款金额太大，请检查！"_s, RefusalStyle::WarningBox, u"警告"_s, u"Edit18"_s, true};
    const auto unreadable = [](const QString& box) {
        return CheckoutRefusal{u"金额输入错误！请检查！"_s, RefusalStyle::WarningDialog, {}, box, true};
    };

    auto member = [](const char* card, const char* balance, const char* deduction) {
        TenderTexts t = retailTenders("100", "100");
        t.memberMode = true;
        t.cardNo = QString::fromUtf8(card);
        t.storedValue = QString::fromUtf8(balance);
        t.cardDeduction = QString::fromUtf8(deduction);
        return t;
    };
    auto with = [](TenderTexts t, auto change) {
        change(t);
        return t;
    };

    const Case cases[] = {
        {"gift lines only: everything else is not looked at",
         with(member("", "0", "500"), [](TenderTexts& t) { t.saleLineCount = 0; t.cash.clear(); }), noLines},
        {"member without card", member("  ", "100", "0"), noCard},
        {"deduction above the balance", member("M001", "100", "150"), cardShort},
        {"deduction above the balance by 0.0001", member("M001", "99.9999", "100"), cardShort},
        {"balance never looked up", member("M001", "", "10"), cardShort},
        {"deduction equal to the balance", member("M001", "100.00", "100"), std::nullopt},
        {"empty deduction box is not checked", member("M001", "", ""), std::nullopt},
        {"retail mode: the card box is not looked at", retailTenders("100", "100"), std::nullopt},
        {"cash box blank", retailTenders("100", "  "), noCash},
        {"cash short", retailTenders("100", "99.99"), cashShort},
        {"bank card 30 and cash 70", with(retailTenders("100", "70"), [](TenderTexts& t) { t.bankCard = u"30"_s; }), std::nullopt},
        // 0.1 + 0.7 is 0.7999999999999999 in doubles: exact money pays 0.8
        {"exact sums", with(retailTenders("0.8", "0.7"), [](TenderTexts& t) { t.bankCard = u"0.1"_s; }), std::nullopt},
        {"more than ten times", retailTenders("100", "1001"), tooMuch},
        {"ten times exactly", retailTenders("100", "1000"), std::nullopt},
        {"return bill with no cash", retailTenders("-50", "0"), std::nullopt},
        {"return bill: no ten-times test", retailTenders("-50", "1000"), std::nullopt},
        {"a tender box that holds no number", with(retailTenders("100", "100"), [](TenderTexts& t) { t.coupon = u"五元"_s; }),
         unreadable(u"Edit17"_s)},
        {"a deduction that holds no number", member("M001", "100", "abc"), unreadable(u"Edit10"_s)},
        {"a tender beyond an amount box", with(retailTenders("100", "100"), [](TenderTexts& t) { t.coupon = u"100000000"_s; }),
         unreadable(u"Edit17"_s)},
        {"cash with an exponent", retailTenders("100", "1e3"), unreadable(u"Edit18"_s)},
        {"the largest cash a box takes", retailTenders("99999999.99", "99999999.99"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkTenders(c.tenders), c.expected) << c.name;
}

TEST(TenderBoxes, CashDueAndChange)
{
    // receivable 100, bank card 30 typed first: 70 still due; 100 cash gives 30.00 back
    TenderTexts t = retailTenders("100", "0");
    t.bankCard = u"30"_s;
    EXPECT_EQ(cashDueText(t), u"70"_s);
    t.cash = u"100"_s;
    EXPECT_EQ(changeText(t), u"30.00"_s);

    t = retailTenders("100", "1000");
    EXPECT_EQ(changeText(t), u"900.00"_s);

    // every non-cash tender counts; exact money, no "0.7999999999999999"
    t = retailTenders("0.8", "0");
    t.bankCard = u"0.1"_s;
    EXPECT_EQ(cashDueText(t), u"0.7"_s);
    t.coupon = u"0.2"_s;
    t.onAccount = u"0.25"_s;
    t.cardDeduction = u"0.05"_s;
    EXPECT_EQ(cashDueText(t), u"0.2"_s);
    t.cash = u"0.2"_s;
    EXPECT_EQ(changeText(t), u"0.00"_s);

    // a box that holds no number: no cash due (the window zeroes that box), change 0.00
    t = retailTenders("100", "50");
    t.coupon = u"abc"_s;
    EXPECT_EQ(cashDueText(t), std::nullopt);
    EXPECT_EQ(changeText(t), u"0.00"_s);
    t.coupon = u""_s;
    EXPECT_EQ(cashDueText(t), std::nullopt);

    // a box beyond what an amount box takes counts as no number
    t = retailTenders("100", "50");
    t.bankCard = u"100000000"_s;
    EXPECT_EQ(cashDueText(t), std::nullopt);
    EXPECT_EQ(changeText(t), u"0.00"_s);

    // a return bill: cash due is negative
    t = retailTenders("-50", "0");
    EXPECT_EQ(cashDueText(t), u"-50"_s);
    EXPECT_EQ(changeText(t), u"50.00"_s);
}

TEST(PointsEarnedBy, TruncatedTowardZero)
{
    EXPECT_EQ(pointsEarnedBy(m("199.9"), 10), 19);
    EXPECT_EQ(pointsEarnedBy(m("-199.9"), 10), -19);
    EXPECT_EQ(pointsEarnedBy(m("9.9999"), 10), 0);
    EXPECT_EQ(pointsEarnedBy(m("20"), 10), 2);
    EXPECT_EQ(pointsEarnedBy(m("199.9"), 0), 0);
    EXPECT_EQ(pointsEarnedBy(m("199.9"), -5), 0);
}

// ---- The save -----------------------------------------------------------------------

class BillSaveTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(15, 20, 5)));
        bill.billNo = DailyBillNumber(db());
        bill.operatorName = u"admin"_s;
    }
    void TearDown() override { Clock::clearTestNow(); }

    Database& db() { return tdb.db(); }

    // Card M001 buys two red shirts and a belt, gets a blue shirt free, pays 50 from the card.
    void makeMemberBill()
    {
        bill.memberMode = true;
        bill.cardNo = s.card;
        bill.saleLines = {s.shirt(u"红"_s, 1, 2, u"149.9"_s), s.belt(1, u"50"_s)};
        bill.giftLines = {s.shirt(u"蓝"_s, 1, 1, u"90"_s)};
        bill.saleLines[0].orderId = s.orderId;
        bill.receivable = m("199.9");
        bill.cardDeduction = m("50");
        bill.bankCard = m("100");
        bill.note = u"老顾客"_s;
    }

    struct Snapshot {
        qint64 headers, lines, logs, orders;
        double shirtTotal, beltTotal, red1, blue1;
        Money storedValue, spent;
        double points, visits;
        qint64 counter;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot()
    {
        const QVariantList card{s.card};
        return {countOf(db(), u"销售汇总"_s), countOf(db(), u"销售管理"_s), countOf(db(), u"会员消费"_s),
                countOf(db(), u"顾客订货"_s), stockTotal(db(), s.shirtId), stockTotal(db(), s.beltId),
                shirtSlot(db(), s.shirtId, u"红"_s, 1), shirtSlot(db(), s.shirtId, u"蓝"_s, 1),
                moneyOf(db(), u"select [押金] from [会员资料] where [卡号]=?"_s, card),
                moneyOf(db(), u"select [累计消费] from [会员资料] where [卡号]=?"_s, card),
                numberOf(db(), u"select [积分] from [会员资料] where [卡号]=?"_s, card),
                numberOf(db(), u"select [消费次数] from [会员资料] where [卡号]=?"_s, card),
                value(db(), u"select [号码] from [单据号]"_s).toLongLong()};
    }

    TestDatabase tdb{GetParam()};
    SalesSample s{tdb.db()};
    SaleBill bill;
};

TEST_P(BillSaveTest, MemberBillWithGiftAndStoredValue)
{
    makeMemberBill();
    const QString drawn = bill.billNo;
    const BillSaveResult r = saveBill(db(), bill, 10);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.billNo, drawn);
    EXPECT_EQ(bill.savedAs, drawn);

    // header
    auto h = db().select(u"select [应收金额],[卡内扣除],[刷银联卡],[挂帐],[优惠券],[现金],[操作员],"
                         "[顾客姓名],[销售时间],[时间],[结帐状态],[备注] from [销售汇总] where [单号]=?"_s,
                         {drawn});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(Money::fromVariant(h.value(0)), m("199.9"));
    EXPECT_EQ(Money::fromVariant(h.value(1)), m("50"));
    EXPECT_EQ(Money::fromVariant(h.value(2)), m("100"));
    EXPECT_EQ(Money::fromVariant(h.value(5)), m("49.9"));
    EXPECT_EQ(h.value(6).toString(), u"admin"_s);
    EXPECT_EQ(h.value(7).toString(), s.card);
    EXPECT_EQ(h.value(8).toDate(), QDate(2026, 12, 14));
    EXPECT_EQ(h.value(9).toString(), u"15:20:05"_s);
    EXPECT_EQ(h.value(10).toString(), u"已结帐"_s);
    EXPECT_EQ(h.value(11).toString(), u"老顾客"_s);

    // lines: the sale lines in order, then the gift at 0
    auto l = db().select(u"select [服装编码],[颜色],[数量],[合计],[会员卡号],[尺码号],[ID],[折扣],[进货价格] "
                         "from [销售管理] where [单据号]=? order by [qm_key]"_s, {drawn});
    struct Row { QString code, colour; double qty; Money amount; };
    const Row expected[] = {{u"A1001"_s, u"红"_s, 2, m("149.9")}, {u"B2002"_s, u"无"_s, 1, m("50")},
                            {u"A1001"_s, u"蓝"_s, 1, Money()}};
    for (const Row& e : expected) {
        ASSERT_TRUE(l.next());
        EXPECT_EQ(l.value(0).toString(), e.code);
        EXPECT_EQ(l.value(1).toString(), e.colour);
        EXPECT_EQ(l.value(2).toDouble(), e.qty);
        EXPECT_EQ(Money::fromVariant(l.value(3)), e.amount);
        EXPECT_EQ(l.value(4).toString(), s.card);
    }
    EXPECT_FALSE(l.next());

    // stock: gifts go out like sales; the belt has no colour rows
    EXPECT_EQ(stockTotal(db(), s.shirtId), 15);
    EXPECT_EQ(shirtSlot(db(), s.shirtId, u"红"_s, 1), 8);
    EXPECT_EQ(shirtSlot(db(), s.shirtId, u"红"_s, 2), 5);
    EXPECT_EQ(shirtSlot(db(), s.shirtId, u"蓝"_s, 1), 2);
    EXPECT_EQ(stockTotal(db(), s.beltId), 19);

    // the order the red shirt fulfilled is gone
    EXPECT_EQ(countOf(db(), u"顾客订货"_s), 0);

    // member: 100 - 50, 0 + 199.9, 2 + 1 visits, 50 + 19 points; one log row
    const Snapshot after = snapshot();
    EXPECT_EQ(after.storedValue, m("50"));
    EXPECT_EQ(after.spent, m("199.9"));
    EXPECT_EQ(after.visits, 3);
    EXPECT_EQ(after.points, 69);
    auto log = db().select(u"select [卡号],[消费金额],[所得积分],[消费时间] from [会员消费]"_s);
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), s.card);
    EXPECT_EQ(Money::fromVariant(log.value(1)), m("199.9"));
    EXPECT_EQ(log.value(2).toDouble(), 19);
    EXPECT_EQ(log.value(3).toDate(), QDate(2026, 12, 14));
    EXPECT_FALSE(log.next());
}

TEST_P(BillSaveTest, RetailBillOnAccount)
{
    bill.saleLines = {s.belt(2, u"100"_s)};
    bill.receivable = m("100");
    bill.onAccount = m("20");
    bill.coupon = m("10");
    const Snapshot before = snapshot();
    const BillSaveResult r = saveBill(db(), bill, 10);
    ASSERT_TRUE(r.saved);

    EXPECT_EQ(value(db(), u"select [顾客姓名] from [销售汇总] where [单号]=?"_s, {r.billNo}).toString(), u"无"_s);
    EXPECT_EQ(value(db(), u"select [结帐状态] from [销售汇总] where [单号]=?"_s, {r.billNo}).toString(), u"未结帐"_s);
    EXPECT_EQ(moneyOf(db(), u"select [现金] from [销售汇总] where [单号]=?"_s, {r.billNo}), m("70"));
    EXPECT_EQ(value(db(), u"select [会员卡号] from [销售管理] where [单据号]=?"_s, {r.billNo}).toString(), u"无"_s);
    EXPECT_EQ(stockTotal(db(), s.beltId), 18);
    // a retail bill leaves the member alone
    Snapshot expected = before;
    expected.headers += 1;
    expected.lines += 1;
    expected.beltTotal = 18;
    EXPECT_EQ(snapshot(), expected);
}

TEST_P(BillSaveTest, MemberReturnBillBooksEverythingBack)
{
    bill.memberMode = true;
    bill.cardNo = s.card;
    bill.saleLines = {s.shirt(u"红"_s, 2, -1, u"-199.9"_s)};
    bill.receivable = m("-199.9");
    bill.cardDeduction = m("-30");   // back onto the card
    const BillSaveResult r = saveBill(db(), bill, 10);
    ASSERT_TRUE(r.saved);

    const Snapshot after = snapshot();
    EXPECT_EQ(after.shirtTotal, 19);
    EXPECT_EQ(shirtSlot(db(), s.shirtId, u"红"_s, 2), 6);
    EXPECT_EQ(after.storedValue, m("130"));
    EXPECT_EQ(after.spent, m("-199.9"));
    EXPECT_EQ(after.visits, 1);
    EXPECT_EQ(after.points, 50 - 19);
    EXPECT_EQ(moneyOf(db(), u"select [现金] from [销售汇总] where [单号]=?"_s, {r.billNo}), m("-169.9"));
    EXPECT_EQ(value(db(), u"select [所得积分] from [会员消费]"_s).toDouble(), -19);
}

TEST_P(BillSaveTest, FailedBookingLeavesNothingWritten)
{
    makeMemberBill();
    // the second line's colour row does not exist: the booking refuses it
    bill.saleLines[1] = s.shirt(u"绿"_s, 1, 1, u"50"_s);
    const QString drawn = bill.billNo;
    const Snapshot before = snapshot();
    EXPECT_THROW(saveBill(db(), bill, 10), StockBookingError);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(bill.isSaved());
    EXPECT_EQ(bill.billNo, drawn);

    // the bill on screen can be corrected and saved after all
    bill.saleLines[1] = s.belt(1, u"50"_s);
    EXPECT_TRUE(saveBill(db(), bill, 10).saved);
}

// An amount beyond what both engines store alike (SQLite kept 123456789012.346, PostgreSQL
// 123456789012.3457) stops the save before anything is written.
TEST_P(BillSaveTest, AnAmountBeyondWhatBothEnginesStoreWritesNothing)
{
    bill.saleLines = {s.belt(1, u"123456789012.3457"_s)};
    bill.receivable = m("123456789012.3457");
    const Snapshot before = snapshot();
    EXPECT_THROW(saveBill(db(), bill, 10), MoneyRangeError);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(BillSaveTest, StoredValueShortIsRefusedByTheStatement)
{
    makeMemberBill();
    bill.cardDeduction = m("100.0001");   // the screen said 100 was there
    bill.bankCard = m("49.8999");
    const Snapshot before = snapshot();
    BillSaveResult r = saveBill(db(), bill, 10);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, u"卡内金额不足！"_s);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(bill.isSaved());

    // a card that no member row carries has nothing to pay from either
    bill.cardNo = u"X999"_s;
    bill.cardDeduction = m("1");
    r = saveBill(db(), bill, 10);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(snapshot(), before);

    // nor has a retail bill
    bill.memberMode = false;
    r = saveBill(db(), bill, 10);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(snapshot(), before);

    // the whole balance may be spent
    bill.memberMode = true;
    bill.cardNo = s.card;
    bill.cardDeduction = m("100");
    bill.bankCard = m("0");
    ASSERT_TRUE(saveBill(db(), bill, 10).saved);
    EXPECT_EQ(snapshot().storedValue, Money());
}

// A member bill books the very row the till's look-up found, named by its card as the row
// stores it; without one the save finds the card by the rule every desk finds it by: the
// card typed without the blank it is stored with is that card, a number two cards stand
// for is refused, and a row found but renumbered since books nothing, never another one,
// not even the member renumbered onto its card meanwhile.
TEST_P(BillSaveTest, AMemberBillBooksTheRowItsLookUpFound)
{
    db().exec(u"insert into [会员资料] ([卡号],[姓名],[押金],[积分],[累计消费],[消费次数]) "
              "values ('V002 ','李四',80,0,0,0),('K1','王五',10,0,0,0),('K1 ','赵六',10,0,0,0),"
              "('Z1','孙七',0,0,0,0),('Q1','周八',10,0,0,0),('Q2','吴九',10,0,0,0)"_s);
    const auto keyOf = [&](const QString& card) {
        return value(db(), u"select [qm_key] from [会员资料] where [卡号]=?"_s, {card}).toLongLong();
    };
    const auto storedValue = [&](const QString& card) {
        return moneyOf(db(), u"select [押金] from [会员资料] where [卡号]=?"_s, {card});
    };
    const struct {
        const char* name;
        QString cardNo;          // the card box
        QString found;           // the row the till found; empty: none
        QString renumberedTo;    // the found row's card changed meanwhile
        QString booked;          // the row booked and named; empty: refused
        QString message;
        QString takenBy;         // another row renumbered onto the found row's card meanwhile
    } cases[] = {
        {"typed without the blank it is stored with", u"V002"_s, {}, {}, u"V002 "_s, {}, {}},
        {"the row found, whatever the box says since", u"M001"_s, u"V002 "_s, {}, u"V002 "_s, {}, {}},
        {"two cards stand for it", u" K1 "_s, {}, {}, {}, ambiguousCardMessage(u" K1 "_s), {}},
        {"the row found was renumbered meanwhile", u"K1"_s, u"K1"_s, u"K9"_s, {}, memberCardGoneMessage(u"K1"_s), {}},
        {"the row found was deleted meanwhile", u"Z1"_s, u"Z1"_s, {}, {}, memberCardGoneMessage(u"Z1"_s), {}},
        {"the row found was renumbered and another onto its card", u"Q1"_s, u"Q1"_s, u"Q8"_s, {},
         memberCardGoneMessage(u"Q1"_s), u"Q2"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleBill b;
        b.billNo = DailyBillNumber(db());
        b.operatorName = u"admin"_s;
        b.memberMode = true;
        b.cardNo = c.cardNo;
        if (!c.found.isEmpty()) {
            b.memberKey = keyOf(c.found);
            b.memberCard = c.found;
        }
        // a member without stored value pays nothing from it: its bill books the member alone
        const bool deleted = c.found == u"Z1"_s;
        if (!c.renumberedTo.isEmpty())
            db().exec(u"update [会员资料] set [卡号]=? where [卡号]=?"_s, {c.renumberedTo, c.found});
        if (!c.takenBy.isEmpty())
            db().exec(u"update [会员资料] set [卡号]=? where [卡号]=?"_s, {c.found, c.takenBy});
        if (deleted)
            db().exec(u"delete from [会员资料] where [卡号]=?"_s, {c.found});
        b.saleLines = {s.belt(1, u"50"_s)};
        b.receivable = m("50");
        b.cardDeduction = deleted ? Money() : m("10");
        const Money before = c.booked.isEmpty() ? Money() : storedValue(c.booked);
        const qint64 headers = countOf(db(), u"销售汇总"_s);
        const qint64 logs = countOf(db(), u"会员消费"_s);
        const auto logsOf = [&](const QString& card) {
            return value(db(), u"select count(*) from [会员消费] where [卡号]=?"_s, {card}).toLongLong();
        };
        const qint64 logged = c.booked.isEmpty() ? 0 : logsOf(c.booked);

        const BillSaveResult r = saveBill(db(), b, 10);
        if (c.booked.isEmpty()) {
            EXPECT_FALSE(r.saved);
            EXPECT_EQ(r.message, c.message);
            EXPECT_EQ(countOf(db(), u"销售汇总"_s), headers);
            EXPECT_EQ(countOf(db(), u"会员消费"_s), logs);
            continue;
        }
        ASSERT_TRUE(r.saved) << r.message.toStdString();
        EXPECT_EQ(storedValue(c.booked), before - m("10"));
        const QVariantList number{r.billNo};
        EXPECT_EQ(value(db(), u"select [顾客姓名] from [销售汇总] where [单号]=?"_s, number).toString(), c.booked);
        EXPECT_EQ(value(db(), u"select [会员卡号] from [销售管理] where [单据号]=?"_s, number).toString(), c.booked);
        EXPECT_EQ(logsOf(c.booked), logged + 1);
    }
    EXPECT_EQ(storedValue(s.card), m("100"));
    EXPECT_EQ(storedValue(u"V002 "_s), m("60"));
    EXPECT_EQ(storedValue(u"K9"_s), m("10"));
    EXPECT_EQ(storedValue(u"K1 "_s), m("10"));
    EXPECT_EQ(storedValue(u"Q8"_s), m("10"));
    EXPECT_EQ(storedValue(u"Q1"_s), m("10"));   // 吴九's now
}

TEST_P(BillSaveTest, PointsRateZeroEarnsNoPoints)
{
    makeMemberBill();
    const BillSaveResult r = saveBill(db(), bill, 0);
    ASSERT_TRUE(r.saved);
    const Snapshot after = snapshot();
    EXPECT_EQ(after.points, 50);
    EXPECT_EQ(after.visits, 3);
    EXPECT_EQ(after.spent, m("199.9"));
    EXPECT_EQ(value(db(), u"select [所得积分] from [会员消费]"_s).toDouble(), 0);
}

TEST_P(BillSaveTest, BillOfGiftLinesOnlyIsRefused)
{
    bill.giftLines = {s.belt(1, u"0"_s)};
    const Snapshot before = snapshot();
    const BillSaveResult r = saveBill(db(), bill, 10);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, u"请输入要销售的商品信息！"_s);
    EXPECT_EQ(snapshot(), before);
}

// However a line reached the bill (a held bill recalled from before the tills refused such
// prices), goods do not leave the shop with money paid out for them; a return keeps its
// refund, and 0 sells at 0.
TEST_P(BillSaveTest, ALineOfGoodsSoldBelowZeroIsRefusedWhole)
{
    const auto priced = [this](double quantity, const char* price, const char* amount) {
        SaleLine l = s.belt(quantity, QString::fromUtf8(amount));
        l.price = m(price);
        return l;
    };
    struct Case {
        const char* name;
        SaleLine line;
        const char* refusal;   // nullptr: saved
    };
    const Case cases[] = {
        {"priced below 0", priced(1, "-50", "-50"), "销售价格不能小于0！"},
        {"a total below 0", priced(1, "50", "-0.01"), "合计不能小于0！"},
        {"quantity 0 paid for", priced(0, "50", "-50"), "合计不能小于0！"},
        {"a return", priced(-1, "-50", "50"), nullptr},
        {"price 0", priced(1, "0", "0"), nullptr},
    };
    for (const Case& c : cases) {
        for (const bool wholesale : {false, true}) {
            SaleBill b;
            b.billNo = DailyBillNumber(db());
            b.operatorName = u"admin"_s;
            b.wholesaler = wholesale ? u"一批发"_s : QString();
            b.saleLines = {s.belt(1, u"50"_s), c.line};
            b.receivable = b.saleLines[0].amount + c.line.amount;
            const Snapshot before = snapshot();
            const BillSaveResult r = wholesale ? saveWholesaleBill(db(), b) : saveBill(db(), b, 10);
            const std::string name = std::string(c.name) + (wholesale ? ", wholesale" : ", retail");
            if (!c.refusal) {
                EXPECT_TRUE(r.saved) << name << " " << r.message.toStdString();
                continue;
            }
            EXPECT_FALSE(r.saved) << name;
            EXPECT_EQ(r.message, QString::fromUtf8(c.refusal)) << name;
            EXPECT_EQ(snapshot(), before) << name;
        }
    }
}

TEST_P(BillSaveTest, SecondSaveOfTheSameBillIsRefused)
{
    makeMemberBill();
    ASSERT_TRUE(saveBill(db(), bill, 10).saved);
    const Snapshot once = snapshot();
    const BillSaveResult again = saveBill(db(), bill, 10);
    EXPECT_FALSE(again.saved);
    EXPECT_EQ(again.message, alreadySavedMessage());
    EXPECT_EQ(again.billNo, bill.savedAs);
    EXPECT_EQ(snapshot(), once);
}

TEST_P(BillSaveTest, NumberTakenMeanwhileIsDrawnAgain)
{
    const QString drawn = bill.billNo;
    // the wholesale window stores a bill under the number this till drew
    SaleBillRow(drawn).receivable(5).customer(u"批发商甲"_s).insert(db());
    bill.saleLines = {s.belt(1, u"50"_s)};
    bill.receivable = m("50");
    const BillSaveResult r = saveBill(db(), bill, 10);
    ASSERT_TRUE(r.saved);
    EXPECT_NE(r.billNo, drawn);
    EXPECT_EQ(bill.billNo, r.billNo);
    EXPECT_EQ(value(db(), u"select [单据号] from [销售管理]"_s).toString(), r.billNo);
    EXPECT_EQ(value(db(), u"select [顾客姓名] from [销售汇总] where [单号]=?"_s, {drawn}).toString(), u"批发商甲"_s);
}

// The bill on screen after a save whose commit went unanswered: the next checkout finds it
// under the number kept, takes that number and stores nothing again; the next bill forgets
// it. A wholesale bill goes under the wholesaler as the list keeps the name, with the bill's
// salesman on every line.
TEST_P(BillSaveTest, TheBillOnScreenIsLookedUpUnderItsUnconfirmedNumber)
{
    for (const BillMode mode : {BillMode::Retail, BillMode::Wholesale}) {
        SCOPED_TRACE(int(mode));
        const bool wholesale = mode == BillMode::Wholesale;
        BillInProgress onScreen;
        onScreen.startNew(DailyBillNumber(db()));
        onScreen.setMode(mode);
        onScreen.operatorName = u"admin"_s;
        onScreen.wholesaler = u" 一批发 "_s;
        onScreen.appendLine(LineList::Sale, s.belt(1, u"50"_s));
        onScreen.salesman = u"王五"_s;
        // the commit of this bill went through, its answer never came
        SaleBill lost = onScreen.saleBill();
        ASSERT_TRUE((wholesale ? saveWholesaleBill(db(), lost) : saveBill(db(), lost, 10)).saved);
        onScreen.unconfirmedAs = lost.savedAs;
        const Snapshot stored = snapshot();

        const BillSaveResult again = onScreen.save(db());
        EXPECT_TRUE(again.saved) << again.message.toStdString();
        EXPECT_EQ(again.billNo, lost.savedAs);
        EXPECT_EQ(onScreen.savedAs, lost.savedAs);
        EXPECT_EQ(onScreen.billNo, lost.savedAs);
        EXPECT_TRUE(onScreen.unconfirmedAs.isEmpty());
        EXPECT_EQ(snapshot(), stored);
        const QVariantList number{lost.savedAs};
        EXPECT_EQ(value(db(), u"select [顾客姓名] from [销售汇总] where [单号]=?"_s, number).toString(),
                  wholesale ? u"一批发"_s : u"无"_s);
        EXPECT_EQ(value(db(), u"select [推销员] from [销售管理] where [单据号]=?"_s, number).toString(),
                  wholesale ? u"王五"_s : s.belt(1, u"50"_s).salesman);

        onScreen.unconfirmedAs = lost.savedAs;
        onScreen.startNew(QString());
        EXPECT_TRUE(onScreen.unconfirmedAs.isEmpty());
    }
}

// Tills saving bills of the same goods for the same member at once: every bill gets its own
// number, and stock and stored value come out exact.
TEST_P(BillSaveTest, ConcurrentSavesAddUp)
{
    constexpr int kTills = 4;
    constexpr int kBills = 10;
    db().exec(u"update [尺码汇总] set [尺码1]=100 where [编号]=? and [颜色]=?"_s, {s.shirtId, u"红"_s});
    db().exec(u"update [销售库存] set [库存总量]=108 where [ID]=?"_s, {s.shirtId});
    db().exec(u"update [会员资料] set [押金]=1000 where [卡号]=?"_s, {s.card});

    std::vector<QStringList> saved(kTills);
    std::vector<std::string> failures(kTills);
    std::vector<std::thread> tills;
    for (int t = 0; t < kTills; ++t) {
        tills.emplace_back([&, t] {
            try {
                auto conn = tdb.openAnother();
                for (int i = 0; i < kBills; ++i) {
                    SaleBill b;
                    b.billNo = DailyBillNumber(*conn);
                    b.memberMode = true;
                    b.cardNo = s.card;
                    b.saleLines = {s.shirt(u"红"_s, 1, 1, u"90"_s)};
                    b.receivable = m("90");
                    b.cardDeduction = m("2.5");
                    const BillSaveResult r = saveBill(*conn, b, 10);
                    if (!r.saved)
                        throw DbError(r.message);
                    saved[t] << r.billNo;
                }
            } catch (const DbError& e) {
                failures[t] = e.message().toStdString();
            }
        });
    }
    for (auto& t : tills)
        t.join();

    QSet<QString> numbers;
    for (int t = 0; t < kTills; ++t) {
        EXPECT_EQ(failures[t], "") << "till " << t;
        for (const QString& n : saved[t])
            numbers.insert(n);
    }
    constexpr int kSold = kTills * kBills;
    EXPECT_EQ(numbers.size(), kSold);
    EXPECT_EQ(countOf(db(), u"销售汇总"_s), kSold);
    const Snapshot after = snapshot();
    EXPECT_EQ(after.shirtTotal, 108 - kSold);
    EXPECT_EQ(after.red1, 100 - kSold);
    EXPECT_EQ(after.storedValue, m("1000") - Money::fromUnits(kSold * 25000));
    EXPECT_EQ(after.visits, 2 + kSold);
    EXPECT_EQ(after.points, 50 + 9 * kSold);
}

// On PostgreSQL another till can hold the same number in a transaction not yet committed:
// the header insert waits for it and is then refused by the unique key. Only the header is
// undone, a fresh number drawn, and the bill saved whole.
TEST_P(BillSaveTest, UniqueKeyRefusalRedrawsInsideTheSave)
{
    if (GetParam() != Engine::Postgres)
        GTEST_SKIP() << "SQLite lets one writer in at a time";
    const QString drawn = bill.billNo;
    auto other = tdb.openAnother();
    Transaction otherTx(*other);
    SaleBillRow(drawn).receivable(5).customer(u"另一台"_s).insert(*other);

    std::promise<qint64> backend;
    auto pidOfSaver = backend.get_future();
    auto saving = std::async(std::launch::async, [&] {
        auto conn = tdb.openAnother();
        backend.set_value(conn->scalar(u"select pg_backend_pid()"_s).toLongLong());
        SaleBill b;
        b.billNo = drawn;
        b.saleLines = {s.belt(1, u"50"_s)};
        b.receivable = m("50");
        return saveBill(*conn, b, 10);
    });

    // wait until the saver is blocked on the other till's key, then let that till commit
    const qint64 pid = pidOfSaver.get();
    QDeadlineTimer deadline(20000);
    while (value(db(), u"select wait_event_type from pg_stat_activity where pid=?"_s, {pid}).toString() != u"Lock") {
        ASSERT_FALSE(deadline.hasExpired()) << "the save never waited for the other till";
        QThread::msleep(5);
    }
    otherTx.commit();

    const BillSaveResult r = saving.get();
    ASSERT_TRUE(r.saved);
    EXPECT_NE(r.billNo, drawn);
    EXPECT_EQ(countOf(db(), u"销售汇总"_s), 2);
    EXPECT_EQ(value(db(), u"select [单据号] from [销售管理]"_s).toString(), r.billNo);
    EXPECT_EQ(stockTotal(db(), s.beltId), 19);
}

INSTANTIATE_TEST_SUITE_P(Engines, BillSaveTest, ::testing::ValuesIn(test::testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm
