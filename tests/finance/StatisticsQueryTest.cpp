/*
 * Checks the statistics statements on the fixture's sample for each engine: sums by category for
 * sales, stock and purchases, best sellers, unsold goods, member spending, commissions and
 * salesman lines. Each statement opens into one reused DataSet, and the fixture's rows() joins
 * each record's chosen fields with "|". chartSeries turns an opened set into one point list per
 * measure. The pie and crowded-chart helpers are plain functions, so they are tested without a
 * database.
 */
#include "core/data/DataSet.h"
#include "finance/CategoryStatistics.h"
#include "finance/Rankings.h"
#include "finance/StatChart.h"
#include "tests/finance/StatisticsSample.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using qm::test::kFrom;
using qm::test::kTo;

class StatisticsQueryTest : public qm::test::StatisticsFixture {
protected:
    // Closes before opening, so each statement's rows replace the previous ones.
    qm::DataSet& open(const qm::SqlStatement& s)
    {
        data.close();
        data.open(s);
        return data;
    }
    qm::DataSet data;
};

// 操作 holds the group key, whichever column is grouped.
const QStringList kSalesFields{u"操作"_s, u"销售数量"_s, u"销售合计"_s, u"销售成本"_s, u"销售利润"_s};

// Sales by brand: the choices, the goods without a brand last and charted as "无", both ends of the
// period in, the days around out; gifts count as sales, returns lower their brand.
TEST_P(StatisticsQueryTest, SalesByCategoryFollowTheChoiceAndKeepANullKeyLast)
{
    // All nets forward sales against returns. 岚禾 gets 2 sold and 1 returned, which gives 1 and 180
    // - 90 = 90. Returns alone gives only 岚禾's -1, and the goods without a brand keep a last group
    // with an empty key.
    const struct {
        qm::StatChoice choice;
        QStringList rows;
    } cases[] = {
        {qm::StatChoice::All, {u"雅风|4|240.3|120|120.3"_s, u"岚禾|1|90|50|40"_s, u"|1|60.1|20|40.1"_s}},
        {qm::StatChoice::Forward, {u"雅风|4|240.3|120|120.3"_s, u"岚禾|2|180|100|80"_s, u"|1|60.1|20|40.1"_s}},
        {qm::StatChoice::Returns, {u"岚禾|-1|-90|-50|-40"_s}},
    };
    for (const auto& c : cases) {
        // Labels a failure with the choice being checked.
        SCOPED_TRACE(int(c.choice));
        open(qm::categoryStatement(qm::StatSource::Sales, u"品牌"_s, c.choice, kFrom, kTo));
        EXPECT_EQ(rows(data, kSalesFields), c.rows);
    }

    open(qm::categoryStatement(qm::StatSource::Sales, u"品牌"_s, qm::StatChoice::All, kFrom, kTo));
    const auto series = qm::chartSeries(data, u"操作"_s, {u"销售数量"_s, u"销售利润"_s});
    ASSERT_EQ(series.size(), 2);
    // series[0] is 销售数量 and series[1] is 销售利润. The empty key is charted as "无".
    EXPECT_EQ(series[0], (QList<qm::ChartPoint>{{u"雅风"_s, 4}, {u"岚禾"_s, 1}, {u"无"_s, 1}}));
    EXPECT_EQ(series[1].last().label, u"无"_s);
    EXPECT_EQ(series[1].last().value, 40.1);

    // one day, at either end; a period without lines
    open(qm::categoryStatement(qm::StatSource::Sales, u"服装编码"_s, qm::StatChoice::All, kTo, kTo));
    EXPECT_EQ(rows(data, kSalesFields), QStringList{u"A01|-1|-90|-50|-40"_s});
    open(qm::categoryStatement(qm::StatSource::Sales, u"颜色"_s, qm::StatChoice::All, kFrom, kFrom));
    EXPECT_EQ(rows(data, kSalesFields), QStringList{u"红|2|180|100|80"_s});
    open(qm::categoryStatement(qm::StatSource::Sales, u"尺码"_s, qm::StatChoice::All, QDate(2026, 6, 1),
                               QDate(2026, 6, 30)));
    EXPECT_TRUE(data.isEmpty());
    // Even on an empty set, chartSeries still gives one series per measure, and that series is
    // empty.
    EXPECT_TRUE(qm::chartSeries(data, u"操作"_s, {u"销售数量"_s}).first().isEmpty());
}

