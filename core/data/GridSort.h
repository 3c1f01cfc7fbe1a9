#pragma once

#include <QHash>
#include <QString>
#include <Qt>

namespace qm {

class DataSet;

enum class SortMarker { None, Ascending, Descending };

// The sort marker each column of a list grid shows. A marker stays on its column when
// another column is sorted: the markers record what was clicked, not how the rows lie.
class GridSortMarkers {
public:
    SortMarker marker(int column) const { return m_markers.value(column, SortMarker::None); }
    void setMarker(int column, SortMarker marker);
    void clear() { m_markers.clear(); }

    // The order a title click asks for: descending when the column shows the ascending
    // marker, ascending otherwise (no marker, or the descending one).
    static Qt::SortOrder nextOrder(SortMarker current)
    {
        return current == SortMarker::Ascending ? Qt::DescendingOrder : Qt::AscendingOrder;
    }

private:
    QHash<int, SortMarker> m_markers;
};

// The title click of a list grid: sorts the open data set by the column's field in the
// order nextOrder gives, without querying again, and gives the column the matching
// marker. Any failure (no field, a field the result lacks, a closed data set, a row that
// cannot be posted) is swallowed: rows and markers stay as they were and false comes back.
bool toggleTitleSort(DataSet& data, GridSortMarkers& markers, int column, const QString& field);

} // namespace qm
