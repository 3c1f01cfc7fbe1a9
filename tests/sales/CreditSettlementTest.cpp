// Settling bills on account in parts and in full, changing a line's total, and the
// receivables statements, on both engines.

#include "core/base/Clock.h"
#include "sales/BillNumber.h"
#include "sales/BillSave.h"
#include "sales/CreditSettlement.h"
#include "tests/sales/SalesSample.h"
#include "tests/sales/WholesaleBills.h"
#include "tests/support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <barrier>
#include <latch>
#include <thread>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

const QDate kToday(2026, 12, 14);
const QString kEast = u"华东批发"_s;
const QString kWest = u"西城批发"_s;

struct BillState {
    Money cash;
    Money owed;
    QString state;
    bool operator==(const BillState&) const = default;
};
void PrintTo(const BillState& b, std::ostream* os)
{
    *os << "cash " << b.cash.toString().toStdString() << " owed " << b.owed.toString().toStdString() << " "
        << b.state.toStdString();
}

// A bill's lines summed, its receivable and its account.
struct LineAndBill {
    Money lines;
    Money receivable;
    BillState bill;
    bool operator==(const LineAndBill&) const = default;
};
void PrintTo(const LineAndBill& b, std::ostream* os)
{
    *os << "lines " << b.lines.toString().toStdString() << " receivable " << b.receivable.toString().toStdString()
        << " ";
    PrintTo(b.bill, os);
}

class CreditSettlementTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        Clock::setTestNow(QDateTime(kToday, QTime(15, 20, 5)));
        addWholesaler(db(), kEast);
        addWholesaler(db(), kWest);
    }
    void TearDown() override { Clock::clearTestNow(); }

    Database& db() { return tdb.db(); }

    // A wholesale bill of one line, all of it on account.
    void onAccount(const QString& no, const QString& who, const char* amount, const QDate& day = kToday)
    {
        addWholesaleBill(db(), no, who, day, {{u"W1"_s, m(amount)}}, Money(), m(amount));
    }

    BillState bill(const QString& no)
    {
        QSqlQuery q = db().select(u"select [现金],[挂帐],[结帐状态] from [销售汇总] where [单号]=?"_s, {no});
        EXPECT_TRUE(q.next()) << no.toStdString();
        return {Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)), q.value(2).toString()};
    }

    struct Receipt {
        QString customer;
        Money amount;
        QString account;
        QString date;
        QString operatorName;
        bool operator==(const Receipt&) const = default;
    };
    QList<Receipt> receipts()
    {
        QList<Receipt> out;
        QSqlQuery q = db().select(u"select [客户],[金额],[收款账号],[日期],[操作员] from [收款管理] order by [qm_key]"_s);
        while (q.next())
            out << Receipt{q.value(0).toString(), Money::fromVariant(q.value(1)), q.value(2).toString(),
                           q.value(3).toString().left(10), q.value(4).toString()};
        return out;
    }

    // Settles with the dialog preset from what the bill owes now, as the window does.
    SettleResult settle(const QString& no, const QString& amount, const QString& who = kEast)
    {
        return settleBill(db(), no, amount, openBillOwed(db(), no).value_or(Money()), who, u"店员甲"_s, kToday);
    }

    TestDatabase tdb{GetParam()};
};

// 300 on account settled by 100 and then 200: part paid, then closed; a third try is
// refused and writes nothing.
TEST_P(CreditSettlementTest, PartThenTheRestClosesTheBill)
{
    onAccount(u"P001"_s, kEast, "300");
    EXPECT_EQ(settle(u"P001"_s, u"100"_s).outcome, SettleOutcome::PartPaid);
    EXPECT_EQ(bill(u"P001"_s), (BillState{m("100"), m("200"), u"未结帐"_s}));
    EXPECT_EQ(settle(u"P001"_s, u" 200.00 "_s).outcome, SettleOutcome::Settled);
    EXPECT_EQ(bill(u"P001"_s), (BillState{m("300"), Money(), u"已结帐"_s}));
    EXPECT_EQ(settle(u"P001"_s, u"0"_s).outcome, SettleOutcome::NotOpen);
    EXPECT_EQ(settle(u"GONE"_s, u"5"_s).outcome, SettleOutcome::NotOpen);
    const Receipt first{kEast, m("100"), u"现金"_s, u"2026-12-14"_s, u"店员甲"_s};
    Receipt second = first;
    second.amount = m("200");
    EXPECT_EQ(receipts(), (QList<Receipt>{first, second}));
}

