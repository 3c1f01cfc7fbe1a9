#include "finance/ui/ProfitChart.h"

#include "finance/StatChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QShowEvent>
#include <QValueAxis>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qm {

ProfitChart::ProfitChart(QWidget* parent)
    : QChartView(parent), m_series(new QBarSeries), m_across(new QBarCategoryAxis), m_up(new QValueAxis)
{
    // the chart the view made for itself: one handed over by setChart would leave that
    // one to nobody
    QChart* c = chart();
    c->setBackgroundRoundness(0);
    c->setAnimationOptions(QChart::NoAnimation);
    c->setMargins(QMargins(4, 4, 4, 4));
    c->legend()->setVisible(false);
    setRenderHint(QPainter::Antialiasing);
    setInteractive(false);
    for (const QColor& colour : {QColor(0, 128, 64), QColor(Qt::yellow), QColor(Qt::magenta)}) {
        auto* set = new QBarSet(QString());
        set->setColor(colour);
        set->setLabelColor(Qt::black);
        m_sets << set;
    }
    m_series->append(m_sets);
    m_series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    m_series->setLabelsPrecision(15);
    c->addSeries(m_series);
    // the axes stay: making them again on each drawing costs QtCharts more than the bars
    c->addAxis(m_across, Qt::AlignBottom);
    c->addAxis(m_up, Qt::AlignLeft);
    m_series->attachAxis(m_across);
    m_series->attachAxis(m_up);
}

ProfitChart::~ProfitChart() = default;

void ProfitChart::setSeriesNames(const QStringList& names)
{
    for (int i = 0; i < m_sets.size() && i < names.size(); ++i)
        m_sets.at(i)->setObjectName(names.at(i));
}

QStringList ProfitChart::seriesNames() const
{
    QStringList out;
    for (const QBarSet* s : m_sets)
        out << s->objectName();
    return out;
}

void ProfitChart::setBars(const ProfitBars& bars)
{
    m_bars = bars;
    m_dirty = true;
    if (isVisible())
        draw();
}

void ProfitChart::showEvent(QShowEvent* event)
{
    QChartView::showEvent(event);
    if (m_dirty)
        draw();
}

void ProfitChart::draw()
{
    m_dirty = false;
    const QList<double>* values[] = {&m_bars.sales, &m_bars.cost, &m_bars.profit};
    double low = 0;
    double high = 0;
    for (int i = 0; i < m_sets.size(); ++i) {
        QBarSet* set = m_sets.at(i);
        set->remove(0, set->count());
        set->append(*values[i]);
        for (double v : *values[i]) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    m_series->setLabelsVisible(!isCrowdedChart(m_bars.labels.size()));
    // A category axis keeps each label once, but the days of a period over a year repeat
    // their "MM-dd": a repeated label is told apart by an invisible mark.
    QStringList labels;
    for (QString label : m_bars.labels) {
        while (labels.contains(label))
            label += QChar(0x200B);
        labels << label;
    }
    m_across->setCategories(labels);
    // room above and below for the values on the bars; returns hang below 0
    const double room = (high - low) * 0.1;
    m_up->setRange(low < 0 ? low - room : 0, high > low ? high + room : 1);
    m_up->applyNiceNumbers();
}

} // namespace qm
