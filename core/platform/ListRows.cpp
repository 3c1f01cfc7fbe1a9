/*
 * True only for a data set that is open and holds at least one row.
 */
#include "core/platform/ListRows.h"

#include "core/data/DataSet.h"

namespace qm {

bool listHasRows(const DataSet& data)
{
    return data.isActive() && !data.isEmpty();
}

} // namespace qm
