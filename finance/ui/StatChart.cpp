#include "finance/ui/StatChart.h"

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointF>
#include <QShowEvent>
#include <QValueAxis>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

const QColor kOneColour(0x3b, 0x78, 0xc2);

QString valueText(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

StatChart::StatChart(QWidget* parent)
    : QChartView(parent), m_bar(new QBarSeries), m_pie(new QPieSeries), m_line(new QLineSeries)
{
    auto* c = new QChart;
    c->setBackgroundRoundness(0);
    c->setAnimationOptions(QChart::NoAnimation);
    c->setMargins(QMargins(4, 4, 4, 4));
    c->addSeries(m_bar);
    c->addSeries(m_pie);
    c->addSeries(m_line);
    c->legend()->setAlignment(Qt::AlignRight);
    setChart(c);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    setInteractive(false);
    m_bar->setLabelsVisible(true);
    m_bar->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    m_line->setPointsVisible(false);
    m_line->setColor(kOneColour);
    setKind(ChartKind::Bar);
}

StatChart::~StatChart() = default;

void StatChart::setTitle(const QString& title)
{
    chart()->setTitle(title);
}

QString StatChart::title() const
{
    return chart()->title();
}

void StatChart::setSeriesNames(const QString& bar, const QString& pie, const QString& line)
{
    m_bar->setObjectName(bar);
    m_pie->setObjectName(pie);
    m_line->setObjectName(line);
}

void StatChart::setPoints(const QList<ChartPoint>& points)
{
    m_points = points;
    m_dirty = true;
    redrawIfShown();
}

void StatChart::setKind(ChartKind kind)
{
    m_kind = kind;
    m_dirty = true;
    redrawIfShown();
}

void StatChart::showEvent(QShowEvent* event)
{
    QChartView::showEvent(event);
    if (m_dirty)
        draw();
}

void StatChart::redrawIfShown()
{
    if (isVisible())
        draw();
}

void StatChart::draw()
{
    m_dirty = false;
    QChart* c = chart();
    const bool crowded = isCrowdedChart(m_points.size());
    m_bar->clear();
    m_pie->clear();
    m_line->clear();
    for (QAbstractAxis* axis : c->axes())
        c->removeAxis(axis);
    m_bar->setVisible(m_kind == ChartKind::Bar);
    m_pie->setVisible(m_kind == ChartKind::Pie);
    m_line->setVisible(m_kind == ChartKind::Line);

    switch (m_kind) {
    case ChartKind::Bar:
        if (crowded) {
            auto* set = new QBarSet(title());
            set->setColor(kOneColour);
            QList<qreal> values;
            values.reserve(m_points.size());
            for (const ChartPoint& p : m_points)
                values << p.value;
            set->append(values);
            m_bar->setLabelsVisible(false);
            m_bar->append(set);
        } else {
            // one set per group: its own colour, its label in the legend, its value on the bar
            QList<QBarSet*> sets;
            for (const ChartPoint& p : m_points) {
                auto* set = new QBarSet(p.label);
                set->append(p.value);
                sets << set;
            }
            m_bar->setLabelsVisible(true);
            m_bar->append(sets);
        }
        break;
    case ChartKind::Pie: {
        const QList<ChartPoint> slices = piePoints(m_points);
        QList<QPieSlice*> made;
        made.reserve(slices.size());
        for (const ChartPoint& p : slices) {
            auto* s = new QPieSlice(crowded ? p.label : p.label + u' ' + valueText(p.value), p.value);
            if (crowded) {
                s->setColor(kOneColour);
                s->setBorderColor(Qt::white);
            }
            s->setLabelVisible(!crowded);
            made << s;
        }
        m_pie->append(made);
        break;
    }
    case ChartKind::Line: {
        QList<QPointF> xy;
        xy.reserve(m_points.size());
        for (int i = 0; i < m_points.size(); ++i)
            xy << QPointF(i, m_points.at(i).value);
        m_line->replace(xy);
        break;
    }
    }
    if (m_kind != ChartKind::Pie && !m_points.isEmpty()) {
        // hidden axes of the drawn series alone: bars stand on 0 and returns hang below it
        double low = 0;
        double high = 0;
        for (const ChartPoint& p : m_points) {
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
        const double room = (high - low) * 0.08;
        auto* across = m_kind == ChartKind::Bar ? static_cast<QAbstractAxis*>(new QBarCategoryAxis)
                                                : static_cast<QAbstractAxis*>(new QValueAxis);
        if (auto* x = qobject_cast<QValueAxis*>(across))
            x->setRange(0, std::max<qsizetype>(1, m_points.size() - 1));
        auto* up = new QValueAxis;
        up->setRange(low < 0 ? low - room : 0, high + room);
        QAbstractSeries* drawn = m_kind == ChartKind::Bar ? static_cast<QAbstractSeries*>(m_bar)
                                                          : static_cast<QAbstractSeries*>(m_line);
        for (QAbstractAxis* axis : {across, static_cast<QAbstractAxis*>(up)}) {
            axis->setVisible(false);
            c->addAxis(axis, axis == up ? Qt::AlignLeft : Qt::AlignBottom);
            drawn->attachAxis(axis);
        }
    }
    // the bars' labels stand in the legend
    c->legend()->setVisible(m_kind == ChartKind::Bar && !crowded && !m_points.isEmpty());
}

} // namespace qm
