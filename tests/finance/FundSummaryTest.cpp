// The fund summary's figures and its ticket lines, on both engines.

#include "finance/FundSummary.h"
#include "tests/finance/FundSample.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

class FundSummaryTest : public ::testing::TestWithParam<Engine> {
protected:
    FundSummaryBoxes sum(const QDate& from, const QDate& to, const QString& op = allOperatorsText())
    {
        const auto boxes = sumFundSummary(tdb.db(), from, to, op);
        EXPECT_TRUE(boxes.has_value());
        return boxes.value_or(FundSummaryBoxes{});
    }

    TestDatabase tdb{GetParam()};
    FundSample shop{tdb.db()};
    const QDate first{2026, 12, 1};
    const QDate last{2026, 12, 14};
};

// Both ends of the period count, the days beside them do not; "全部" sums every
// operator, a name only that operator's rows, a typed text that is nobody's nothing.
TEST_P(FundSummaryTest, SumsThePeriodForAllOrOneOperator)
{
    struct Case {
        const char* name;
        QString op;
        FundSummaryBoxes boxes;
        FundSummaryTotals totals;
    };
    const Case cases[] = {
        {"all", allOperatorsText(),
         {u"136.48"_s, u"30"_s, u"20"_s, u"10"_s, u"7"_s, u"35.5"_s, u"100.1"_s, u"200"_s, u"-10"_s, u"-20"_s,
          u"-5"_s, u"-80.25"_s},
         {u"539.08"_s, u"-115.25"_s, u"423.83"_s, u"381.83"_s}},
        {"one cashier", kCashierA,
         {u"105.15"_s, u"30"_s, u"20"_s, u"10"_s, u"5"_s, u"0.0"_s, u"100"_s, u"200"_s, u"-10"_s, u"-20"_s,
          u"-5"_s, u"-30.25"_s},
         {u"470.15"_s, u"-65.25"_s, u"404.90"_s, u"364.90"_s}},
        {"typed text", u"店员"_s,
         {u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s,
          u"0.0"_s, u"0"_s},
         {u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FundSummaryBoxes boxes = sum(first, last, c.op);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(fundSummaryTotals(boxes), c.totals);
    }
}

// A day of returns only: the income boxes are empty, the balance is the expense.
// A reversed period finds nothing; an empty operator text computes nothing at all.
TEST_P(FundSummaryTest, ReturnsOnlyReversedPeriodAndNoOperator)
{
    const QDate returnDay(2026, 12, 7);
    const FundSummaryBoxes boxes = sum(returnDay, returnDay);
    for (const QString& income : {boxes.cash, boxes.cardDeduction, boxes.bankCard, boxes.onAccount, boxes.coupon,
                                  boxes.deposits, boxes.recharges, boxes.extraIncome})
        EXPECT_EQ(income, u"0.0"_s);
    EXPECT_EQ(boxes.returnCash, u"-10"_s);
    EXPECT_EQ(boxes.extraExpense, u"0"_s);   // never "-0"
    const FundSummaryTotals t = fundSummaryTotals(boxes);
    EXPECT_EQ(t.income, u"0.00"_s);
    EXPECT_EQ(t.expense, u"-35.00"_s);
    EXPECT_EQ(t.balance, u"-35.00"_s);
    EXPECT_EQ(t.cashLeft, u"-10.00"_s);

    EXPECT_EQ(fundSummaryTotals(sum(last, first)).income, u"0.00"_s);
    EXPECT_EQ(sumFundSummary(tdb.db(), first, last, QString()), std::nullopt);
}

// Large amounts with four decimals summed over many rows stay exact to the last decimal,
// where adding them as binary fractions drifts.
TEST_P(FundSummaryTest, ManyRowsSumExactly)
{
    Database& db = tdb.db();
    QVariantList values;
    QString rows;
    for (int i = 0; i < 500; ++i) {
        rows += (i ? u",(?,?,?,?,?)"_s : u"(?,?,?,?,?)"_s);
        values << u"X%1"_s.arg(i) << 12345678.1234 << 12345678.1234 << u"2026-12-20"_s << kCashierB;
    }
    for (int round = 0; round < 8; ++round) {
        QVariantList v = values;
        for (int i = 0; i < v.size(); i += 5)
            v[i] = v[i].toString() + u"-"_s + QString::number(round);
        db.exec(u"insert into [销售汇总] ([单号],[应收金额],[现金],[销售时间],[操作员]) values "_s + rows, v);
    }
    const QDate day(2026, 12, 20);
    EXPECT_EQ(sum(day, day).cash, u"49382712493.6"_s);
}

TEST(FundSummaryTicket, LinesOfTheFiguresAsShown)
{
    FundSummaryTicketData t;
    t.title = u"岚禾服饰"_s;
    t.from = QDate(2026, 12, 1);
    t.to = QDate(2026, 12, 14);
    t.printedAt = QDateTime(QDate(2026, 12, 14), QTime(21, 5, 9));
    t.boxes = {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"-9"_s, u"-10"_s, u"-11"_s, u"0"_s};
    t.totals = {u"36.00"_s, u"-30.00"_s, u"6.00"_s, u"12.00"_s};
    const QList<QString> lines = fundSummaryTicketLines(t);
    ASSERT_EQ(lines.size(), 25);
    EXPECT_EQ(lines[0], u"     岚禾服饰"_s);
    EXPECT_EQ(lines[2], u"汇总时间: 2026-12-01至2026-12-14"_s);
    EXPECT_EQ(lines[3], u"打印时间: 21:05:09"_s);
    EXPECT_EQ(lines[11], u"优惠券:   5"_s);
    EXPECT_EQ(lines[12], u"收取定金: 6"_s);
    EXPECT_EQ(lines[20], u"返优惠券: -11"_s);
    EXPECT_EQ(lines[24], u"剩余现金: 12.00"_s);
    const QList<QByteArray> port = fundSummaryPortLines(t);
    ASSERT_EQ(port.size(), 29);
    EXPECT_EQ(port[2].size(), 32);   // the period fills the 32 columns exactly
    EXPECT_EQ(port.last(), QByteArray("\n"));
}

INSTANTIATE_TEST_SUITE_P(Engines, FundSummaryTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
