/*
 * Keeps the sort marker of each list grid column, and turns a title click into a sort of the open
 * data set plus a new marker on that column.
 */
#include "core/data/GridSort.h"

#include "core/data/DataSet.h"

#include <exception>

namespace qm {

void GridSortMarkers::setMarker(int column, SortMarker marker)
{
    // None removes the entry, so the hash holds only the markers that are shown.
    if (marker == SortMarker::None)
        m_markers.remove(column);
    else
        m_markers.insert(column, marker);
}

bool toggleTitleSort(DataSet& data, GridSortMarkers& markers, int column, const QString& field)
{
    if (field.isEmpty() || !data.isActive() || data.fieldIndex(field) < 0)
        return false;
    const Qt::SortOrder order = GridSortMarkers::nextOrder(markers.marker(column));
    try {
        data.sortBy(field, order);
    } catch (const std::exception&) {
        return false;
    }
    markers.setMarker(column, order == Qt::AscendingOrder ? SortMarker::Ascending : SortMarker::Descending);
    return true;
}

} // namespace qm
