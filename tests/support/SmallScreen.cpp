#include "tests/support/SmallScreen.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace qm::test {

void expectFitsSmallScreen(const QWidget* window)
{
    ASSERT_NE(window, nullptr);
    const QString name = window->objectName().isEmpty()
        ? QString::fromLatin1(window->metaObject()->className())
        : window->objectName();
    SCOPED_TRACE(name.toStdString());
    // a hidden window's layout has not been asked for its sizes yet
    EXPECT_TRUE(window->isVisible());
    const auto fits = [](const QSize& size) {
        return size.width() <= kSmallScreen.width() && size.height() <= kSmallScreen.height();
    };
    const QSize minimum = window->minimumSize();
    const QSize hint = window->minimumSizeHint();
    EXPECT_TRUE(fits(minimum)) << "minimumSize " << minimum.width() << 'x' << minimum.height();
    EXPECT_TRUE(fits(hint)) << "minimumSizeHint " << hint.width() << 'x' << hint.height();
}

} // namespace qm::test
