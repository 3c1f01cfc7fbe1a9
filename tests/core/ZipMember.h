#pragma once

// A member of a zip file (a workbook's part), read through the unzip program.

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace qm::test {

inline QString zipMember(const QString& zip, const QString& member)
{
    QProcess unzip;
    unzip.start(QStandardPaths::findExecutable(QStringLiteral("unzip")), {QStringLiteral("-p"), zip, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return QString();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

} // namespace qm::test
