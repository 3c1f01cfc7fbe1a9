#include "core/data/RestoreLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qm {

QString restoreCopyTemplate(const QString& databasePath)
{
    return QFileInfo(databasePath).absoluteFilePath() + u".restore-XXXXXX"_s;
}

// flock, not fcntl: SQLite's own locks on the copy (its check opens it) are fcntl locks,
// which flock neither sees nor disturbs.
bool holdRestoreCopy(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

void removeRestoreLeftovers(const QString& databasePath)
{
    const QFileInfo database(databasePath);
    const QDir folder = database.absoluteDir();
    const QStringList copies =
        folder.entryList({database.fileName() + u".restore-*"_s}, QDir::Files | QDir::Hidden);
    for (const QString& name : copies) {
        const QString path = folder.filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (holdRestoreCopy(fd))
            QFile::remove(path);
        ::close(fd);
    }
}

} // namespace qm
