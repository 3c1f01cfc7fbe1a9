#pragma once

#include <QVariant>

namespace qm {

// Whether a value read from either engine is a number. A yes/no value counts as one: SQLite
// hands it over as 0/1 and PostgreSQL as a boolean, and a grid or a search must treat the
// two alike.
bool isNumberValue(const QVariant& v);

} // namespace qm
