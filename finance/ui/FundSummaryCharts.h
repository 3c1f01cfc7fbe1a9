#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QChartView;
class QWidget;

namespace qm {

// One bar of a fund summary chart: its label and value.
using FundBar = QPair<QString, double>;

// A chart of the fund summary, titled, inside the host widget (which it fills).
QChartView* addFundSummaryChart(QWidget* host, const QString& title);
// Clears the chart and draws one bar per figure, in order, each in its own colour
// (the chart's automatic colours), labelled below the plot by the legend.
void setFundSummaryBars(QChartView* chart, const QList<FundBar>& bars);
// The bars as the chart holds them, in order.
QList<FundBar> fundSummaryBars(const QChartView* chart);

} // namespace qm
