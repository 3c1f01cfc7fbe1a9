// The gross profit and the profit analysis figures, on bills saved through the checkout,
// on both engines.

#include "core/base/Format.h"
#include "core/data/DataSet.h"
#include "finance/GrossProfit.h"
#include "finance/ProfitAnalysis.h"
#include "tests/finance/ProfitSample.h"
#include "tests/support/SaleRows.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

class ProfitTest : public ::testing::TestWithParam<Engine> {
protected:
    // The rows of a statement, each field as text ("" for null), money to two decimals.
    QList<QStringList> rows(const SqlStatement& s, const QStringList& fields)
    {
        DataSet data(&tdb.db());
        data.open(s);
        QList<QStringList> out;
        for (int r = 0; r < data.recordCount(); ++r) {
            QStringList row;
            for (const QString& f : fields) {
                const QVariant v = data.value(r, data.fieldIndex(f));
                if (v.isNull())
                    row << QString();
                else if (f == u"销售日期")
                    row << v.toDate().toString(u"yyyy-MM-dd"_s);
                else if (f == u"数量" || f == u"销售数量")
                    row << QString::number(v.toDouble());
                else if (QStringList{u"合计"_s, u"成本"_s, u"利润"_s, u"抹零"_s, u"销售合计"_s, u"销售成本"_s, u"销售利润"_s}
                             .contains(f))
                    row << Money::fromVariant(v).format2();
                else
                    row << v.toString();
            }
            out << row;
        }
        return out;
    }

    ProfitTotals totals(const SqlCondition& lines)
    {
        DataSet days(&tdb.db());
        const SqlStatement s = profitGroupStatement(tdb.db(), ProfitGroup::Day, lines);
        days.open(s);
        return profitTotals(days);
    }

    TestDatabase tdb{GetParam()};
    ProfitSample shop{tdb.db()};
    const QDate first{2026, 12, 1};
    const QDate last{2026, 12, 14};
};

// Sales take the bills' receivables with the return's negative one, income and expense
// their entries; 毛利润 = sales + income - expense, without any cost of goods. Nothing is
// written to the shared work table, so two users summing at once keep their own rows.
TEST_P(ProfitTest, GrossProfitOfThePeriod)
{
    const GrossProfitFigures f = sumGrossProfit(tdb.db(), first, last);
    EXPECT_EQ(f, (GrossProfitFigures{m("800"), m("50"), m("80")}));
    const QStringList fields{u"项目类型"_s, u"金额"_s};
    EXPECT_EQ(rows(grossProfitRowsStatement(f), fields),
              (QList<QStringList>{{u"销售额"_s, u"800.00"_s}, {u"收入"_s, u"50.00"_s}, {u"支出"_s, u"80.00"_s},
                                  {u"毛利润"_s, u"770.00"_s}}));
    EXPECT_EQ(countOf(tdb.db(), u"毛利表"_s), 0);

    // a period without anything: four rows of 0.00
    const GrossProfitFigures none = sumGrossProfit(tdb.db(), QDate(2027, 1, 1), QDate(2027, 1, 31));
    EXPECT_EQ(none, GrossProfitFigures{});
    EXPECT_EQ(rows(grossProfitRowsStatement(none), {u"金额"_s}),
              (QList<QStringList>{{u"0.00"_s}, {u"0.00"_s}, {u"0.00"_s}, {u"0.00"_s}}));
}

// The header band's totals and the detail's own figures: a return lowers every sum, a line
// given at nothing shows its cost as a loss and its list value as rounding-off.
TEST_P(ProfitTest, TotalsAndLinesOfThePeriod)
{
    EXPECT_EQ(totals(profitPeriodCondition(first, last)), (ProfitTotals{m("800"), m("525"), m("275")}));
    EXPECT_EQ(totals(profitDayCondition(QDate(2026, 12, 3))),
              (ProfitTotals{m("-200"), m("-100"), m("-100")}));
    EXPECT_EQ(totals(profitPeriodCondition(QDate(2027, 1, 1), QDate(2027, 1, 2))), ProfitTotals{});

    EXPECT_EQ(rows(profitDetailStatement(profitPeriodCondition(first, last)),
                   {u"服装编码"_s, u"数量"_s, u"合计"_s, u"成本"_s, u"利润"_s, u"抹零"_s}),
              (QList<QStringList>{{u"A1001"_s, u"10"_s, u"900.00"_s, u"500.00"_s, u"400.00"_s, u"0.00"_s},
                                  {u"B2002"_s, u"2"_s, u"100.00"_s, u"50.00"_s, u"50.00"_s, u"0.00"_s},
                                  {u"B2002"_s, u"-4"_s, u"-200.00"_s, u"-100.00"_s, u"-100.00"_s, u"0.00"_s},
                                  {u"A1001"_s, u"1"_s, u"0.00"_s, u"50.00"_s, u"-50.00"_s, u"90.00"_s},
                                  {u"B2002"_s, u"1"_s, u"0.00"_s, u"25.00"_s, u"-25.00"_s, u"50.00"_s}}));

    // "本周": today and the seven days before it, both ends counted
    const QDate today(2026, 12, 8);
    EXPECT_EQ(totals(profitPeriodCondition(today.addDays(-7), today)).sales, m("800"));
    EXPECT_EQ(totals(profitPeriodCondition(today.addDays(-6), today)).sales, m("-200"));
}

