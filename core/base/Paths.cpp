/*
 * Resolves the data and program folders and joins relative paths onto them with '/'.
 */
#include "core/base/Paths.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace qm {

QString homeDir()
{
    QString dir = qEnvironmentVariable("QUILLMART_HOME");
    if (dir.isEmpty())
        return QCoreApplication::applicationDirPath();
    // Trailing slashes are trimmed so that joins don't double them, but a lone '/' is kept.
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    return dir;
}

QString homePath(const QString& relative)
{
    return homeDir() + u'/' + relative;
}

QString programDir()
{
    return QCoreApplication::applicationDirPath();
}

QString programPath(const QString& relative)
{
    return programDir() + u'/' + relative;
}

} // namespace qm
