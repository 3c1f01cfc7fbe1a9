#pragma once

#include "finance/StatChart.h"

#include <QChartView>
#include <QColor>
#include <QList>
#include <QString>

class QBarSeries;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QPieSeries;

namespace qm {

// How a statistics chart draws its measure (the radio buttons "柱形", "饼型", "线形").
enum class ChartKind { Bar, Pie, Line };

// The colour of the group at `index` in every kind of statistics chart: one of its own
// for each of the groups a chart colours (up to kCrowdedChartPoints).
QColor statChartColour(int index);

// One measure of a statistics window as a chart: the points are kept as data, and the
// kind chosen is drawn from them, so changing the kind never queries again. Axes, frame,
// zooming and panning are off. Each group has a colour of its own (statChartColour): the
// bar series gives it to its bar, with the value on the bar and the label in the legend;
// the line gives it to the group's stretch (from halfway to the point before, through the
// point, to halfway to the next), named in the legend too; the pie to its slice. The pie
// leaves out points not above 0 and says on the chart how many and their sum. A crowded
// chart (isCrowdedChart) is drawn in one colour without labels or legend, its bars as one
// line of outlines, its pie as its rim with the slices' edges as spokes, its line as one
// line. Drawing waits until the chart is shown: a window with thousands of groups builds
// only the chart in sight.
class StatChart : public QChartView {
    Q_OBJECT
public:
    explicit StatChart(QWidget* parent = nullptr);
    ~StatChart() override;

    void setTitle(const QString& title);
    QString title() const;
    // The objectNames of the bar, pie and line series.
    void setSeriesNames(const QString& bar, const QString& pie, const QString& line);

    void setPoints(const QList<ChartPoint>& points);
    void clearPoints() { setPoints({}); }
    const QList<ChartPoint>& points() const { return m_points; }

    void setKind(ChartKind kind);
    ChartKind kind() const { return m_kind; }

    // The series of each kind; only the active kind's holds points once drawn. The line
    // of a chart that is not crowded is drawn as one stretch per point instead of
    // lineSeries().
    QBarSeries* barSeries() const { return m_bar; }
    QPieSeries* pieSeries() const { return m_pie; }
    QLineSeries* lineSeries() const { return m_line; }
    const QList<QLineSeries*>& stretches() const { return m_stretches; }
    // The note on a pie that leaves groups out (pieLeftOutNote); empty when none is shown.
    QString note() const;
    // A crowded chart's bars (four corners each) or its pie's rim, and the edges of the
    // pie's slices (centre, edge).
    QLineSeries* outline() const { return m_outline; }
    QLineSeries* spokes() const { return m_spokes; }
    // Whether the points are drawn into the active series (false while it waits to be shown).
    bool isDrawn() const { return !m_dirty; }
    // Draws now, shown or not.
    void draw();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redrawIfShown();
    void keepRound();
    void placeNote();

    QList<ChartPoint> m_points;
    ChartKind m_kind = ChartKind::Bar;
    QBarSeries* m_bar;
    QPieSeries* m_pie;
    QLineSeries* m_line;
    QLineSeries* m_spokes;
    QLineSeries* m_outline;
    QList<QLineSeries*> m_stretches;
    QGraphicsSimpleTextItem* m_note;
    bool m_round = false;
    bool m_dirty = false;
};

} // namespace qm