// Amounts other than the outstanding one take the partial path as typed; text that is no
// number writes nothing; a negative amount changes its own bill only.
TEST_P(CreditSettlementTest, AmountsAreNumbersAndReachOnlyTheirBill)
{
    onAccount(u"P001"_s, kEast, "300");
    onAccount(u"P002"_s, kEast, "300");
    EXPECT_EQ(settle(u"P001"_s, u"350"_s).outcome, SettleOutcome::PartPaid);
    EXPECT_EQ(bill(u"P001"_s), (BillState{m("350"), m("-50"), u"未结帐"_s}));

    for (const QString& bad : {u""_s, u"abc"_s, u"100 or 1=1"_s, u"1e3"_s, u"0,5"_s, u"-(20)"_s, u"100000000"_s,
                               u"-100000000"_s})
        EXPECT_EQ(settle(u"P002"_s, bad).outcome, SettleOutcome::NotANumber) << bad.toStdString();
    EXPECT_EQ(receipts().size(), 1);

    EXPECT_EQ(settle(u"P002"_s, u"-20"_s).outcome, SettleOutcome::PartPaid);
    EXPECT_EQ(bill(u"P002"_s), (BillState{m("-20"), m("320"), u"未结帐"_s}));
    EXPECT_EQ(bill(u"P001"_s), (BillState{m("350"), m("-50"), u"未结帐"_s}));
    EXPECT_EQ(settle(u"P002"_s, u"0"_s).outcome, SettleOutcome::PartPaid);
    EXPECT_EQ(receipts().size(), 3);
    EXPECT_EQ(receipts().back().amount, Money());
}

// 100, 200 and 300 outstanding with 500 typed: all closed, one receipt of 500. A listed
// bill closed meanwhile and a bill not listed stay as they are.
TEST_P(CreditSettlementTest, SettleAllClosesTheListedOpenBillsWithOneReceipt)
{
    onAccount(u"P001"_s, kEast, "100");
    onAccount(u"P002"_s, kEast, "200");
    onAccount(u"P003"_s, kEast, "300");
    onAccount(u"P004"_s, kEast, "40");
    onAccount(u"P005"_s, kWest, "70");
    ASSERT_EQ(settle(u"P004"_s, u"40"_s).outcome, SettleOutcome::Settled);
    const QStringList listed{u"P001"_s, u"P002"_s, u"P003"_s, u"P004"_s};

    EXPECT_EQ(settleAllBills(db(), listed, u"五百"_s, m("600"), kEast, u"店员甲"_s, kToday).outcome,
              SettleOutcome::NotANumber);
    EXPECT_EQ(bill(u"P001"_s).state, u"未结帐"_s);

    const SettleAllResult r = settleAllBills(db(), listed, u"500"_s, m("600"), kEast, u"店员甲"_s, kToday);
    EXPECT_EQ(r.outcome, SettleOutcome::Settled);
    EXPECT_EQ(r.settled, 3);
    EXPECT_EQ(bill(u"P001"_s), (BillState{m("100"), Money(), u"已结帐"_s}));
    EXPECT_EQ(bill(u"P002"_s), (BillState{m("200"), Money(), u"已结帐"_s}));
    EXPECT_EQ(bill(u"P003"_s), (BillState{m("300"), Money(), u"已结帐"_s}));
    EXPECT_EQ(bill(u"P004"_s), (BillState{m("40"), Money(), u"已结帐"_s}));
    EXPECT_EQ(bill(u"P005"_s), (BillState{Money(), m("70"), u"未结帐"_s}));
    ASSERT_EQ(receipts().size(), 2);
    EXPECT_EQ(receipts().back().amount, m("500"));
}

