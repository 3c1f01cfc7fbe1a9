// The wholesale bill as the save stores it, the wholesalers typed at the window, the
// return lines and the texts of the totals.

#include "sales/BillSave.h"
#include "sales/Wholesale.h"

#include "core/base/Clock.h"
#include "core/data/DataSet.h"
#include "stock/StockBooking.h"
#include "tests/sales/SalesSample.h"
#include "tests/support/SaleRows.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qm::test;

namespace qm {
namespace {

TEST(WholesaleTexts, TwoDigitAmounts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"5.5", "05.50"}, {"0", "00.00"}, {"12.345", "12.35"}, {"123", "123.00"},
        {"-5.5", "-05.50"}, {"-0.004", "00.00"}, {"-123.4", "-123.40"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(twoDigitAmount(m(amount)), QString::fromUtf8(text)) << amount;
}

// A return of the whole sold quantity is exactly minus what was paid; a part of it is
// priced again from the line, to 0.0001 and never to whole units.
TEST(WholesaleReturnLine, WholeAndPartialReturns)
{
    struct Case {
        const char* name;
        double sold;
        const char* price;
        double discount;
        const char* paid;
        double q;
        const char* expected;
    };
    const Case cases[] = {
        {"whole line, rounded when sold", 3, "33.5", 0.9, "90", 3, "-90"},
        {"part of it: 2 x 33.5 x 0.9", 3, "33.5", 0.9, "90", 2, "-60.3"},
        {"one piece at 0.85 keeps its cents", 3, "33.5", 0.85, "85", 1, "-28.475"},
        {"a part that ties at 0.0001 goes to even", 4, "0.0003", 0.5, "0", 1, "-0.0002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoldLine sold;
        sold.goodsCode = u"A1001"_s;
        sold.quantity = c.sold;
        sold.price = m(c.price);
        sold.discount = c.discount;
        sold.amount = m(c.paid);
        sold.stockItemId = 7;
        sold.sizeSlot = 2;
        sold.salesman = u"王五"_s;
        const SaleLine l = wholesaleReturnLine(sold, c.q, {12, u"颜色尺码都需要"_s}, u"店员甲"_s);
        EXPECT_EQ(l.quantity, -c.q);
        EXPECT_EQ(l.amount, m(c.expected)) << l.amount.toString().toStdString();
        EXPECT_EQ(l.price, m(c.price));
        EXPECT_EQ(l.discount, c.discount);
        EXPECT_EQ(l.stockAtEntry, 12);
        EXPECT_EQ(l.cashier, u"店员甲"_s);
        EXPECT_EQ(l.sizeSlot, 2);
        EXPECT_EQ(l.orderId, 0);
        EXPECT_EQ(l.matrixMode, u"颜色尺码都需要"_s);
        EXPECT_EQ(l.salesman, u"王五"_s);
    }
}

class WholesaleSaveTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(15, 20, 5)));
        bill.wholesaler = u"一批发"_s;
        bill.operatorName = u"admin"_s;
    }
    void TearDown() override { Clock::clearTestNow(); }
    Database& db() { return tdb.db(); }

    // Three red S shirts at 0.9 (rounded to 270), five belts at 0.9, a blue S shirt back.
    void makeBill()
    {
        bill.saleLines = {s.shirt(u"红"_s, 1, 3, u"270"_s), s.belt(5, u"445.5"_s), s.shirt(u"蓝"_s, 1, -1, u"-90"_s)};
        for (SaleLine& l : bill.saleLines)
            l.discount = 0.9;
        bill.receivable = m("625.5");
        bill.bankCard = m("100");
        bill.note = u"月结"_s;
    }

    struct Snapshot {
        qint64 headers, lines;
        double shirtTotal, beltTotal, red1, blue1;
        qint64 counter;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot()
    {
        return {countOf(db(), u"销售汇总"_s), countOf(db(), u"销售管理"_s), stockTotal(db(), s.shirtId),
                stockTotal(db(), s.beltId), shirtSlot(db(), s.shirtId, u"红"_s, 1),
                shirtSlot(db(), s.shirtId, u"蓝"_s, 1), value(db(), u"select [号码] from [单据号]"_s).toLongLong()};
    }

    TestDatabase tdb{GetParam()};
    SalesSample s{tdb.db()};
    SaleBill bill;
};