// Every stock item counts, negative and zero stock included, whatever its department;
// purchases follow 进货 and 退货 like the sales.
TEST_P(StatisticsQueryTest, StockAndPurchasesByCategory)
{
    // Stock takes no period or choice.
    open(qm::categoryStatement(qm::StatSource::Stock, u"品牌"_s));
    EXPECT_EQ(rows(data, {u"操作"_s, u"库存数量"_s, u"商品总价"_s, u"应售总价"_s, u"利润金额"_s}),
              (QStringList{u"雅风|7|70|175|105"_s, u"岚禾|8|400|800|400"_s, u"|5|1000|2000|1000"_s}));
    open(qm::categoryStatement(qm::StatSource::Stock, u"所属部门"_s));
    // Stock of -2 still forms 二店's group.
    EXPECT_EQ(rows(data, {u"操作"_s, u"库存数量"_s}), (QStringList{u"二店|-2"_s, u"一店|22"_s}));

    const QStringList fields{u"操作"_s, u"进货数量"_s, u"进货金额"_s};
    open(qm::categoryStatement(qm::StatSource::Purchases, u"品牌"_s, qm::StatChoice::All, kFrom, kTo));
    EXPECT_EQ(rows(data, fields), (QStringList{u"雅风|8|240"_s, u"岚禾|12|600"_s}));
    // B02 has 10 bought for 300 and 2 returned for 60, which gives 雅风's net 8 and 240 under All.
    open(qm::categoryStatement(qm::StatSource::Purchases, u"服装编码"_s, qm::StatChoice::Forward, kFrom, kTo));
    EXPECT_EQ(rows(data, fields), (QStringList{u"B02|10|300"_s, u"A01|12|600"_s}));
    open(qm::categoryStatement(qm::StatSource::Purchases, u"服装编码"_s, qm::StatChoice::Returns, kFrom, kTo));
    EXPECT_EQ(rows(data, fields), QStringList{u"B02|-2|-60"_s});
    // The day before kFrom holds only a purchase with no brand: 5 for 1000.
    open(qm::categoryStatement(qm::StatSource::Purchases, u"品牌"_s, qm::StatChoice::All, kFrom.addDays(-1),
                               kFrom.addDays(-1)));
    EXPECT_EQ(rows(data, fields), QStringList{u"|5|1000"_s});
}

TEST(StatisticsStatementTest, OnlyTheTabsColumnsGroup)
{
    // A column the tab doesn't group by is refused, and so is any other text. statGroupField maps
    // a tab's column name (部门 → 所属部门) and gives an empty string for a name the tab lacks.
    EXPECT_THROW(qm::categoryStatement(qm::StatSource::Stock, u"颜色"_s), qm::DbError);
    EXPECT_THROW(qm::categoryStatement(qm::StatSource::Sales, u"品牌]) --"_s), qm::DbError);
    EXPECT_EQ(qm::statGroupField(qm::StatSource::Sales, u"部门"_s), u"所属部门"_s);
    EXPECT_EQ(qm::statGroupField(qm::StatSource::Purchases, u"尺码"_s), QString());
}

TEST(StatChartTest, PiesTakeOnlyPositiveSharesAndCrowdedChartsStartAboveForty)
{
    const QList<qm::ChartPoint> points{{u"a"_s, 3}, {u"b"_s, 0}, {u"c"_s, -2}, {u"d"_s, 0.5}};
    // piePoints keeps only values above zero, in their order. isCrowdedChart is first true at 41.
    EXPECT_EQ(qm::piePoints(points), (QList<qm::ChartPoint>{{u"a"_s, 3}, {u"d"_s, 0.5}}));
    EXPECT_FALSE(qm::isCrowdedChart(40));
    EXPECT_TRUE(qm::isCrowdedChart(41));
}

