#include "finance/StatChart.h"

#include "core/base/Format.h"
#include "core/data/DataSet.h"

#include <QVariant>

#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {

QList<QList<ChartPoint>> chartSeries(const DataSet& data, const QString& keyField, const QStringList& measures,
                                     int from)
{
    QList<QList<ChartPoint>> out(measures.size());
    if (!data.isActive())
        return out;
    const int key = data.fieldIndex(keyField);
    QList<int> columns;
    for (const QString& m : measures)
        columns << data.fieldIndex(m);
    const int rows = data.recordCount();
    for (QList<ChartPoint>& s : out)
        s.reserve(qMax(0, rows - from));
    for (int r = qMax(0, from); r < rows; ++r) {
        const QVariant k = key >= 0 ? data.value(r, key) : QVariant();
        // goods without the attribute hold empty text (older rows may hold null)
        const QString text = k.isNull() ? QString() : k.toString();
        const QString label = text.isEmpty() ? u"无"_s : text;
        for (int m = 0; m < columns.size(); ++m) {
            const QVariant v = columns.at(m) >= 0 ? data.value(r, columns.at(m)) : QVariant();
            // to the money scale: a sum read from SQLite carries binary noise
            out[m].append({label, v.isNull() ? 0.0 : std::round(v.toDouble() * 10000) / 10000});
        }
    }
    return out;
}

QList<ChartPoint> piePoints(const QList<ChartPoint>& points)
{
    QList<ChartPoint> out;
    for (const ChartPoint& p : points)
        if (p.value > 0)
            out.append(p);
    return out;
}

QString pieLeftOutNote(const QList<ChartPoint>& points)
{
    int groups = 0;
    double sum = 0;
    for (const ChartPoint& p : points) {
        if (p.value > 0)
            continue;
        ++groups;
        sum += p.value;
    }
    if (groups == 0)
        return {};
    // the points are on the money scale already; the sum of them is brought back to it
    sum = std::round(sum * 10000) / 10000;
    return u"另有 %1 组为零或负数，未画入饼图，合计 %2"_s.arg(groups).arg(shortestText(sum == 0 ? 0.0 : sum));
}

} // namespace qm
