#include "core/data/DataSet.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"
#include "core/ui/login/WindowRegistry.h"
#include "finance/ui/CaiSellDlg.h"
#include "finance/ui/CusSortDlg.h"
#include "finance/ui/SellSortDlg.h"
#include "finance/ui/StatChart.h"
#include "finance/ui/StatisticsOpeners.h"
#include "finance/ui/flSordDlg.h"
#include "finance/ui/flcgDlg.h"
#include "finance/ui/flkcDlg.h"
#include "finance/ui/flxsDlg.h"
#include "finance/ui/txMxDlg.h"
#include "finance/ui/unselldlg.h"
#include "tests/finance/StatisticsSample.h"
#include "tests/support/SmallScreen.h"
#include "ui_Tfrmunsell.h"
#include "ui_TfrmtxMx.h"
#include "ui_TfrmflKc.h"
#include "ui_TfrmSellSort.h"
#include "ui_TfrmFlXs.h"
#include "ui_TfrmFlSort.h"
#include "ui_TfrmFlCg.h"
#include "ui_TfrmCusSort.h"
#include "ui_TfrmCaiSort.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTableView>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using qm::test::kFrom;
using qm::test::kTo;

class StatisticsWindowTest : public qm::test::StatisticsFixture {
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        qm::registerStatisticsOpeners();
    }
    // Opens the menu item with `person` acting in the window it shows.
    template <class W>
    W* openItem(const QString& item, const std::function<void(W*)>& person)
    {
        W* shown = nullptr;
        ui.onModal([&](QObject* o) {
            shown = qobject_cast<W*>(o);
            EXPECT_NE(shown, nullptr);
            if (shown) {
                qm::test::expectFitsSmallScreen(shown);
                person(shown);
            }
            return 0;
        });
        EXPECT_TRUE(qm::runOpener(item));
        return shown;
    }
    static QStringList column(const qm::ListGrid* grid, const QString& field)
    {
        QStringList out;
        const int c = grid->columnIndex(field);
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->displayText(r, c);
        return out;
    }
    static QStringList labels(const qm::StatChart* chart)
    {
        QStringList out;
        for (const qm::ChartPoint& p : chart->points())
            out << p.label;
        return out;
    }
    static void clickTitle(qm::ListGrid* grid, int column)
    {
        Q_EMIT grid->view()->horizontalHeader()->sectionClicked(column);
    }
};

