#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qm {

class DataSet;

// One point of a statistics chart: a group of the list and one of its measures.
struct ChartPoint {
    QString label;
    double value = 0;
    bool operator==(const ChartPoint&) const = default;
};

// The points of each measure over the rows of an open data set, from row `from` to the
// last, in row order: the label is the key as text, "无" for a key without a value (null
// or empty text, as goods without the attribute are stored); a null measure
// is charted as 0 (an empty sum, not a fault). One list per measure, in the order given.
QList<QList<ChartPoint>> chartSeries(const DataSet& data, const QString& keyField, const QStringList& measures,
                                     int from = 0);

// A pie cannot show a share below nothing: its slices are the points above 0.
QList<ChartPoint> piePoints(const QList<ChartPoint>& points);
// What a pie leaves out, for the note on it: how many groups stand at 0 or below and
// their sum, so that a pie of one group is not read as the whole. Empty when it leaves
// nothing out.
QString pieLeftOutNote(const QList<ChartPoint>& points);

// Above this many points a chart draws in one colour without point labels: thousands of
// groups would otherwise freeze the window and print labels over one another.
inline constexpr int kCrowdedChartPoints = 40;
inline bool isCrowdedChart(qsizetype points) { return points > kCrowdedChartPoints; }

} // namespace qm
