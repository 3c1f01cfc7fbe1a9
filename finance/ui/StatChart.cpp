#include "finance/ui/StatChart.h"

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPen>
#include <QPointF>
#include <QShowEvent>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

const QColor kOneColour(0x3b, 0x78, 0xc2);

QString valueText(double v)
{
    return QString::number(v, 'g', 15);
}

// One stretch of a line per point: from halfway to the point before, through the point,
// to halfway to the next; a lone point gets a level stretch across its place.
QList<QPointF> stretchOf(const QList<ChartPoint>& points, int i)
{
    const QPointF at(i, points.at(i).value);
    if (points.size() == 1)
        return {QPointF(i - 0.4, at.y()), QPointF(i + 0.4, at.y())};
    QList<QPointF> out;
    if (i > 0)
        out << (QPointF(i - 1, points.at(i - 1).value) + at) / 2;
    out << at;
    if (i + 1 < points.size())
        out << (at + QPointF(i + 1, points.at(i + 1).value)) / 2;
    return out;
}

} // namespace

QColor statChartColour(int index)
{
    // hues a golden angle apart: neighbours differ most, and no two of the first 360 match
    return QColor::fromHsv((index * 137) % 360, 190, 210);
}

StatChart::StatChart(QWidget* parent)
    : QChartView(parent),
      m_bar(new QBarSeries),
      m_pie(new QPieSeries),
      m_line(new QLineSeries),
      m_spokes(new QLineSeries),
      m_outline(new QLineSeries),
      m_note(nullptr)
{
    // the chart the view made for itself: one handed over by setChart would leave that
    // one to nobody
    QChart* c = chart();
    c->setBackgroundRoundness(0);
    c->setAnimationOptions(QChart::NoAnimation);
    c->setMargins(QMargins(4, 4, 4, 4));
    c->addSeries(m_bar);
    c->addSeries(m_pie);
    c->addSeries(m_line);
    c->addSeries(m_spokes);
    c->addSeries(m_outline);
    c->legend()->setAlignment(Qt::AlignRight);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    setInteractive(false);
    m_bar->setLabelsVisible(true);
    m_bar->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    m_line->setPointsVisible(false);
    m_line->setColor(kOneColour);
    m_spokes->setColor(kOneColour);
    m_outline->setColor(kOneColour);
    for (QLegendMarker* marker :
         c->legend()->markers(m_spokes) + c->legend()->markers(m_outline))
        marker->setVisible(false);
    m_note = new QGraphicsSimpleTextItem(c);
    m_note->setVisible(false);
    connect(c, &QChart::plotAreaChanged, this, &StatChart::keepRound);
    connect(c, &QChart::plotAreaChanged, this, &StatChart::placeNote);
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
    m_spokes->clear();
    m_outline->clear();
    for (QLineSeries* s : std::as_const(m_stretches)) {
        c->removeSeries(s);
        delete s;
    }
    m_stretches.clear();
    m_note->setVisible(false);
    // removeAxis hands the axis back to us: without the delete each drawing leaks its axes
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    for (QAbstractSeries* s : c->series())
        s->setVisible(false);

    // What QtCharts draws item by item (bars, slices) takes seconds for thousands of groups
    // (a pie of 6,000 slices, half a minute): a crowded chart is drawn as lines instead.
    QList<QAbstractSeries*> drawn;
    switch (m_kind) {
    case ChartKind::Bar:
        if (crowded) {
            // the bars' outlines in one line: filling them takes seconds
            QList<QPointF> outline;
            outline.reserve(m_points.size() * 4);
            for (int i = 0; i < m_points.size(); ++i) {
                const double v = m_points.at(i).value;
                outline << QPointF(i - 0.4, 0) << QPointF(i - 0.4, v) << QPointF(i + 0.4, v) << QPointF(i + 0.4, 0);
            }
            m_outline->replace(outline);
            drawn << m_outline;
        } else {
            // one set per group: its own colour, its label in the legend, its value on the bar
            QList<QBarSet*> sets;
            for (int i = 0; i < m_points.size(); ++i) {
                auto* set = new QBarSet(m_points.at(i).label);
                set->append(m_points.at(i).value);
                set->setColor(statChartColour(i));
                sets << set;
            }
            m_bar->append(sets);
            drawn << m_bar;
        }
        break;
    case ChartKind::Pie: {
        const QList<ChartPoint> slices = piePoints(m_points);
        if (crowded) {
            // the pie's rim with a spoke at every slice's edge: filling thousands of slices,
            // or even one disc, takes QtCharts seconds
            double total = 0;
            for (const ChartPoint& p : slices)
                total += p.value;
            QList<QPointF> rim;
            if (!slices.isEmpty())
                for (int i = 0; i <= 360; ++i)
                    rim << QPointF(std::sin(M_PI * i / 180.0), std::cos(M_PI * i / 180.0));
            m_outline->replace(rim);
            QList<QPointF> spokes;
            // a pie of one slice has no edge between slices: a spoke would read as a slice of nothing
            if (slices.size() > 1) {
                spokes.reserve(slices.size() * 2);
                double angle = 0;
                for (const ChartPoint& p : slices) {
                    spokes << QPointF(0, 0) << QPointF(std::sin(angle), std::cos(angle));
                    angle += 2 * M_PI * p.value / total;
                }
            }
            m_spokes->replace(spokes);
            drawn << m_outline << m_spokes;
        } else {
            QList<QPieSlice*> made;
            for (int i = 0; i < m_points.size(); ++i) {
                const ChartPoint& p = m_points.at(i);
                if (p.value <= 0)
                    continue;
                auto* s = new QPieSlice(p.label + u' ' + valueText(p.value), p.value);
                s->setLabelVisible(true);
                s->setColor(statChartColour(i));
                // the white edge of a slice that is the whole pie would stand at 12 o'clock
                // like a slice of nothing
                if (slices.size() == 1)
                    s->setBorderColor(s->color());
                made << s;
            }
            m_pie->append(made);
            drawn << m_pie;
        }
        const QString note = pieLeftOutNote(m_points);
        m_note->setText(note);
        m_note->setVisible(!note.isEmpty());
        break;
    }
    case ChartKind::Line: {
        if (crowded) {
            QList<QPointF> xy;
            xy.reserve(m_points.size());
            for (int i = 0; i < m_points.size(); ++i)
                xy << QPointF(i, m_points.at(i).value);
            m_line->replace(xy);
            drawn << m_line;
            break;
        }
        for (int i = 0; i < m_points.size(); ++i) {
            auto* stretch = new QLineSeries;
            stretch->setName(m_points.at(i).label);
            stretch->setPen(QPen(statChartColour(i), 2));
            stretch->setPointsVisible(false);
            stretch->replace(stretchOf(m_points, i));
            c->addSeries(stretch);
            m_stretches << stretch;
            drawn << stretch;
        }
        break;
    }
    }
    for (QAbstractSeries* s : drawn)
        s->setVisible(true);
    m_round = m_kind == ChartKind::Pie && crowded;
    if (!drawn.contains(m_pie) && !m_points.isEmpty()) {
        // hidden axes of the drawn series alone: bars stand on 0 and returns hang below it
        double low = 0;
        double high = 0;
        for (const ChartPoint& p : m_points) {
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
        const double room = (high - low) * 0.08;
        QAbstractAxis* across = drawn.contains(m_bar) ? static_cast<QAbstractAxis*>(new QBarCategoryAxis)
                                                      : static_cast<QAbstractAxis*>(new QValueAxis);
        if (auto* x = qobject_cast<QValueAxis*>(across))
            x->setRange(-0.5, std::max<qsizetype>(1, m_points.size()) - 0.5);
        auto* up = new QValueAxis;
        up->setRange(low < 0 ? low - room : 0, high + room);
        for (QAbstractAxis* axis : {across, static_cast<QAbstractAxis*>(up)}) {
            axis->setVisible(false);
            c->addAxis(axis, axis == up ? Qt::AlignLeft : Qt::AlignBottom);
            for (QAbstractSeries* s : drawn)
                s->attachAxis(axis);
        }
        keepRound();
    }
    m_bar->setLabelsVisible(true);
    // the groups' labels stand in the legend, in their bars' and stretches' colours
    const bool named = drawn.contains(m_bar) || !m_stretches.isEmpty();
    c->legend()->setVisible(named && !m_points.isEmpty());
    for (QLegendMarker* marker : c->legend()->markers())
        marker->setVisible(marker->series() == m_bar
                           || m_stretches.contains(qobject_cast<QLineSeries*>(marker->series())));
    placeNote();
}

QString StatChart::note() const
{
    return m_note->isVisible() ? m_note->text() : QString();
}

// The note stands under the pie, at the left, where no slice label goes.
void StatChart::placeNote()
{
    const QRectF plot = chart()->plotArea();
    m_note->setPos(plot.left(), plot.bottom() - m_note->boundingRect().height());
}

// A disc stays round whatever the chart's shape: the axes follow the plot area.
void StatChart::keepRound()
{
    if (!m_round)
        return;
    const QRectF plot = chart()->plotArea();
    const double wide = plot.height() > 0 ? plot.width() / plot.height() : 1.0;
    const QList<QAbstractAxis*> x = chart()->axes(Qt::Horizontal);
    const QList<QAbstractAxis*> y = chart()->axes(Qt::Vertical);
    if (x.isEmpty() || y.isEmpty())
        return;
    x.first()->setRange(-1.05 * wide, 1.05 * wide);
    y.first()->setRange(-1.05, 1.05);
}

} // namespace qm