// The first bill of a day: number yyyymmdd01000, counter 1001; the wholesaler stands where
// the member's card would, the cash is what the other tenders leave of the receivable,
// and the stock goes out (the returned shirt comes back).
TEST_P(WholesaleSaveTest, TheFirstBillOfTheDay)
{
    makeBill();
    bill.onAccount = m("50");
    const Snapshot before = snapshot();
    const BillSaveResult r = saveWholesaleBill(db(), bill);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.billNo, u"2026121401000"_s);
    EXPECT_EQ(bill.savedAs, r.billNo);
    EXPECT_EQ(value(db(), u"select [号码] from [单据号]"_s).toLongLong(), 1001);

    DataSet h(&db());
    h.setSql(u"select * from [销售汇总]"_s);
    h.open();
    ASSERT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.fieldByName(u"单号"_s).asString(), r.billNo);
    EXPECT_EQ(h.fieldByName(u"应收金额"_s).asMoney(), m("625.5"));
    EXPECT_EQ(h.fieldByName(u"卡内扣除"_s).asMoney(), Money());
    EXPECT_EQ(h.fieldByName(u"刷银联卡"_s).asMoney(), m("100"));
    EXPECT_EQ(h.fieldByName(u"挂帐"_s).asMoney(), m("50"));
    EXPECT_EQ(h.fieldByName(u"优惠券"_s).asMoney(), Money());
    EXPECT_EQ(h.fieldByName(u"现金"_s).asMoney(), m("475.5"));
    EXPECT_EQ(h.fieldByName(u"操作员"_s).asString(), u"admin"_s);
    EXPECT_EQ(h.fieldByName(u"顾客姓名"_s).asString(), u"一批发"_s);
    EXPECT_EQ(h.fieldByName(u"销售时间"_s).asDate(), QDate(2026, 12, 14));
    EXPECT_EQ(h.fieldByName(u"时间"_s).asString(), u"15:20:05"_s);
    EXPECT_EQ(h.fieldByName(u"结帐状态"_s).asString(), u"未结帐"_s);
    EXPECT_EQ(h.fieldByName(u"备注"_s).asString(), u"月结"_s);

    DataSet l(&db());
    l.setSql(u"select * from [销售管理] order by [qm_key]"_s);
    l.open();
    ASSERT_EQ(l.recordCount(), 3);
    const double quantities[] = {3, 5, -1};
    for (int i = 0; i < 3; ++i) {
        l.setRecNo(i);
        EXPECT_EQ(l.fieldByName(u"单据号"_s).asString(), r.billNo);
        EXPECT_EQ(l.fieldByName(u"会员卡号"_s).asString(), u"一批发"_s);
        EXPECT_EQ(l.fieldByName(u"数量"_s).asFloat(), quantities[i]);
        EXPECT_EQ(l.fieldByName(u"销售日期"_s).asDate(), QDate(2026, 12, 14));
        EXPECT_EQ(l.fieldByName(u"时间"_s).asString(), u"15:20:05"_s);
    }

    Snapshot expected = before;
    expected.headers += 1;
    expected.lines += 3;
    expected.shirtTotal -= 2;
    expected.beltTotal -= 5;
    expected.red1 -= 3;
    expected.blue1 += 1;
    expected.counter = 1001;
    EXPECT_EQ(snapshot(), expected);

    // stored once only
    const BillSaveResult again = saveWholesaleBill(db(), bill);
    EXPECT_FALSE(again.saved);
    EXPECT_EQ(again.message, alreadySavedMessage());
    EXPECT_EQ(snapshot(), expected);
}

