/*
 * Writes a window's picture as a PNG into the folder QUILLMART_SCREENSHOTS names, and does nothing
 * when that variable is empty. The folder is created on demand, and a failed save fails the test,
 * naming the file.
 */
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace qm::test {

void saveScreenshot(QWidget* window, const QString& name, Settle settle)
{
    const QString folder = qEnvironmentVariable("QUILLMART_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    ASSERT_NE(window, nullptr);
    QDir().mkpath(folder);
    if (settle == Settle::Yes)
        QApplication::processEvents();
    const QString file = (name.isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : name)
        + QStringLiteral(".png");
    EXPECT_TRUE(window->grab().save(QDir(folder).filePath(file))) << file.toStdString();
}

} // namespace qm::test
