#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace qm::test {

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file as UTF-8 text; empty when it cannot be read.
inline QString readText(const QString& path)
{
    return QString::fromUtf8(readFile(path));
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// The golden folder `relative` ("tests/<area>/golden/<name>", from the clone's root). It
// lives beside `sourceFile`; the build folder sits inside the clone, so walking up from
// the test program finds it too when __FILE__ is relative.
inline QString goldenFolder(const QString& relative, const char* sourceFile)
{
    const QFileInfo source(QString::fromUtf8(sourceFile));
    if (source.isAbsolute()) {
        const QString here = source.absolutePath() + relative.mid(relative.indexOf(QStringLiteral("/golden/")));
        if (QFileInfo::exists(here))
            return here;
    }
    QDir dir(QCoreApplication::applicationDirPath());
    do {
        if (dir.exists(relative))
            return dir.filePath(relative);
    } while (dir.cdUp());
    return {};
}

// Compares with the file `name` in `folder`; QUILLMART_UPDATE_GOLDEN writes it instead.
inline void expectGolden(const QString& folder, const QString& name, const QByteArray& actual)
{
    ASSERT_FALSE(folder.isEmpty()) << "no golden folder";
    const QString path = folder + u'/' + name;
    if (qEnvironmentVariableIsSet("QUILLMART_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFile(path, actual);
        return;
    }
    EXPECT_EQ(readFile(path), actual) << path.toStdString();
}

} // namespace qm::test