// 300 part paid by 100 on a list that still shows 300. The amount shown, accepted, pays
// exactly what is owed: it closes the bill when the balance is still the one shown and is
// refused with nothing written when it moved; other typed amounts take their own path.
TEST_P(CreditSettlementTest, AcceptedAmountShownPaysWhatIsOwedOrIsRefused)
{
    const struct {
        const char* shown;
        const char* typed;
        SettleOutcome outcome;
        BillState after;
    } cases[] = {
        {"200", "200", SettleOutcome::Settled, {m("300"), Money(), u"已结帐"_s}},
        {"300", "300", SettleOutcome::BalanceChanged, {m("100"), m("200"), u"未结帐"_s}},
        {"300", "200", SettleOutcome::Settled, {m("300"), Money(), u"已结帐"_s}},
        {"300", "50", SettleOutcome::PartPaid, {m("150"), m("150"), u"未结帐"_s}},
        {"200", "250", SettleOutcome::PartPaid, {m("350"), m("-50"), u"未结帐"_s}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString no = u"P%1"_s.arg(++n);
        const std::string label = std::string("shown ") + c.shown + " typed " + c.typed;
        onAccount(no, kEast, "300");
        ASSERT_EQ(settle(no, u"100"_s).outcome, SettleOutcome::PartPaid);
        const qsizetype receiptsBefore = receipts().size();
        const SettleResult r = settleBill(db(), no, QString::fromLatin1(c.typed), m(c.shown), kEast, u"店员甲"_s, kToday);
        EXPECT_EQ(r.outcome, c.outcome) << label;
        EXPECT_EQ(r.owed, m("200")) << label;
        EXPECT_EQ(bill(no), c.after) << label;
        EXPECT_EQ(receipts().size() - receiptsBefore, c.outcome == SettleOutcome::BalanceChanged ? 0 : 1) << label;
    }
    EXPECT_EQ(openBillOwed(db(), u"P1"_s), std::nullopt);
    EXPECT_EQ(openBillOwed(db(), u"P2"_s), m("200"));
    EXPECT_EQ(balanceChangedMessage(u"P2"_s, m("200")), u"单据号为:P2 的帐单挂帐金额已变为200，请重新结帐！"_s);
}

// 结账全部 on a list left as it was: with every listed bill closed meanwhile it books no
// receipt; the sum shown, accepted after a part payment, is refused; the sum still owed
// closes what is open.
TEST_P(CreditSettlementTest, SettleAllOnAStaleListBooksOnlyWhatReachesABill)
{
    onAccount(u"P001"_s, kEast, "100");
    onAccount(u"P002"_s, kEast, "200");
    onAccount(u"P003"_s, kEast, "300");
    ASSERT_EQ(settle(u"P001"_s, u"100"_s).outcome, SettleOutcome::Settled);
    ASSERT_EQ(settle(u"P002"_s, u"200"_s).outcome, SettleOutcome::Settled);
    const auto settleAll = [&](const QStringList& listed, const char* shown, const char* typed) {
        return settleAllBills(db(), listed, QString::fromLatin1(typed), m(shown), kEast, u"店员甲"_s, kToday);
    };
    SettleAllResult r = settleAll({u"P001"_s, u"P002"_s}, "300", "300");
    EXPECT_EQ(r.outcome, SettleOutcome::NotOpen);
    EXPECT_EQ(r.settled, 0);

    const QStringList listed{u"P001"_s, u"P002"_s, u"P003"_s};
    ASSERT_EQ(settle(u"P003"_s, u"120"_s).outcome, SettleOutcome::PartPaid);
    EXPECT_EQ(listedBillsOwed(db(), listed).open, 1);
    EXPECT_EQ(listedBillsOwed(db(), listed).sum, m("180"));
    r = settleAll(listed, "600", "600");
    EXPECT_EQ(r.outcome, SettleOutcome::BalanceChanged);
    EXPECT_EQ(r.owed, m("180"));
    EXPECT_EQ(bill(u"P003"_s), (BillState{m("120"), m("180"), u"未结帐"_s}));
    EXPECT_EQ(receipts().size(), 3);

    r = settleAll(listed, "180", "180");
    EXPECT_EQ(r.outcome, SettleOutcome::Settled);
    EXPECT_EQ(r.settled, 1);
    EXPECT_EQ(bill(u"P003"_s), (BillState{m("300"), Money(), u"已结帐"_s}));
    ASSERT_EQ(receipts().size(), 4);
    EXPECT_EQ(receipts().back().amount, m("180"));
}

// The filters and their sums; a POS member bill on account is found by its card number.
TEST_P(CreditSettlementTest, FiltersFindBillsByNumberCustomerAndDay)
{
    onAccount(u"P001"_s, kEast, "100", kToday.addDays(-1));
    onAccount(u"P002"_s, kEast, "200");
    onAccount(u"X%_1"_s, kWest, "300");
    addWholesaleBill(db(), u"P009"_s, kWest, kToday, {{u"W1"_s, m("80")}}, Money(), Money());   // paid in full

    SalesSample s(db());
    SaleBill pos;
    pos.billNo = DailyBillNumber(db());
    pos.operatorName = u"店员甲"_s;
    pos.memberMode = true;
    pos.cardNo = s.card;
    pos.saleLines = {s.belt(1, u"50"_s)};
    pos.receivable = m("50");
    pos.onAccount = m("30");
    ASSERT_TRUE(saveBill(db(), pos, 10).saved);

    struct Case {
        OpenBillFilter filter;
        QStringList bills;
        Money sum;
    };
    const QList<Case> cases{
        {OpenBillFilter::all(), {pos.savedAs, u"P001"_s, u"P002"_s, u"X%_1"_s}, m("630")},
        {OpenBillFilter::billNo(u"P00"_s), {u"P001"_s, u"P002"_s}, m("300")},
        {OpenBillFilter::billNo(u"%_"_s), {u"X%_1"_s}, m("300")},
        {OpenBillFilter::billNo(u"' or '1'='1"_s), {}, Money()},
        {OpenBillFilter::customer(kEast), {u"P001"_s, u"P002"_s}, m("300")},
        {OpenBillFilter::customer(s.card), {pos.savedAs}, m("30")},
        {OpenBillFilter::customer(u"无"_s), {}, Money()},
        {OpenBillFilter::saleDay(kToday.addDays(-1)), {u"P001"_s}, m("100")},
    };
    for (const Case& c : cases) {
        const SqlStatement st = openBillsStatement(c.filter);
        QSqlQuery q = db().select(st.text, st.values);
        QStringList found;
        while (q.next())
            found << q.value(q.record().indexOf(u"单号"_s)).toString();
        found.sort();
        QStringList expected = c.bills;
        expected.sort();
        EXPECT_EQ(found, expected) << st.text.toStdString();
        EXPECT_EQ(openBillsSum(db(), c.filter), c.sum) << st.text.toStdString();
    }

    ASSERT_EQ(settleBill(db(), pos.savedAs, u"30"_s, m("30"), settlementCustomer(s.card, kWest), u"店员甲"_s, kToday)
                  .outcome,
              SettleOutcome::Settled);
    EXPECT_EQ(receipts().back().customer, s.card);
    EXPECT_EQ(settlementCustomer(u"  "_s, kWest), kWest);
    EXPECT_EQ(settlementCustomer({}, {}), QString());
}

// Raising one line from 100 to 120 raises the receivable and the on-account share by 20.
TEST_P(CreditSettlementTest, LineTotalChangeLandsOnTheAccount)
{
    addWholesaleBill(db(), u"P001"_s, kEast, kToday, {{u"W1"_s, m("100")}, {u"W2"_s, m("50.1")}}, m("10"), m("100"));
    const QVariant key = db().scalar(u"select [qm_key] from [销售管理] where [服装编码]='W1'"_s);
    ASSERT_EQ(changeLineTotal(db(), key, m("120")), LineTotalOutcome::Changed);
    EXPECT_EQ(moneyOf(db(), u"select [合计] from [销售管理] where [qm_key]=?"_s, {key}), m("120"));
    EXPECT_EQ(moneyOf(db(), u"select [应收金额] from [销售汇总] where [单号]='P001'"_s), m("170.1"));
    EXPECT_EQ(bill(u"P001"_s), (BillState{m("40.1"), m("120"), u"未结帐"_s}));
    EXPECT_EQ(changeLineTotal(db(), QVariant(qint64(999999)), m("1")), LineTotalOutcome::LineGone);
}

// Goods sold never take a total below 0, however small: the shop would owe the customer for
// them. Nothing is written. A total of 0 is taken, and a return line keeps its refund.
TEST_P(CreditSettlementTest, ALineOfGoodsSoldTakesNoTotalBelowZero)
{
    const struct {
        const char* line;
        double quantity;
        const char* amount;
        const char* total;
        LineTotalOutcome outcome;
    } cases[] = {
        {"three sold", 3, "300", "-50", LineTotalOutcome::BelowZero},
        {"three sold, a fraction", 3, "300", "-0.0001", LineTotalOutcome::BelowZero},
        {"none sold", 0, "0", "-1", LineTotalOutcome::BelowZero},
        {"three sold, given away", 3, "300", "0", LineTotalOutcome::Changed},
        {"one returned", -1, "-40", "-50", LineTotalOutcome::Changed},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString no = u"Z%1"_s.arg(++n);
        // the line beside another of 500, the whole bill on account
        addWholesaleBill(db(), no, kEast, kToday, {{u"W0"_s, m("500"), 5}, {u"W1"_s, m(c.amount), c.quantity}},
                         Money(), m("500") + m(c.amount));
        const QVariant key =
            db().scalar(u"select [qm_key] from [销售管理] where [单据号]=? and [服装编码]='W1'"_s, {no});
        const auto lineAndBill = [&] {
            return LineAndBill{moneyOf(db(), u"select [合计] from [销售管理] where [qm_key]=?"_s, {key}),
                               moneyOf(db(), u"select [应收金额] from [销售汇总] where [单号]=?"_s, {no}), bill(no)};
        };
        const LineAndBill before = lineAndBill();
        EXPECT_EQ(changeLineTotal(db(), key, m(c.total)), c.outcome);
        if (c.outcome == LineTotalOutcome::BelowZero)
            EXPECT_EQ(lineAndBill(), before);
        else
            EXPECT_EQ(lineAndBill(), (LineAndBill{m(c.total), m("500") + m(c.total),
                                                  BillState{Money(), m("500") + m(c.total), u"未结帐"_s}}));
    }
    EXPECT_EQ(lineTotalBelowZeroMessage(), u"合计不能小于0！"_s);
}

// A line of a bill that was settled since the list showed it (one bill settled, or all
// listed), or whose header is gone, is refused: the bill and the line stay exactly as they
// were, so the cash taken still pays the sum owed. A part-paid bill is still open: its
// on-account share becomes the new sum less what was paid.
TEST_P(CreditSettlementTest, LineTotalOfABillNoLongerOpenIsRefused)
{
    const auto snapshot = [&](const QString& no) {
        return LineAndBill{moneyOf(db(), u"select sum([合计]) from [销售管理] where [单据号]=?"_s, {no}),
                        moneyOf(db(), u"select [应收金额] from [销售汇总] where [单号]=?"_s, {no}),
                        db().scalar(u"select count(*) from [销售汇总] where [单号]=?"_s, {no}).toInt() > 0
                            ? bill(no)
                            : BillState{}};
    };
    const struct {
        const char* before;
        std::function<void(const QString& no)> meanwhile;
        LineTotalOutcome outcome;
    } cases[] = {
        {"settled", [&](const QString& no) { ASSERT_EQ(settle(no, u"300"_s).outcome, SettleOutcome::Settled); },
         LineTotalOutcome::BillNotOpen},
        {"all listed settled",
         [&](const QString& no) {
             ASSERT_EQ(settleAllBills(db(), {no}, u"300"_s, m("300"), kEast, u"店员甲"_s, kToday).outcome,
                       SettleOutcome::Settled);
         },
         LineTotalOutcome::BillNotOpen},
        {"header gone", [&](const QString& no) { db().exec(u"delete from [销售汇总] where [单号]=?"_s, {no}); },
         LineTotalOutcome::BillNotOpen},
        {"part paid", [&](const QString& no) { ASSERT_EQ(settle(no, u"100"_s).outcome, SettleOutcome::PartPaid); },
         LineTotalOutcome::Changed},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const QString no = u"P%1"_s.arg(++n);
        onAccount(no, kEast, "300");
        const QVariant key = db().scalar(u"select [qm_key] from [销售管理] where [单据号]=?"_s, {no});
        c.meanwhile(no);
        const LineAndBill before = snapshot(no);
        EXPECT_EQ(changeLineTotal(db(), key, m("250")), c.outcome);
        if (c.outcome != LineTotalOutcome::Changed) {
            EXPECT_EQ(snapshot(no), before);
            continue;
        }
        EXPECT_EQ(snapshot(no), (LineAndBill{m("250"), m("250"), BillState{m("100"), m("150"), u"未结帐"_s}}));
    }
}

// The summary lists wholesalers only, with paid and outstanding parts; the detail lists
// one wholesaler's bills of the period, newest first; both follow a settlement.
TEST_P(CreditSettlementTest, ReceivablesSummaryAndDetail)
{
    onAccount(u"P001"_s, kEast, "300", QDate(2026, 12, 2));
    addWholesaleBill(db(), u"P002"_s, kEast, QDate(2026, 12, 10), {{u"W1"_s, m("200")}}, m("50"), m("100"));
    addWholesaleBill(db(), u"P003"_s, kEast, QDate(2026, 12, 11), {{u"W1"_s, m("-60")}}, Money(), Money());
    onAccount(u"P004"_s, kEast, "999", QDate(2026, 11, 30));   // before the period
    onAccount(u"P005"_s, u"路人"_s, "70");                     // no wholesaler
    onAccount(u"P006"_s, kWest, "20");

    const auto summary = [&] {
        const SqlStatement st = receivablesSummaryStatement(QDate(2026, 12, 1), kToday);
        QSqlQuery q = db().select(st.text + u" order by [顾客姓名]"_s, st.values);
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + u' ' + Money::fromVariant(q.value(1)).toString() + u' '
                        + Money::fromVariant(q.value(2)).toString() + u' ' + Money::fromVariant(q.value(3)).toString();
        return rows;
    };
    const auto detail = [&] {
        const SqlStatement st = receivablesDetailStatement(kEast, QDate(2026, 12, 1), kToday);
        QSqlQuery q = db().select(st.text, st.values);
        QStringList rows;
        while (q.next())
            rows << q.value(q.record().indexOf(u"单号"_s)).toString() + u' '
                        + Money::fromVariant(q.value(q.record().indexOf(u"挂帐"_s))).toString();
        return rows;
    };
    // 华东: receivable 300+200-60, paid 0+(50+50)+(-60), outstanding 300+100
    EXPECT_EQ(summary(), (QStringList{u"华东批发 440 40 400"_s, u"西城批发 20 0 20"_s}));
    EXPECT_EQ(detail(), (QStringList{u"P003 0"_s, u"P002 100"_s, u"P001 300"_s}));

    ASSERT_EQ(settle(u"P001"_s, u"120"_s).outcome, SettleOutcome::PartPaid);
    EXPECT_EQ(summary(), (QStringList{u"华东批发 440 160 280"_s, u"西城批发 20 0 20"_s}));
    EXPECT_EQ(detail(), (QStringList{u"P003 0"_s, u"P002 100"_s, u"P001 180"_s}));
}

INSTANTIATE_TEST_SUITE_P(Engines, CreditSettlementTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

// Two desks on the server settle the same open bills at once, each in full as its list
// showed them: every bill is closed once, the refused tries leave no receipt, and the
// receipts add up to what left the accounts. Two part payments of one bill both count.
TEST(CreditSettlementServer, TwoDesksSettleTheSameBillsOnce)
{
    if (!pgServerNamed())
        GTEST_SKIP() << "QUILLMART_PG names no server";
    TestDatabase tdb(Engine::Postgres);
    Database& db = tdb.db();
    addWholesaler(db, kEast);
    constexpr int kBills = 40;
    QStringList bills;
    Money owedBefore;
    for (int i = 0; i < kBills; ++i) {
        bills << u"C%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        const Money amount = Money::fromUnits((100 + i) * Money::kScale + 2500);
        addWholesaleBill(db, bills.last(), kEast, kToday, {{u"W1"_s, amount}}, Money(), amount);
        owedBefore += amount;
    }
    addWholesaleBill(db, u"SPLIT"_s, kEast, kToday, {{u"W1"_s, m("1000")}}, Money(), m("1000"));
    // what each desk's list showed
    QHash<QString, QString> shown;
    for (const QString& no : bills)
        shown.insert(no, moneyOf(db, u"select [挂帐] from [销售汇总] where [单号]=?"_s, {no}).toString());

    std::latch start(2);
    int settledBy[2] = {0, 0};
    int refusedBy[2] = {0, 0};
    const auto desk = [&](int n) {
        auto conn = Database::open(tdb.params());
        start.arrive_and_wait();
        for (const QString& no : bills) {
            const SettleResult r =
                settleBill(*conn, no, shown.value(no), *Money::parse(shown.value(no)), kEast, u"desk"_s, kToday);
            (r.outcome == SettleOutcome::Settled ? settledBy[n] : refusedBy[n]) += 1;
            EXPECT_NE(r.outcome, SettleOutcome::PartPaid);
        }
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(settleBill(*conn, u"SPLIT"_s, u"12.5"_s, m("1000"), kEast, u"desk"_s, kToday).outcome,
                      SettleOutcome::PartPaid);
    };
    std::thread a(desk, 0);
    std::thread b(desk, 1);
    a.join();
    b.join();

    EXPECT_EQ(settledBy[0] + settledBy[1], kBills);
    EXPECT_EQ(refusedBy[0] + refusedBy[1], kBills);
    EXPECT_EQ(db.scalar(u"select count(*) from [销售汇总] where [结帐状态]='未结帐' and [单号]<>'SPLIT'"_s).toInt(), 0);
    EXPECT_EQ(moneyOf(db, u"select sum([挂帐]) from [销售汇总] where [单号]<>'SPLIT'"_s), Money());
    EXPECT_EQ(db.scalar(u"select count(*) from [收款管理] where [金额]<>12.5"_s).toInt(), kBills);
    EXPECT_EQ(moneyOf(db, u"select sum([金额]) from [收款管理] where [金额]<>12.5"_s), owedBefore);
    EXPECT_EQ(moneyOf(db, u"select [挂帐] from [销售汇总] where [单号]='SPLIT'"_s), m("750"));
    EXPECT_EQ(moneyOf(db, u"select [现金] from [销售汇总] where [单号]='SPLIT'"_s), m("250"));
    EXPECT_EQ(db.scalar(u"select count(*) from [收款管理] where [金额]=12.5"_s).toInt(), 20);
}

// Two desks on the server change two lines of one bill on account at once, round after
// round: after each round the receivable is what the lines add up to, and the on-account
// share is what the other tenders leave of it.
TEST(CreditSettlementServer, TwoDesksChangeTwoLinesOfOneBillAtOnce)
{
    if (!pgServerNamed())
        GTEST_SKIP() << "QUILLMART_PG names no server";
    TestDatabase tdb(Engine::Postgres);
    Database& db = tdb.db();
    addWholesaler(db, kEast);
    addWholesaleBill(db, u"P001"_s, kEast, kToday, {{u"W1"_s, m("100")}, {u"W2"_s, m("100")}}, m("30"), m("170"));
    const QVariant lines[2] = {db.scalar(u"select [qm_key] from [销售管理] where [服装编码]='W1'"_s),
                               db.scalar(u"select [qm_key] from [销售管理] where [服装编码]='W2'"_s)};
    constexpr int kRounds = 30;
    std::barrier together(2);
    QStringList wrong;   // written by the first desk only
    const auto desk = [&](int n) {
        auto conn = Database::open(tdb.params());
        for (int round = 1; round <= kRounds; ++round) {
            together.arrive_and_wait();
            EXPECT_EQ(changeLineTotal(*conn, lines[n], Money::fromUnits((100 + round * (n + 1)) * Money::kScale)),
                      LineTotalOutcome::Changed);
            together.arrive_and_wait();
            if (n != 0)
                continue;
            const Money sum = moneyOf(*conn, u"select sum([合计]) from [销售管理] where [单据号]='P001'"_s);
            const Money receivable = moneyOf(*conn, u"select [应收金额] from [销售汇总] where [单号]='P001'"_s);
            const Money owed = moneyOf(*conn, u"select [挂帐] from [销售汇总] where [单号]='P001'"_s);
            if (receivable != sum || owed != sum - m("30"))
                wrong << u"round %1: lines %2, 应收金额 %3, 挂帐 %4"_s.arg(round).arg(sum.toString(),
                                                                           receivable.toString(), owed.toString());
        }
    };
    std::thread a(desk, 0);
    std::thread b(desk, 1);
    a.join();
    b.join();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    EXPECT_EQ(moneyOf(db, u"select [应收金额] from [销售汇总] where [单号]='P001'"_s), m("290"));
}

// Two desks on the server, round after round: one settles a bill of 300 on account as its
// list showed it (结帐当前, or 结账全部 over a list of it), the other lowers its line to 250 at
// the same moment. Whichever comes first, the other one sees it: a closed bill keeps the
// sum its cash was taken for, and an open one owes its new sum; the receivable is what
// the lines add up to and the cash what the receipts took.
TEST(CreditSettlementServer, SettlingAndChangingALineOfOneBillAtOnce)
{
    if (!pgServerNamed())
        GTEST_SKIP() << "QUILLMART_PG names no server";
    TestDatabase tdb(Engine::Postgres);
    Database& db = tdb.db();
    addWholesaler(db, kEast);
    constexpr int kRounds = 30;
    const struct {
        const char* how;
        QString bills;   // the numbers' start
        std::function<SettleOutcome(Database&, const QString& no)> settle;
    } kinds[] = {
        {"结帐当前", u"RA"_s,
         [](Database& conn, const QString& no) {
             return settleBill(conn, no, u"300"_s, m("300"), no, u"desk"_s, kToday).outcome;
         }},
        {"结账全部", u"RB"_s,
         [](Database& conn, const QString& no) {
             return settleAllBills(conn, {no}, u"300"_s, m("300"), no, u"desk"_s, kToday).outcome;
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.how);
        QStringList bills;
        QVariantList lines;
        for (int round = 0; round < kRounds; ++round) {
            bills << kind.bills + u"%1"_s.arg(round, 2, 10, QLatin1Char('0'));
            addWholesaleBill(db, bills.last(), kEast, kToday, {{u"W1"_s, m("300")}}, Money(), m("300"));
            lines << db.scalar(u"select [qm_key] from [销售管理] where [单据号]=?"_s, {bills.last()});
        }
        std::barrier together(2);
        QList<SettleOutcome> settled(kRounds);
        QList<LineTotalOutcome> changed(kRounds);
        const auto desk = [&](int n) {
            auto conn = Database::open(tdb.params());
            for (int round = 0; round < kRounds; ++round) {
                together.arrive_and_wait();
                if (n == 0)
                    settled[round] = kind.settle(*conn, bills.at(round));
                else
                    changed[round] = changeLineTotal(*conn, lines.at(round), m("250"));
            }
        };
        std::thread a(desk, 0);
        std::thread b(desk, 1);
        a.join();
        b.join();

        QStringList wrong;
        for (int round = 0; round < kRounds; ++round) {
            const QString& no = bills.at(round);
            const Money line = moneyOf(db, u"select [合计] from [销售管理] where [单据号]=?"_s, {no});
            const Money receivable = moneyOf(db, u"select [应收金额] from [销售汇总] where [单号]=?"_s, {no});
            const Money cash = moneyOf(db, u"select [现金] from [销售汇总] where [单号]=?"_s, {no});
            const Money owed = moneyOf(db, u"select [挂帐] from [销售汇总] where [单号]=?"_s, {no});
            const QString state = db.scalar(u"select [结帐状态] from [销售汇总] where [单号]=?"_s, {no}).toString();
            const Money taken = moneyOf(db, u"select coalesce(sum([金额]),0) from [收款管理] where [客户]=?"_s, {no});
            const bool closed = state == u"已结帐";
            const bool sound = receivable == line && cash == taken && owed == receivable - cash
                            && closed == (settled.at(round) == SettleOutcome::Settled)
                            && (closed ? owed == Money() && line == m("300")
                                             && changed.at(round) == LineTotalOutcome::BillNotOpen
                                       : line == m("250") && changed.at(round) == LineTotalOutcome::Changed);
            if (!sound)
                wrong << u"%1: %2, 合计 %3, 应收金额 %4, 现金 %5 (receipts %6), 挂帐 %7"_s.arg(no, state)
                             .arg(line.toString(), receivable.toString(), cash.toString(), taken.toString(),
                                  owed.toString());
        }
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace qm::test
