#pragma once

#include "finance/ProfitAnalysis.h"

#include <QChartView>
#include <QStringList>

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QValueAxis;

namespace qm {

// A chart of the profit analysis: the groups of a grouping side by side, each with three
// bars (销售合计 dark green, 销售成本 yellow, 销售利润 fuchsia), each bar marked with its value;
// no legend, no title. The bars are kept as data and drawn when the chart is shown, so
// refilling hidden tabs costs nothing; a crowded chart (a year of days) leaves its values
// off the bars, which would print over one another.
class ProfitChart : public QChartView {
    Q_OBJECT
public:
    explicit ProfitChart(QWidget* parent = nullptr);
    ~ProfitChart() override;

    // The objectNames of the three series, in order (Series1 ... / BarSeries1 ...).
    void setSeriesNames(const QStringList& names);
    QStringList seriesNames() const;

    void setBars(const ProfitBars& bars);
    void clearBars() { setBars({}); }
    const ProfitBars& bars() const { return m_bars; }
    bool isDrawn() const { return !m_dirty; }
    void draw();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProfitBars m_bars;
    QBarSeries* m_series;
    QList<QBarSet*> m_sets;
    QBarCategoryAxis* m_across;
    QValueAxis* m_up;
    bool m_dirty = false;
};

} // namespace qm
