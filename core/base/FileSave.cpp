#include "core/base/FileSave.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qm {

bool saveFileWhole(const QString& path, const QByteArray& bytes, QString* error, FileAccess access)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = u"无法写入文件【%1】：%2"_s.arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const auto cancel = [&](const QString& why) {
        file.cancelWriting();
        return fail(why);
    };
    // Before any byte is written, so the password never sits in a readable file.
    if (access == FileAccess::OwnerOnly
        && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return cancel(file.errorString());

    // QSaveFile buffers its writes and renames the temporary file even when the buffer
    // could not be flushed (a full disk), so each step is checked here before commit().
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return cancel(file.errorString());
        done += n;
    }
    if (!file.flush())
        return cancel(file.errorString());
    // A file system that allocates late reports a full disk only here.
    if (::fsync(file.handle()) != 0)
        return cancel(QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace qm