TEST(StatChartTest, APieSaysHowManyGroupsItLeavesOutAndTheirSum)
{
    // The note counts the zero and negative values and gives their sum, rounded to money scale, so
    // -0.1 + -0.2 reads -0.3. All-positive and empty inputs give no note.
    const QList<std::pair<QList<double>, QString>> cases{
        {{3, 0, -2, 0.5}, u"另有 2 组为零或负数，未画入饼图，合计 -2"_s},
        {{-0.1, -0.2, 7}, u"另有 2 组为零或负数，未画入饼图，合计 -0.3"_s},   // on the money scale
        {{0}, u"另有 1 组为零或负数，未画入饼图，合计 0"_s},
        {{3, 0.5}, QString()},
        {{}, QString()},
    };
    for (const auto& [values, note] : cases) {
        QList<qm::ChartPoint> points;
        for (const double v : values)
            points.append({u"g"_s, v});
        // A failure prints the expected note.
        EXPECT_EQ(qm::pieLeftOutNote(points), note) << note.toStdString();
    }
}

// A group whose measure is null (a sum over nulls) is charted as 0 and the rest follow; a
// null key is charted as "无" like an empty one.
TEST_P(StatisticsQueryTest, NullsAreChartedAsNothing)
{
    // Every row of [品牌] gives one point, with a null key as "无" and a null value as 0.
    open({u"select null as 操作,null as 销售数量 from [品牌]"_s, {}});
    EXPECT_EQ(qm::chartSeries(data, u"操作"_s, {u"销售数量"_s}).first(),
              (QList<qm::ChartPoint>{{u"无"_s, 0}, {u"无"_s, 0}}));

    // A null purchase price makes E05's cost sum null, which is charted as 0.
    qm::db().exec(u"update [销售管理] set [进货价格]=null where [服装编码]='E05'"_s);
    open(qm::categoryStatement(qm::StatSource::Sales, u"服装编码"_s, qm::StatChoice::All, kFrom, kTo));
    const auto series = qm::chartSeries(data, u"操作"_s, {u"销售成本"_s, u"销售合计"_s});
    EXPECT_EQ(series[0], (QList<qm::ChartPoint>{{u"E05"_s, 0}, {u"B02"_s, 120}, {u"A01"_s, 50}}));
    EXPECT_EQ(series[1].size(), 3);
}

TEST_P(StatisticsQueryTest, BestSellersByGoodsCodeOfEveryBrandOrOne)
{
    const QStringList fields{u"服装编码"_s, u"服装名称"_s, u"销售数量"_s, u"销售合计"_s, u"销售成本"_s,
                             u"销售利润"_s};
    open(qm::bestSellersStatement(u"全部"_s, {kFrom, kTo}));
    EXPECT_EQ(rows(data, fields), (QStringList{u"A01|衬衫|1|90|50|40"_s, u"B02|长裤|4|240.3|120|120.3"_s,
                                               u"E05|围巾|1|60.1|20|40.1"_s}));
    // Extending the period to kTo+1 adds the 4 B02 sold on 12-15, which gives 8.
    open(qm::bestSellersStatement(u"雅风"_s, {kFrom, kTo.addDays(1)}));
    EXPECT_EQ(rows(data, fields), QStringList{u"B02|长裤|8|560.3|240|320.3"_s});
    // a typed brand is a value, never part of the statement
    open(qm::bestSellersStatement(u"x' or '1'='1"_s, {kFrom, kTo}));
    EXPECT_TRUE(data.isEmpty());
}