// Nothing on account is settled at once; 0.00 on account counts as nothing.
TEST_P(WholesaleSaveTest, OnAccountDecidesTheSettlementState)
{
    for (const char* onAccount : {"0", "50", "0.0001"}) {
        SCOPED_TRACE(onAccount);
        SaleBill b = bill;
        b.saleLines = {s.belt(1, u"99"_s)};
        b.receivable = m("99");
        b.onAccount = m(onAccount);
        const BillSaveResult r = saveWholesaleBill(db(), b);
        ASSERT_TRUE(r.saved);
        EXPECT_EQ(value(db(), u"select [结帐状态] from [销售汇总] where [单号]=?"_s, {r.billNo}).toString(),
                  b.onAccount.isZero() ? u"已结帐"_s : u"未结帐"_s);
    }
}

// Another desk stored a bill under the number this one would draw: the bill goes under
// the next free number, every line with it, and the counter moves past both.
TEST_P(WholesaleSaveTest, ATakenNumberIsSkipped)
{
    db().exec(u"update [单据号] set [日期]=?,[号码]=1000"_s, {QDate(2026, 12, 14)});
    SaleBillRow(u"2026121401000"_s).receivable(5).customer(u"别的柜台"_s).insert(db());
    makeBill();
    const BillSaveResult r = saveWholesaleBill(db(), bill);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.billNo, u"2026121401001"_s);
    EXPECT_EQ(value(db(), u"select count(*) from [销售管理] where [单据号]=?"_s, {r.billNo}).toInt(), 3);
    EXPECT_EQ(value(db(), u"select [号码] from [单据号]"_s).toLongLong(), 1002);
    EXPECT_EQ(value(db(), u"select [顾客姓名] from [销售汇总] where [单号]='2026121401000'"_s).toString(),
              u"别的柜台"_s);
}

// A line that cannot be booked (its stock item is gone) at the fifth line: nothing of the
// bill is written, the counter included, and the bill can be saved once it is mended.
TEST_P(WholesaleSaveTest, AFailureAtTheFifthLineWritesNothing)
{
    bill.saleLines = {s.shirt(u"红"_s, 1, 1, u"90"_s), s.shirt(u"红"_s, 2, 1, u"90"_s), s.belt(1, u"99"_s),
                      s.shirt(u"蓝"_s, 1, 1, u"90"_s), s.belt(1, u"99"_s), s.belt(2, u"198"_s)};
    bill.saleLines[4].stockItemId = 999999;
    bill.receivable = m("666");
    const Snapshot before = snapshot();
    EXPECT_THROW(saveWholesaleBill(db(), bill), StockBookingError);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(bill.isSaved());

    bill.saleLines[4].stockItemId = s.beltId;
    const BillSaveResult r = saveWholesaleBill(db(), bill);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(snapshot().lines, before.lines + 6);
    EXPECT_EQ(snapshot().beltTotal, before.beltTotal - 4);
}

TEST_P(WholesaleSaveTest, RefusalsWriteNothing)
{
    db().exec(u"insert into [批发商] ([编号],[批发商名称]) values (?,?),(?,?)"_s,
              {u"S1"_s, u"南山 "_s, u"S2"_s, u" 南山"_s});
    const Snapshot before = snapshot();
    SaleBill noWholesaler = bill;
    noWholesaler.wholesaler = u"  "_s;
    noWholesaler.saleLines = {s.belt(1, u"99"_s)};
    EXPECT_EQ(saveWholesaleBill(db(), noWholesaler).message, noWholesalerMessage());
    // never one of two listed names picked for the person
    SaleBill unclear = noWholesaler;
    unclear.wholesaler = u"南山"_s;
    EXPECT_EQ(saveWholesaleBill(db(), unclear).message, ambiguousWholesalerMessage(u"南山"_s));
    SaleBill noLines = bill;
    EXPECT_EQ(saveWholesaleBill(db(), noLines).message, u"请输入要销售的商品信息！"_s);
    EXPECT_EQ(snapshot(), before);
}

