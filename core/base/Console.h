#pragma once

#include <QTextStream>

namespace qm {

// The standard output and error of the command-line tools, as text streams.
QTextStream& stdOut();
QTextStream& stdErr();

} // namespace qm