// Unsold: items no sale line names, ever or in the period; a line without an item (E05)
// hides nothing.
TEST_P(StatisticsQueryTest, UnsoldGoodsWithAndWithoutAPeriod)
{
    const QStringList fields{u"服装编码"_s, u"服装名称"_s, u"品牌"_s, u"库存量"_s};
    const struct {
        QString brand;
        bool period;
        QStringList rows;
    } cases[] = {
        {u"全部"_s, false, {u"A01|衬衫|岚禾|-2"_s, u"C03|外套||5"_s}},
        {u"全部"_s, true, {u"A01|衬衫|岚禾|-2"_s, u"C03|外套||5"_s, u"D04|帽子|雅风|7"_s}},
        {u"雅风"_s, false, {}},
        {u"雅风"_s, true, {u"D04|帽子|雅风|7"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brand.toStdString() + (c.period ? " period" : ""));
        // Without a period, only items no line has ever named count as unsold. With a period, D04
        // is added, having no sale in it.
        std::optional<qm::DayPeriod> period;
        if (c.period)
            period = qm::DayPeriod{kFrom, kTo};
        open(qm::unsoldStatement(c.brand, period));
        EXPECT_EQ(rows(data, fields), c.rows);
    }
}

TEST_P(StatisticsQueryTest, MemberSpendingBiggestFirst)
{
    // Ordered by amount, largest first.
    open(qm::memberSpendingStatement({kFrom, kTo}));
    EXPECT_EQ(rows(data, {u"卡号"_s, u"姓名"_s, u"类型"_s, u"金额"_s, u"积分"_s}),
              (QStringList{u"M002|李四|银卡|300|30"_s, u"M001|张三|金卡|80|8"_s}));
}

// By share: the share is bound, a line without a salesman is a group of its own; per unit:
// lines whose item is gone drop out. Fewest lines first.
TEST_P(StatisticsQueryTest, CommissionByEitherMethod)
{
    const QStringList fields{u"推销员"_s, u"销售次数"_s, u"销售数量"_s, u"销售金额"_s, u"提成金额"_s};
    // A valid share yields a statement. 小李's 300.2 at 0.05 earns 15.01.
    open(*qm::commissionStatement(qm::CommissionMethod::ShareOfSales, u"0.05"_s, {kFrom, kTo}));
    EXPECT_EQ(rows(data, fields),
              (QStringList{u"|1|1|0.2|0.01"_s, u"小李|2|4|300.2|15.01"_s, u"小王|2|1|90|4.5"_s}));
    // Per unit ignores the share text. The count drops for 小李 because a line whose item is gone is
    // excluded.
    open(*qm::commissionStatement(qm::CommissionMethod::PerUnit, u"not used"_s, {kFrom, kTo}));
    EXPECT_EQ(rows(data, fields),
              (QStringList{u"|1|1|0.2|1"_s, u"小李|1|3|240.1|3"_s, u"小王|2|1|90|2"_s}));

    // 1000 sold at the share 0.05 earns 50
    qm::db().exec(u"delete from [销售管理]"_s);
    line(kTo, shirt1, u"A01"_s, u"衬衫"_s, u"岚禾"_s, u"小王"_s, 10, 1000, 50, u"红"_s);
    // Spaces around the share are accepted.
    open(*qm::commissionStatement(qm::CommissionMethod::ShareOfSales, u" 0.05 "_s, {kTo, kTo}));
    EXPECT_EQ(rows(data, fields), QStringList{u"小王|1|10|1000|50"_s});

    // Empty text, a percent sign and an expression all give no statement.
    for (const QString& bad : {u""_s, u"5%"_s, u"0.05)*0+(1"_s})
        EXPECT_FALSE(qm::commissionStatement(qm::CommissionMethod::ShareOfSales, bad, {kFrom, kTo}));
}

TEST_P(StatisticsQueryTest, SalesmanLinesOfEveryoneOrOne)
{
    const QStringList fields{u"推销员"_s, u"服装编码"_s, u"数量"_s, u"销售日期"_s};
    // 全部 lists every salesman, with the lines lacking one last.
    open(qm::salesmanLinesStatement(u"全部"_s, {kFrom, kTo}));
    EXPECT_EQ(rows(data, fields),
              (QStringList{u"小王|A01|2|2026-12-01"_s, u"小王|A01|-1|2026-12-14"_s, u"小李|B02|3|2026-12-10"_s,
                           u"小李|E05|1|2026-12-05"_s, u"|B02|1|2026-12-10"_s}));
    // Extending to kTo+1 adds 小李's 4 B02 of 12-15.
    open(qm::salesmanLinesStatement(u"小李"_s, {kFrom, kTo.addDays(1)}));
    EXPECT_EQ(rows(data, fields),
              (QStringList{u"小李|B02|3|2026-12-10"_s, u"小李|E05|1|2026-12-05"_s, u"小李|B02|4|2026-12-15"_s}));
}

// Runs each test above on every test engine.
INSTANTIATE_TEST_SUITE_P(Engines, StatisticsQueryTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
