#pragma once

#include <QByteArray>
#include <QString>

namespace qm {

enum class FileAccess {
    Keep,       // a new file gets the usual mode, an existing one keeps its own
    OwnerOnly,  // readable and writable by its owner alone (it holds a password)
};

// Writes a whole file or nothing: the bytes go to a temporary file beside the target,
// every write, the flush and the sync to disk are checked, and only then does the
// temporary file replace the target. On a full disk (or any other failure) the old file
// stays as it was, the temporary file is removed, and *error says what went wrong in
// words that can be shown. The folder must exist.
bool saveFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                   FileAccess access = FileAccess::Keep);

} // namespace qm
