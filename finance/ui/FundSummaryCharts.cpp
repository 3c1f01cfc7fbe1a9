/*
 * Builds and refills the bar charts of the fund summary. addFundSummaryChart puts a titled chart
 * view into a new layout on the host. setFundSummaryBars replaces the chart's contents with one
 * bar series holding a one-value set per figure, under a single category named by the chart title.
 * fundSummaryBars reads the labels and values back from that series.
 */
#include "finance/ui/FundSummaryCharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QBarSeries* seriesOf(const QChartView* view)
{
    const QList<QAbstractSeries*> all = view->chart()->series();
    // Only the first series is read; the result is null when the chart has none or it is not a bar
    // series.
    return all.isEmpty() ? nullptr : qobject_cast<QBarSeries*>(all.first());
}

} // namespace

QChartView* addFundSummaryChart(QWidget* host, const QString& title)
{
    auto* chart = new QChart();
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* view = new QChartView(chart, host);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(160);
    // The host must have no layout yet, because a widget takes only one.
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return view;
}

void setFundSummaryBars(QChartView* view, const QList<FundBar>& bars)
{
    QChart* chart = view->chart();
    chart->removeAllSeries();
    // removeAxis hands the axis back to us (removeAllSeries deletes the series)
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    // One set per figure under a single category: each bar gets a colour of its own and
    // its label in the legend.
    auto* series = new QBarSeries();
    // Starting both ends at 0 keeps zero on the axis. For example, bars of 50 and 120 give 0 to
    // 120, and -30 and 80 give -30 to 80.
    double low = 0;
    double high = 0;
    for (const FundBar& bar : bars) {
        auto* set = new QBarSet(bar.first);
        *set << bar.second;
        series->append(set);
        low = std::min(low, bar.second);
        high = std::max(high, bar.second);
    }
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis();
    categories->append(chart->title());
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* values = new QValueAxis();
    // When every bar is 0, or there are none, high is not above low, so the range is 0 to 1
    // instead of empty.
    values->setRange(low, high > low ? high : low + 1);
    values->applyNiceNumbers();
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
}

QList<FundBar> fundSummaryBars(const QChartView* view)
{
    QList<FundBar> out;
    if (QBarSeries* series = seriesOf(view)) {
        for (const QBarSet* set : series->barSets())
            out << FundBar{set->label(), set->count() > 0 ? set->at(0) : 0.0};
    }
    return out;
}

} // namespace qm
