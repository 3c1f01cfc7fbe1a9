#pragma once

#include "core/data/EngineDriver.h"

#include <QString>
#include <QStringList>

namespace qm {

// The engine's text that creates every table of the schema with its unique and plain
// indexes, one statement per entry, in order (tables first).
QStringList schemaDdl(Engine engine);

// A name as PostgreSQL stores it: ASCII letters lowered, everything else as written.
// The dialect lowers bracketed names the same way, so "[gdId]" finds the column "gdid".
QString pgIdentifier(const QString& name);

} // namespace qm
