/*
 * One text stream per standard stream, made on first use and shared.
 */
#include "core/base/Console.h"

#include <cstdio>

namespace qm {

QTextStream& stdOut()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& stdErr()
{
    static QTextStream s(stderr);
    return s;
}

} // namespace qm
