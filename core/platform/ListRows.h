#pragma once

namespace qm {

class DataSet;

// A list window exports or prints only a list that is open and holds rows: on a closed or
// empty one the button does nothing.
bool listHasRows(const DataSet& data);

} // namespace qm
