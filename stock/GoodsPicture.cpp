/*
 * Copies a chosen picture into photo/ under a name no other file there uses. Files of the same
 * name are compared by their SHA-256 digest, so an identical file is reused instead of copied
 * again.
 */
#include "stock/GoodsPicture.h"

#include "core/base/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QByteArray digestOf(const QString& path)
{
    QFile f(path);
    // A file that cannot be read gives an empty digest, which never counts as identical.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result();
}

} // namespace

QString photoDir()
{
    return homePath(u"photo"_s);
}

QString photoPath(const QString& fileName)
{
    return homePath(u"photo/"_s + fileName);
}

std::optional<QString> copyIntoPhotoDir(const QString& chosenPath)
{
    const QFileInfo chosen(chosenPath);
    const QDir dir(photoDir());
    // Canonical paths make a file already in photo/ (reached through any path) keep its name
    // without a copy.
    if (chosen.absoluteDir().canonicalPath() == dir.canonicalPath() && chosen.exists())
        return chosen.fileName();
    if (!QDir().mkpath(dir.path()))
        return std::nullopt;

    const QString base = chosen.completeBaseName();
    const QString suffix = chosen.suffix().isEmpty() ? QString() : u'.' + chosen.suffix();
    const QByteArray digest = digestOf(chosenPath);
    for (int n = 1; n < 10000; ++n) {
        // Example: "shirt.jpg" tries shirt.jpg, then shirt(2).jpg, shirt(3).jpg; completeBaseName
        // keeps inner dots, so "a.b.jpg" becomes "a.b(2).jpg".
        const QString name = n == 1 ? chosen.fileName() : base + u'(' + QString::number(n) + u')' + suffix;
        const QString target = dir.filePath(name);
        if (QFileInfo::exists(target)) {
            if (!digest.isEmpty() && digestOf(target) == digest)
                return name;
            continue;
        }
        if (!QFile::copy(chosenPath, target))
            return std::nullopt;
        return name;
    }
    // When names up to (9999) are all taken by different files, there is no name to give.
    return std::nullopt;
}

} // namespace qm