// Totals are exact: a million and more keeps its cents, summed from many small amounts.
TEST_P(ProfitTest, TotalsKeepTheirCents)
{
    Database& db = tdb.db();
    db.exec(u"delete from [销售管理]"_s);
    QVariantList amounts{1234566.89};
    for (int i = 0; i < 10; ++i)
        amounts << 0.1;
    for (const QVariant& a : amounts)
        qm::test::SaleLineRow(u"X1"_s)
            .quantity(1)
            .amount(a)
            .cost(0)
            .price(0)
            .discount(1)
            .day(u"2026-12-01"_s)
            .insert(db);
    const ProfitTotals t = totals(profitDayCondition(first));
    EXPECT_EQ(t.sales.format2(), u"1234567.89"_s);
    EXPECT_EQ(t.profit.format2(), u"1234567.89"_s);
}

// The groupings: days going up, the attributes going down, the lines without a value one
// group with an empty key, last on both engines, and no point on the charts.
TEST_P(ProfitTest, GroupsInTheSameOrderOnBothEngines)
{
    Database& db = tdb.db();
    const SqlCondition period = profitPeriodCondition(first, last);
    const QStringList measures = profitGroupMeasures();
    const auto grouped = [&](ProfitGroup g) { return rows(profitGroupStatement(db, g, period), QStringList{profitGroupKey(g)} + measures); };
    EXPECT_EQ(grouped(ProfitGroup::Day),
              (QList<QStringList>{{u"2026-12-01"_s, u"12"_s, u"1000.00"_s, u"550.00"_s, u"450.00"_s},
                                  {u"2026-12-03"_s, u"-4"_s, u"-200.00"_s, u"-100.00"_s, u"-100.00"_s},
                                  {u"2026-12-05"_s, u"2"_s, u"0.00"_s, u"75.00"_s, u"-75.00"_s}}));
    EXPECT_EQ(grouped(ProfitGroup::GoodsType),
              (QList<QStringList>{{u"配饰"_s, u"2"_s, u"100.00"_s, u"50.00"_s, u"50.00"_s},
                                  {u"上衣"_s, u"11"_s, u"900.00"_s, u"550.00"_s, u"350.00"_s},
                                  {u""_s, u"-3"_s, u"-200.00"_s, u"-75.00"_s, u"-125.00"_s}}));
    EXPECT_EQ(grouped(ProfitGroup::Brand),
              (QList<QStringList>{{u"岚禾"_s, u"11"_s, u"900.00"_s, u"550.00"_s, u"350.00"_s},
                                  {u""_s, u"-1"_s, u"-100.00"_s, u"-25.00"_s, u"-75.00"_s}}));
    EXPECT_EQ(grouped(ProfitGroup::Department).size(), 1);

    DataSet data(&db);
    const SqlStatement brands = profitGroupStatement(db, ProfitGroup::Brand, period);
    data.open(brands);
    EXPECT_EQ(profitBars(data, ProfitGroup::Brand), (ProfitBars{{u"岚禾"_s}, {900}, {550}, {350}}));
    const SqlStatement days = profitGroupStatement(db, ProfitGroup::Day, period);
    data.open(days);
    EXPECT_EQ(profitBars(data, ProfitGroup::Day),
              (ProfitBars{{u"12-01"_s, u"12-03"_s, u"12-05"_s}, {1000, -200, 0}, {550, -100, 75}, {450, -100, -75}}));
}

TEST(ProfitDayText, WeekdayAndDate)
{
    EXPECT_EQ(weekdayText(QDate(2026, 12, 3)), u" 星期四"_s);
    EXPECT_EQ(weekdayText(QDate(2026, 12, 6)), u" 星期日"_s);
    EXPECT_EQ(weekdayText(QDate(2026, 12, 7)), u" 星期一"_s);
    EXPECT_EQ(profitDayText(QDate(2026, 3, 5)), u"2026年03月05日"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProfitTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
