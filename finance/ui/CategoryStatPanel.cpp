/*
 * Runs the grouped category statistics for one source, on behalf of the window that owns the
 * controls. The constructor fills the tabs with the source's captions, gives the grid its columns
 * and the query, and names and titles each chart. A tab change or runActiveTab turns the active
 * caption into its grouping column and opens the grouped statement. It then charts every group
 * from the same query the grid shows. The kind buttons only change how points that are already
 * read are drawn. reset clears everything, and can move to the first tab without starting a run.
 */
#include "finance/ui/CategoryStatPanel.h"

#include "core/base/Clock.h"
#include "core/base/Money.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/ListGrid.h"
#include "finance/ui/RankingTools.h"

#include <QDateEdit>
#include <QRadioButton>
#include <QTabBar>

#include <iterator>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

// Sums of money columns shown to the cent's hundredth, without the engines' binary noise.
QString moneyText(const QVariant& v)
{
    // A null sum stays blank rather than showing 0.
    return v.isNull() ? QString() : Money::fromVariant(v).toString();
}

} // namespace

CategoryStatPanel::CategoryStatPanel(StatSource source, const Controls& controls, QObject* parent)
    : QObject(parent), m_source(source), m_c(controls)
{
    for (const StatTab& t : statTabs(source))
        m_c.tabs->addTab(t.caption);
    m_c.tabs->setDrawBase(false);
    m_c.grid->setColumns(gridColumns(source));
    m_c.grid->setDataSet(m_c.query);
    // one row per group: as many as the catalogue has codes, read in one statement
    LargeResult grouped;
    grouped.memoryLimit = 200000;
    m_c.grid->setLargeResult(grouped);
    // The grid's own title sort is off; onTitleClicked sorts instead, so the charts follow the new
    // order.
    m_c.grid->setTitleSortEnabled(false);
    connect(m_c.grid, &ListGrid::titleClicked, this, &CategoryStatPanel::onTitleClicked);

    // the bar, pie and line series of each chart, by its place
    static const QStringList kSeries[] = {
        {u"PieSeries1"_s, u"Series2"_s, u"Series3"_s},
        {u"Series1"_s, u"Series4"_s, u"Series5"_s},
        {u"BarSeries1"_s, u"PieSeries2"_s, u"LineSeries1"_s},
        {u"BarSeries2"_s, u"PieSeries3"_s, u"LineSeries2"_s},
    };
    const QList<StatMeasure>& measures = statMeasures(source);
    for (int i = 0; i < m_c.charts.size(); ++i) {
        StatChart* chart = m_c.charts.at(i);
        // Only four charts have series names in the table. A chart with no measure at its place
        // keeps its own title.
        if (i < int(std::size(kSeries)))
            chart->setSeriesNames(kSeries[i].at(0), kSeries[i].at(1), kSeries[i].at(2));
        if (i < measures.size())
            chart->setTitle(measures.at(i).chartTitle);
    }

    // reset sets the first tab with m_resetting raised, so showing the window does not run a
    // statement.
    connect(m_c.tabs, &QTabBar::currentChanged, this, [this] {
        if (!m_resetting)
            runActiveTab();
    });
    for (QRadioButton* b : {m_c.bar, m_c.pie, m_c.line})
        connect(b, &QRadioButton::clicked, this, &CategoryStatPanel::showShape);
}

QList<GridColumn> CategoryStatPanel::gridColumns(StatSource source)
{
    const bool sales = source == StatSource::Sales;
    GridColumn key = gridColumn(u"操作"_s, 200);
    // Sales show the fixed text 合计 under the key column; other sources count the groups there.
    key.footer = sales ? GridFooter::fixed(u"合计"_s) : GridFooter::count();
    QList<GridColumn> out{key};
    for (const QString& field : statGridFields(source)) {
        GridColumn c = gridColumn(field, sales ? 80 : 120);
        c.footer = GridFooter::sum();
        // Quantity fields show the raw value. Every other measure, such as an amount field, goes
        // through moneyText.
        if (!field.endsWith(u"数量"))
            c.format = moneyText;
        out << c;
    }
    return out;
}

void CategoryStatPanel::opendata(const QString& field, const QString& title)
{
    // A source with no forward button, such as the stock, always counts everything. Otherwise 全部
    // wins, then the forward button, and returns only when neither is checked.
    const StatChoice choice = !m_c.forward || m_c.all->isChecked() ? StatChoice::All
                              : m_c.forward->isChecked()            ? StatChoice::Forward
                                                                    : StatChoice::Returns;
    // The charts are emptied before the open, so a failing statement leaves them empty rather than
    // stale.
    clearCharts();
    const bool ok = openList(m_c.query, [&] {
        // A source without date boxes passes null dates.
        return categoryStatement(m_source, field, choice, m_c.from ? m_c.from->date() : QDate(),
                                 m_c.to ? m_c.to->date() : QDate());
    });
    if (!ok)
        return;
    fillCharts(0);
    // The column set is rebuilt with the key column titled by the tab caption.
    m_c.grid->columns()->reset([&] {
        QList<GridColumn> cols = gridColumns(m_source);
        cols[0].title = title;
        return cols;
    }());
}

void CategoryStatPanel::showShape()
{
    // Pie is checked first, then line. Bar is used when neither is checked.
    const ChartKind kind = m_c.pie->isChecked() ? ChartKind::Pie
                           : m_c.line->isChecked() ? ChartKind::Line
                                                   : ChartKind::Bar;
    for (StatChart* chart : m_c.charts)
        chart->setKind(kind);
}

void CategoryStatPanel::runActiveTab()
{
    const QString caption = m_c.tabs->tabText(m_c.tabs->currentIndex());
    opendata(statGroupField(m_source, caption), caption);
    showShape();
}

void CategoryStatPanel::reset(bool firstTab)
{
    m_c.query->close();
    clearCharts();
    const QDate today = Clock::today();
    if (m_c.from)
        m_c.from->setDate(today);
    if (m_c.to)
        m_c.to->setDate(today);
    if (firstTab) {
        m_resetting = true;
        m_c.tabs->setCurrentIndex(0);
        m_resetting = false;
    }
}

void CategoryStatPanel::onTitleClicked(int column)
{
    // With no open list there is nothing to sort or chart.
    if (!m_c.query->isActive())
        return;
    m_c.grid->toggleTitleSort(column);
    // the first row of the new order is current, so every group is charted again
    m_c.query->first();
    // The charts start at the current row, which is the first after first(). A negative recNo
    // means there is no current row, so they fall back to row 0.
    fillCharts(m_c.query->recNo() < 0 ? 0 : m_c.query->recNo());
}

void CategoryStatPanel::fillCharts(int fromRow)
{
    QStringList fields;
    for (const StatMeasure& m : statMeasures(m_source))
        fields << m.field;
    // The key column 操作 gives each point its label, one series per measure in statMeasures order.
    const QList<QList<ChartPoint>> series = chartSeries(*m_c.query, u"操作"_s, fields, fromRow);
    // Stops at the shorter of the charts and the series, so a chart beyond the measures is left as
    // it is.
    for (int i = 0; i < m_c.charts.size() && i < series.size(); ++i)
        m_c.charts.at(i)->setPoints(series.at(i));
}

void CategoryStatPanel::clearCharts()
{
    for (StatChart* chart : m_c.charts)
        chart->clearPoints();
}

} // namespace qm
