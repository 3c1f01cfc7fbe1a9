/*
 * Profit analysis window. It holds one detail dataset and four grouping datasets: day, goods type,
 * department and brand. Each grouping is tied to its own grid and ProfitChart. analyse runs the
 * detail statement and then each grouping statement over one SQL condition, gives every chart its
 * bars, and writes the day grouping's totals to the period edits or to the day labels. 统计 analyses
 * the picker period, a calendar click analyses one day, and both clear the charts first.
 */
#include "finance/ui/lirunDlg.h"

#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/ListGrid.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "finance/ui/ProfitChart.h"
#include "finance/ui/RankingTools.h"
#include "sales/ui/SaleQueryGrids.h"
#include "ui_TfrmLiRun.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>

using namespace Qt::StringLiterals;

TfrmLiRun* frmLiRun = nullptr;

namespace {

using qm::GridFooter;
using qm::footed;
using qm::gridColumn;
using qm::moneyColumn;

// Detail columns. The code column carries a fixed 合计 footer; quantity, amount, cost, profit and 抹零
// carry summed footers.
QList<qm::GridColumn> detailColumns()
{
    return {footed(gridColumn(u"服装编码"_s, 90, u"产品货号"_s), GridFooter::fixed(u"合计"_s)),
            gridColumn(u"条形码"_s, 100),
            gridColumn(u"服装名称"_s, 110, u"产品名称"_s),
            moneyColumn(u"定价"_s, 60),
            footed(gridColumn(u"数量"_s, 50), GridFooter::sum()),
            gridColumn(u"折扣"_s, 50),
            footed(moneyColumn(u"合计"_s, 70), GridFooter::sum(2)),
            footed(moneyColumn(u"成本"_s, 70), GridFooter::sum(2)),
            footed(moneyColumn(u"利润"_s, 70), GridFooter::sum(2)),
            footed(moneyColumn(u"抹零"_s, 60), GridFooter::sum(2)),
            gridColumn(u"商品类型"_s, 70),
            gridColumn(u"所属部门"_s, 70),
            gridColumn(u"品牌"_s, 70),
            gridColumn(u"计量单位"_s, 60),
            gridColumn(u"颜色"_s, 50),
            gridColumn(u"尺码"_s, 50),
            gridColumn(u"营业员"_s, 70, u"收银员"_s),
            gridColumn(u"推销员"_s, 70)};
}

// Grouping columns. The key field comes from profitGroupKey, followed by summed quantity, sales,
// cost and profit.
QList<qm::GridColumn> groupColumns(qm::ProfitGroup group)
{
    return {footed(gridColumn(qm::profitGroupKey(group), 100), GridFooter::fixed(u"合计"_s)),
            footed(gridColumn(u"销售数量"_s, 80), GridFooter::sum()),
            footed(moneyColumn(u"销售合计"_s, 100), GridFooter::sum(2)),
            footed(moneyColumn(u"销售成本"_s, 100), GridFooter::sum(2)),
            footed(moneyColumn(u"销售利润"_s, 100), GridFooter::sum(2))};
}

} // namespace

TfrmLiRun::TfrmLiRun(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    ADOQuery2 = new qm::DataSet(this);
    ADOQuery2->setObjectName(u"ADOQuery2"_s);
    ui->DBGridEh2->setColumns(detailColumns());
    ui->DBGridEh2->setDataSet(ADOQuery2);
    // A year of lines is read as scrolled, summed and sorted in the database. So is a busy
    // day's: reading its thousands of lines whole would make a calendar click cost several
    // times the day's sums. The tint reads the amount whether or not its column shows.
    qm::LargeResult large;
    large.memoryLimit = 500;
    ui->DBGridEh2->setLargeResult(large, {u"合计"_s});
    ui->DBGridEh2->setRowColour([](const qm::DataSet& data, int row) {
        const std::optional<double> amount = qm::rowNumber(data, row, u"合计"_s);
        // A row with a negative 合计 gets the return colour. A row with no readable amount stays
        // uncoloured.
        return amount && *amount < 0 ? qm::returnRowColour() : QColor();
    });

    // Grouping i takes query name i and series names 3i to 3i+2. For example, the second grouping
    // gets ADOQuery3 and BarSeries1 to BarSeries3. Both lists are sized for four groupings.
    const QStringList queryNames{u"ADOQuery1"_s, u"ADOQuery3"_s, u"ADOQuery4"_s, u"ADOQuery5"_s};
    const QStringList seriesNames{u"Series1"_s,     u"Series2"_s,     u"Series3"_s,     u"BarSeries1"_s,
                                  u"BarSeries2"_s,  u"BarSeries3"_s,  u"BarSeries4"_s,  u"BarSeries5"_s,
                                  u"BarSeries6"_s,  u"BarSeries7"_s,  u"BarSeries8"_s,  u"BarSeries9"_s};
    for (qm::ProfitGroup g : qm::kProfitGroups) {
        // i is read before the append, so it is the grouping's position in both kProfitGroups and
        // m_groups. analyse indexes both with the same i.
        const int i = int(m_groups.size());
        auto* query = new qm::DataSet(this);
        query->setObjectName(queryNames.at(i));
        qm::ListGrid* grid = groupGrid(g);
        grid->setColumns(groupColumns(g));
        grid->setDataSet(query);
        grid->setTitleSortEnabled(false);
        groupChart(g)->setSeriesNames(seriesNames.mid(i * 3, 3));
        m_groups << query;
    }

    // the groups are few beside the days of the chart: the chart takes most of the tab
    for (QSplitter* split : {ui->Splitter2, ui->Splitter3, ui->Splitter4, ui->Splitter5}) {
        split->setStretchFactor(0, 1);
        // Pane 1, the chart, receives twice the extra space given to pane 0, the grid.
        split->setStretchFactor(1, 2);
    }

    qm::wireListTools(this, ui->DBGridEh2, ui->Button1, ui->Button2, ui->BitBtn2);
    ui->BitBtn1->setDefault(true);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmLiRun::BitBtn1Click);
    connect(ui->Button3, &QPushButton::clicked, this, [this] { chooseGridColumns(*ui->DBGridEh2); });
    connect(ui->MonthCalendar1, &QCalendarWidget::clicked, this, [this] { MonthCalendar1Click(); });
}

TfrmLiRun::~TfrmLiRun() = default;

qm::ListGrid* TfrmLiRun::groupGrid(qm::ProfitGroup group) const
{
    switch (group) {
    case qm::ProfitGroup::Day:
        return ui->DBGridEh1;
    case qm::ProfitGroup::GoodsType:
        return ui->DBGridEh3;
    case qm::ProfitGroup::Department:
        return ui->DBGridEh4;
    case qm::ProfitGroup::Brand:
        return ui->DBGridEh5;
    }
    // Reached only for a value outside the four enumerators.
    return nullptr;
}

qm::ProfitChart* TfrmLiRun::groupChart(qm::ProfitGroup group) const
{
    switch (group) {
    case qm::ProfitGroup::Day:
        return ui->Chart1;
    case qm::ProfitGroup::GoodsType:
        return ui->Chart2;
    case qm::ProfitGroup::Department:
        return ui->Chart3;
    case qm::ProfitGroup::Brand:
        return ui->Chart4;
    }
    return nullptr;
}

void TfrmLiRun::preset(const QDate& from, const QDate& to)
{
    ui->DateTimePicker1->setDate(from);
    ui->DateTimePicker2->setDate(to);
    // The click runs BitBtn1Click through its connection, so the preset period is analysed before
    // the window is shown.
    ui->BitBtn1->click();
}

void TfrmLiRun::FormShow()
{
    // Only the day labels are cleared. The grids, charts and period totals from the last analysis
    // stay.
    for (QLabel* l : {ui->Label5, ui->Label6, ui->Label7, ui->Label8, ui->Label9})
        l->clear();
}

// 统计
void TfrmLiRun::BitBtn1Click()
{
    {
        // The blocker keeps the calendar's signals quiet while it moves to the period start.
        const QSignalBlocker quiet(ui->MonthCalendar1);
        ui->MonthCalendar1->setSelectedDate(ui->DateTimePicker1->date());
    }
    clearCharts();
    // true sends the day grouping's totals to the period edits.
    analyse(qm::profitPeriodCondition(ui->DateTimePicker1->date(), ui->DateTimePicker2->date()), true);
}

void TfrmLiRun::MonthCalendar1Click()
{
    const QDate day = ui->MonthCalendar1->selectedDate();
    ui->Label6->setText(qm::weekdayText(day));
    ui->Label5->setText(qm::profitDayText(day));
    clearCharts();
    // false sends the totals to the day labels, so the period edits keep showing the period.
    analyse(qm::profitDayCondition(day), false);
}

void TfrmLiRun::clearCharts()
{
    for (qm::ProfitGroup g : qm::kProfitGroups)
        groupChart(g)->clearBars();
}

void TfrmLiRun::analyse(const qm::SqlCondition& lines, bool period)
{
    // The first statement that fails ends the loop. Charts of groupings not yet reached stay
    // empty, because the caller cleared them.
    qm::guarded([&] {
        qm::Database& db = qm::db();
        const qm::SqlStatement detail = qm::profitDetailStatement(lines);
        ADOQuery2->close();
        ADOQuery2->open(detail);

        for (int i = 0; i < m_groups.size(); ++i) {
            // The same index serves kProfitGroups and m_groups, matching the order the constructor
            // built.
            const qm::ProfitGroup g = qm::kProfitGroups[i];
            const qm::SqlStatement s = qm::profitGroupStatement(db, g, lines);
            m_groups.at(i)->close();
            m_groups.at(i)->open(s);
            groupChart(g)->setBars(qm::profitBars(*m_groups.at(i), g));
            // The totals are read from the day grouping alone, and only once per analysis.
            if (g != qm::ProfitGroup::Day)
                continue;
            const qm::ProfitTotals totals = qm::profitTotals(*m_groups.at(i));
            if (period) {
                ui->Edit12->setText(totals.sales.format2());
                ui->Edit14->setText(totals.cost.format2());
                ui->Edit2->setText(totals.profit.format2());
            } else {
                ui->Label7->setText(totals.sales.format2());
                ui->Label8->setText(totals.cost.format2());
                ui->Label9->setText(totals.profit.format2());
            }
        }
    });
}