// A showing lists nothing; a tab change lists and charts at once; the kind buttons redraw
// every chart from the points already read; a title click re-sorts list and charts.
TEST_P(StatisticsWindowTest, SalesStatisticsListAndChartByTheTab)
{
    openItem<TfrmFlXs>(u"N124"_s, [&](TfrmFlXs* w) {
        EXPECT_EQ(w->windowTitle(), u"销售记录分类统计"_s);
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_FALSE(w->ADOQuery1->isActive());
        EXPECT_EQ(w->ui->DateTimePicker1->date(), kTo);
        EXPECT_EQ(w->ui->PageControl1->currentIndex(), 0);
        ASSERT_EQ(w->ui->PageControl1->count(), 9);
        EXPECT_EQ(w->ui->PageControl1->tabText(3), u"颜色"_s);
        for (const qm::StatChart* c : {w->ui->Chart1, w->ui->Chart2, w->ui->Chart3})
            EXPECT_TRUE(c->points().isEmpty());
        EXPECT_EQ(w->ui->Chart2->title(), u"销售数量"_s);
        EXPECT_EQ(w->ui->Chart2->barSeries()->objectName(), u"PieSeries1"_s);
        int exports = 0;
        for (const QAction* a : w->ui->Button3->menu()->actions())
            exports += a->isSeparator() ? 0 : 1;
        EXPECT_EQ(exports, 4);

        int opened = 0;
        QObject::connect(w->ADOQuery1, &qm::DataSet::opened, w, [&opened] { ++opened; });
        w->ui->DateTimePicker1->setDate(kFrom);
        w->ui->PageControl1->setCurrentIndex(5);   // 品牌
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(column(w->ui->DBGridEh1, u"操作"_s), (QStringList{u"雅风"_s, u"岚禾"_s, u""_s}));
        EXPECT_EQ(w->ui->DBGridEh1->columns()->caption(0), u"品牌"_s);
        EXPECT_EQ(w->ui->DBGridEh1->footerTexts().mid(0, 3), (QStringList{u"合计"_s, u"6"_s, u"390.4"_s}));
        EXPECT_EQ(labels(w->ui->Chart1), (QStringList{u"雅风"_s, u"岚禾"_s, u"无"_s}));
        EXPECT_EQ(w->ui->Chart1->points().first().value, 240.3);
        EXPECT_EQ(w->ui->Chart2->barSeries()->count(), 3);   // the chart in sight, a colour per bar
        saveScreenshot(w, u"-bar"_s);

        // 退货 with the same tab: only the returns' brand
        w->ui->RadioButton3->setChecked(true);
        w->ui->BitBtn2->click();
        EXPECT_EQ(opened, 2);
        EXPECT_EQ(labels(w->ui->Chart3), QStringList{u"岚禾"_s});
        EXPECT_EQ(w->ui->Chart3->points().first().value, -40);

        w->ui->RadioButton1->setChecked(true);
        w->ui->BitBtn2->click();
        EXPECT_EQ(opened, 3);
        w->ui->RadioButton5->click();   // 饼型
        for (const qm::StatChart* c : {w->ui->Chart1, w->ui->Chart2, w->ui->Chart3})
            EXPECT_EQ(c->kind(), qm::ChartKind::Pie);
        EXPECT_EQ(w->ui->Chart2->pieSeries()->count(), 3);
        EXPECT_EQ(w->ui->Chart2->barSeries()->count(), 0);
        saveScreenshot(w, u"-pie"_s);
        w->ui->RadioButton6->click();   // 线形
        EXPECT_EQ(w->ui->Chart2->stretches().size(), 3);   // a stretch of its own per group
        saveScreenshot(w, u"-line"_s);
        EXPECT_EQ(opened, 3);

        // 销售数量 going up: 岚禾 1, 无 1, 雅风 4 (equal ones keep their order)
        clickTitle(w->ui->DBGridEh1, 1);
        EXPECT_EQ(column(w->ui->DBGridEh1, u"操作"_s), (QStringList{u"岚禾"_s, u""_s, u"雅风"_s}));
        EXPECT_EQ(labels(w->ui->Chart2), (QStringList{u"岚禾"_s, u"无"_s, u"雅风"_s}));
        EXPECT_EQ(w->ui->Chart2->kind(), qm::ChartKind::Line);
        EXPECT_EQ(opened, 3);
        w->ui->BitBtn1->click();
    });

    // the next showing starts empty on the first tab, with today's period
    openItem<TfrmFlXs>(u"N124"_s, [&](TfrmFlXs* w) {
        EXPECT_FALSE(w->ADOQuery1->isActive());
        EXPECT_EQ(w->ui->PageControl1->currentIndex(), 0);
        EXPECT_EQ(w->ui->DateTimePicker1->date(), kTo);
        EXPECT_TRUE(w->ui->Chart1->points().isEmpty());
    });
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_P(StatisticsWindowTest, StockAndPurchaseStatistics)
{
    openItem<TfrmflKc>(u"N123"_s, [&](TfrmflKc* w) {
        EXPECT_EQ(w->windowTitle(), u"库存商品分类统计"_s);
        EXPECT_EQ(w->ui->PageControl1->count(), 7);
        w->ui->PageControl1->setCurrentIndex(5);   // 部门
        EXPECT_EQ(column(w->ui->DBGridEh1, u"操作"_s), (QStringList{u"二店"_s, u"一店"_s}));
        EXPECT_EQ(w->ui->DBGridEh1->footerTexts(), (QStringList{u"2"_s, u"20"_s, u"1470"_s, u"2975"_s, u"1505"_s}));
        EXPECT_EQ(w->ui->Chart4->title(), u"利润金额"_s);
        EXPECT_EQ(w->ui->Chart4->barSeries()->objectName(), u"BarSeries2"_s);
        // a pie leaves out the department with negative stock
        w->ui->RadioButton5->click();
        w->ui->Chart2->draw();
        EXPECT_EQ(w->ui->Chart2->pieSeries()->count(), 1);
        saveScreenshot(w);
    });
    // the stock window keeps its tab across showings, but not its list
    openItem<TfrmflKc>(u"N123"_s, [&](TfrmflKc* w) {
        EXPECT_EQ(w->ui->PageControl1->currentIndex(), 5);
        EXPECT_FALSE(w->ADOQuery1->isActive());
    });

    openItem<TfrmFlCg>(u"N122"_s, [&](TfrmFlCg* w) {
        EXPECT_EQ(w->windowTitle(), u"采购进货分类统计"_s);
        EXPECT_EQ(w->ui->RadioButton2->text(), u"进货"_s);
        w->ui->DateTimePicker1->setDate(kFrom);
        w->ui->RadioButton2->setChecked(true);
        w->ui->BitBtn2->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"操作"_s), (QStringList{u"B02"_s, u"A01"_s}));
        EXPECT_EQ(labels(w->ui->Chart1), (QStringList{u"B02"_s, u"A01"_s}));
        saveScreenshot(w);
    });
}

// Every ranking opens closed with today's period, lists in its order and re-sorts on a
// title click (the commission summary does not).
TEST_P(StatisticsWindowTest, RankingsListInTheirOrder)
{
    openItem<TfrmSellSort>(u"N21"_s, [&](TfrmSellSort* w) {
        EXPECT_EQ(w->windowTitle(), u"畅销商品排行榜"_s);
        EXPECT_FALSE(w->ADOQuery1->isActive());
        EXPECT_EQ(w->ui->ComboBox1->count(), 3);
        EXPECT_EQ(w->ui->ComboBox1->currentText(), u"全部"_s);
        w->ui->DateTimePicker1->setDate(kFrom);
        w->ui->Button1->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"A01"_s, u"B02"_s, u"E05"_s}));
        EXPECT_EQ(w->ui->DBGridEh1->footerTexts(),
                  (QStringList{u"合计"_s, u""_s, u"6"_s, u"390.4"_s, u"190"_s, u"200.4"_s}));
        clickTitle(w->ui->DBGridEh1, 2);
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"A01"_s, u"E05"_s, u"B02"_s}));
        w->ui->ComboBox1->setCurrentIndex(2);
        w->ui->Button1->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), QStringList{u"B02"_s});
        saveScreenshot(w);
    });
    openItem<TfrmFlSort>(u"N117"_s, [&](TfrmFlSort* w) {
        EXPECT_EQ(w->windowTitle(), u"畅销分类排行榜"_s);
        EXPECT_EQ(w->ui->PageControl1->tabText(3), u"品牌"_s);
        w->ui->DateTimePicker1->setDate(kFrom);
        w->ui->PageControl1->setCurrentIndex(3);
        EXPECT_EQ(column(w->ui->DBGridEh1, u"操作"_s), (QStringList{u"雅风"_s, u"岚禾"_s, u""_s}));
        EXPECT_EQ(w->ui->DBGridEh1->columns()->caption(0), u"品牌"_s);
        saveScreenshot(w);
    });
    // a showing goes back to the first tab and keeps the last list
    openItem<TfrmFlSort>(u"N117"_s, [&](TfrmFlSort* w) {
        EXPECT_EQ(w->ui->PageControl1->currentIndex(), 0);
        EXPECT_EQ(w->ADOQuery1->recordCount(), 3);
    });
    openItem<Tfrmunsell>(u"N94"_s, [&](Tfrmunsell* w) {
        EXPECT_EQ(w->windowTitle(), u"未卖商品统计"_s);
        EXPECT_FALSE(w->ui->CheckBox1->isChecked());
        w->ui->Button1->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"A01"_s, u"C03"_s}));
        w->ui->CheckBox1->setChecked(true);
        w->ui->DateTimePicker1->setDate(kFrom);
        w->ui->Button1->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"A01"_s, u"C03"_s, u"D04"_s}));
        EXPECT_EQ(w->ui->DBGridEh1->footerTexts().last(), u"10"_s);
        saveScreenshot(w);
    });
    openItem<TfrmCusSort>(u"N82"_s, [&](TfrmCusSort* w) {
        EXPECT_EQ(w->windowTitle(), u"会员消费排名"_s);
        w->ui->DateTimePicker1->setDate(kFrom);
        w->ui->Button1->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"卡号"_s), (QStringList{u"M002"_s, u"M001"_s}));
        EXPECT_EQ(w->ui->DBGridEh1->columns()->caption(3), u"消费金额"_s);
        saveScreenshot(w);
    });
    openItem<TfrmtxMx>(u"N53"_s, [&](TfrmtxMx* w) {
        EXPECT_EQ(w->windowTitle(), u"推销员推销明细"_s);
        EXPECT_EQ(w->ui->ComboBox1->count(), 3);
        w->ui->DateTimePicker1->setDate(kFrom);
        w->ui->ComboBox1->setEditText(u"小李"_s);
        w->ui->Button1->click();
        EXPECT_EQ(column(w->ui->DBGridEh2, u"服装编码"_s), (QStringList{u"B02"_s, u"E05"_s}));
        EXPECT_EQ(w->ui->DBGridEh2->columns()->caption(1), u"产品货号"_s);
        saveScreenshot(w);
    });
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The share is read at every showing; a share that is not a number is refused before any
// statement, and the list stays closed.
TEST_P(StatisticsWindowTest, CommissionSummaryReadsTheShareAtEachShowing)
{
    home.writeIni(u"setini/init_ini.ini"_s, u"[SetUserInfo]\r\ntc=0.05\r\n"_s);
    openItem<TfrmCaiSort>(u"N84"_s, [&](TfrmCaiSort* w) {
        EXPECT_EQ(w->windowTitle(), u"推销员推销汇总"_s);
        EXPECT_TRUE(w->ui->RadioButton2->isChecked());
        w->ui->DateTimePicker1->setDate(kFrom);
        w->ui->Button1->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"推销员"_s), (QStringList{u""_s, u"小李"_s, u"小王"_s}));
        EXPECT_EQ(w->ui->DBGridEh1->footerTexts().last(), u"19.52"_s);
        // no title sort here
        clickTitle(w->ui->DBGridEh1, 1);
        EXPECT_EQ(column(w->ui->DBGridEh1, u"推销员"_s), (QStringList{u""_s, u"小李"_s, u"小王"_s}));
        saveScreenshot(w);
    });
    home.writeIni(u"setini/init_ini.ini"_s, u"[SetUserInfo]\r\ntc=五分\r\n"_s);
    openItem<TfrmCaiSort>(u"N84"_s, [&](TfrmCaiSort* w) {
        EXPECT_FALSE(w->ADOQuery1->isActive());
        w->ui->Button1->click();
        EXPECT_FALSE(w->ADOQuery1->isActive());
        // the method per unit does not use the share
        w->ui->RadioButton1->setChecked(true);
        w->ui->Button1->click();
        EXPECT_TRUE(w->ADOQuery1->isActive());
    });
    EXPECT_EQ(ui.messages(), QStringList{u"提成比例“五分”不是有效的数值！"_s});
}

// Thousands of groups must neither freeze the window nor print labels over one another:
// past forty points one colour and no labels; a pie of only losses draws nothing.
TEST(StatChartWidgetTest, CrowdedChartsDrawInOneColourWithoutLabels)
{
    qm::StatChart chart;
    QList<qm::ChartPoint> many;
    for (int i = 0; i < 41; ++i)
        many.append({u"G%1"_s.arg(i), double(i % 5) - 1});
    chart.setPoints(many);
    chart.draw();
    // the bars as one line of outlines, four corners each
    EXPECT_EQ(chart.barSeries()->count(), 0);
    EXPECT_TRUE(chart.outline()->isVisible());
    EXPECT_EQ(chart.outline()->count(), 41 * 4);
    chart.setKind(qm::ChartKind::Pie);
    chart.draw();
    // the rim with a spoke at each of the 24 slices above 0 (values 1, 2 and 3 of 41)
    EXPECT_EQ(chart.pieSeries()->count(), 0);
    EXPECT_EQ(chart.spokes()->count(), 24 * 2);
    EXPECT_EQ(chart.outline()->count(), 361);

    // one slice above 0 is the whole rim and no spoke: a spoke would read as a slice of nothing
    many[0].value = 7;
    for (int i = 1; i < many.size(); ++i)
        many[i].value = -1;
    chart.setPoints(many);
    chart.draw();
    EXPECT_EQ(chart.outline()->count(), 361);
    EXPECT_EQ(chart.spokes()->count(), 0);
    EXPECT_EQ(chart.note(), u"另有 40 组为零或负数，未画入饼图，合计 -40"_s);
    // the line as one line, named nowhere
    chart.setKind(qm::ChartKind::Line);
    chart.draw();
    EXPECT_TRUE(chart.stretches().isEmpty());
    EXPECT_EQ(chart.lineSeries()->count(), 41);
    EXPECT_FALSE(chart.chart()->legend()->isVisible());
    chart.setKind(qm::ChartKind::Pie);

    chart.setPoints({{u"a"_s, -1}, {u"b"_s, 0}});
    chart.draw();
    EXPECT_EQ(chart.pieSeries()->count(), 0);
    EXPECT_EQ(chart.outline()->count(), 0);
    chart.setKind(qm::ChartKind::Bar);
    chart.draw();
    EXPECT_EQ(chart.barSeries()->count(), 2);
    EXPECT_TRUE(chart.barSeries()->isLabelsVisible());
}

// Every group keeps one colour of its own through the three kinds: its bar, its stretch of
// the line (halfway from the point before, through its point, halfway to the next), named
// in the legend like the bars, and its slice. The pie says on the chart what it leaves out.
TEST(StatChartWidgetTest, EveryGroupHasAColourOfItsOwnAndThePieSaysWhatItLeavesOut)
{
    qm::StatChart chart;
    const QStringList labels{u"雅风"_s, u"岚禾"_s, u"无"_s, u"童趣"_s};
    chart.setPoints({{labels[0], 4}, {labels[1], -2}, {labels[2], 6}, {labels[3], 0}});
    chart.setKind(qm::ChartKind::Line);
    chart.draw();
    const QList<QLineSeries*>& stretches = chart.stretches();
    ASSERT_EQ(stretches.size(), 4);
    EXPECT_EQ(stretches[0]->points(), (QList<QPointF>{{0, 4}, {0.5, 1}}));
    EXPECT_EQ(stretches[1]->points(), (QList<QPointF>{{0.5, 1}, {1, -2}, {1.5, 2}}));
    EXPECT_EQ(stretches[3]->points(), (QList<QPointF>{{2.5, 3}, {3, 0}}));
    EXPECT_EQ(chart.lineSeries()->count(), 0);
    QSet<QRgb> colours;
    for (int i = 0; i < stretches.size(); ++i) {
        EXPECT_EQ(stretches[i]->color(), qm::statChartColour(i));
        EXPECT_FALSE(stretches[i]->pointsVisible());
        colours.insert(stretches[i]->color().rgb());
    }
    EXPECT_EQ(colours.size(), 4);
    // the legend names each stretch in its colour
    QStringList named;
    for (QLineSeries* stretch : stretches) {
        const QList<QLegendMarker*> markers = chart.chart()->legend()->markers(stretch);
        ASSERT_EQ(markers.size(), 1);
        named << markers.first()->label();
        EXPECT_EQ(markers.first()->brush().color(), stretch->color()) << markers.first()->label().toStdString();
    }
    EXPECT_EQ(named, labels);
    EXPECT_TRUE(chart.chart()->legend()->isVisible());
    EXPECT_TRUE(chart.note().isEmpty());

    chart.setKind(qm::ChartKind::Bar);
    chart.draw();
    ASSERT_EQ(chart.barSeries()->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chart.barSeries()->barSets().at(i)->color(), qm::statChartColour(i));
    EXPECT_TRUE(chart.stretches().isEmpty());

    chart.setKind(qm::ChartKind::Pie);
    chart.draw();
    const QList<QPieSlice*> slices = chart.pieSeries()->slices();
    ASSERT_EQ(slices.size(), 2);
    EXPECT_EQ(slices[0]->color(), qm::statChartColour(0));
    EXPECT_EQ(slices[1]->color(), qm::statChartColour(2));
    EXPECT_EQ(chart.note(), u"另有 2 组为零或负数，未画入饼图，合计 -2"_s);
    EXPECT_FALSE(chart.chart()->legend()->isVisible());

    // one group as the whole pie: its edge is not drawn in white at 12 o'clock
    chart.setPoints({{u"雅风"_s, 5}, {u"岚禾"_s, -3}});
    chart.draw();
    ASSERT_EQ(chart.pieSeries()->count(), 1);
    EXPECT_EQ(chart.pieSeries()->slices().first()->borderColor(), chart.pieSeries()->slices().first()->color());
    EXPECT_EQ(chart.note(), u"另有 1 组为零或负数，未画入饼图，合计 -3"_s);
    // the note is the pie's alone
    chart.setKind(qm::ChartKind::Bar);
    chart.draw();
    EXPECT_TRUE(chart.note().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, StatisticsWindowTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