// A typed wholesaler is kept only with a discount the wholesaler list would take, and
// only when the list does not hold the name yet, as typed or as the one listed name that
// differs from it only in blanks; one that several listed names stand for is not kept.
TEST_P(WholesaleSaveTest, TypedWholesalersAreStoredOnlyWithADiscountFromZeroToOne)
{
    using T = TypedWholesaler;
    struct Case {
        const char* name;
        QString wholesaler;
        QString discount;
        TypedWholesaler entered;
    };
    const Case cases[] = {
        {"discount 0.85", u"新批发甲"_s, u"0.85"_s, T::Added},
        {"discount 1", u"新批发乙"_s, u" 1 "_s, T::Added},
        {"discount above 1", u"新批发丙"_s, u"1.2"_s, T::NotStored},
        {"discount no number", u"新批发丁"_s, u"九折"_s, T::NotStored},
        {"discount below 0", u"新批发己"_s, u"-0.5"_s, T::NotStored},
        {"discount 0", u"新批发庚"_s, u"0"_s, T::Added},
        {"no name", QString(), u"0.9"_s, T::NotStored},
        {"blanks only", u" \u3000\t"_s, u"0.9"_s, T::NotStored},
        {"one that exists already", u"新批发甲"_s, u"0.5"_s, T::Listed},
        {"one that exists already, blanks around", u" 新批发甲 "_s, u"0.5"_s, T::Listed},
        {"a new one, blanks around", u" 新批发戊 "_s, u"0.7"_s, T::Added},
        {"one listed with its blank, as listed", u"东方 "_s, u"0.9"_s, T::Listed},
        {"one listed with its blank, typed without", u"东方"_s, u"0.9"_s, T::Listed},
        {"two listed that differ in blanks", u"南山"_s, u"0.9"_s, T::Ambiguous},
    };
    // the list keeps names as they were typed into it
    db().exec(u"insert into [批发商] ([编号],[批发商名称],[发货折扣]) values (?,?,?),(?,?,?),(?,?,?)"_s,
              {u"E1"_s, u"东方 "_s, 1.0, u"S1"_s, u"南山 "_s, 1.0, u"S2"_s, u"\u3000南山"_s, 1.0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(addTypedWholesaler(db(), c.wholesaler, c.discount), c.entered);
    }
    EXPECT_TRUE(wholesalerExists(db(), u"新批发甲"_s));
    EXPECT_EQ(wholesalerDiscount(db(), u"新批发甲"_s), 0.85);
    EXPECT_EQ(value(db(), u"select [编号] from [批发商] where [批发商名称]=?"_s, {u"新批发乙"_s}).toString(),
              u"新批发乙"_s);
    EXPECT_FALSE(wholesalerExists(db(), u"新批发丙"_s));
    EXPECT_EQ(wholesalerDiscount(db(), u"新批发丙"_s), std::nullopt);
    EXPECT_EQ(value(db(), u"select [编号] from [批发商] where [批发商名称]=?"_s, {u"新批发戊"_s}).toString(),
              u"新批发戊"_s);
    EXPECT_FALSE(wholesalerExists(db(), u"东方"_s));
    EXPECT_FALSE(wholesalerExists(db(), u"南山"_s));
    EXPECT_FALSE(wholesalerExists(db(), u"新批发己"_s));
    EXPECT_EQ(wholesalerDiscount(db(), u"新批发庚"_s), 0.0);
    EXPECT_EQ(countOf(db(), u"批发商"_s), 7);
}

INSTANTIATE_TEST_SUITE_P(Engines, WholesaleSaveTest, ::testing::ValuesIn(test::testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm
