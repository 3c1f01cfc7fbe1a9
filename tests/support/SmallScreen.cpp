/*
 * Checks shown windows against the small-screen size. One function fails the test when a window's
 * minimum size or minimum size hint exceeds kSmallScreen. The other lists controls lying outside
 * what holds them, and tool bars whose buttons overflow. Findings name each widget by its object
 * name, or by its class name when that is empty, plus a button's caption.
 */
#include "tests/support/SmallScreen.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qm::test {

void expectFitsSmallScreen(const QWidget* window)
{
    ASSERT_NE(window, nullptr);
    const QString name = window->objectName().isEmpty()
        ? QString::fromLatin1(window->metaObject()->className())
        : window->objectName();
    // Labels every failure below with the window's name.
    SCOPED_TRACE(name.toStdString());
    // a hidden window's layout has not been asked for its sizes yet
    EXPECT_TRUE(window->isVisible());
    // The bounds are inclusive: 1024x700 fits, 1025x700 does not.
    const auto fits = [](const QSize& size) {
        return size.width() <= kSmallScreen.width() && size.height() <= kSmallScreen.height();
    };
    const QSize minimum = window->minimumSize();
    const QSize hint = window->minimumSizeHint();
    EXPECT_TRUE(fits(minimum)) << "minimumSize " << minimum.width() << 'x' << minimum.height();
    EXPECT_TRUE(fits(hint)) << "minimumSizeHint " << hint.width() << 'x' << hint.height();
}

namespace {

QString describe(const QWidget* w)
{
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && !button->text().isEmpty())
        name += u' ' + button->text();
    return name;
}

QString where(const QRect& r)
{
    return QStringLiteral("at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A scroll area's viewport is where its contents scroll, so the parts of it out of view still
// count as reachable.
bool isScrolledArea(const QWidget* w)
{
    const auto* area = w->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

} // namespace

QStringList controlsOutOfReach(const QWidget* window)
{
    QStringList out;
    // findChildren is recursive, so controls nested in panels at any depth are checked.
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        // a window of its own lies where the window system puts it
        if (!control->isVisible() || control->isWindow())
            continue;
        // the control's rectangle in each holder's coordinates, up to the window
        QRect r = control->rect();
        const QWidget* inner = control;
        for (const QWidget* holder = control->parentWidget(); holder; holder = holder->parentWidget()) {
            // Adding the position moves r from inner's coordinates into holder's. Example: a 50x20
            // button at 990,5 in a panel 1000 wide has its right edge at 1040, so the panel does
            // not contain it.
            r.translate(inner->pos());
            if (isScrolledArea(holder))
                break;
            if (!holder->rect().contains(r)) {
                out << describe(control) + u" sticks out of "_s + describe(holder) + u' ' + where(r)
                           + u" in "_s + QString::number(holder->width()) + u'x' + QString::number(holder->height());
                break;
            }
            if (holder->isWindow())
                break;
            inner = holder;
        }
    }
    for (const QToolBar* bar : window->findChildren<QToolBar*>()) {
        // This is the overflow button Qt gives each tool bar. It is visible only when the bar's
        // buttons do not fit.
        const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"),
                                                        Qt::FindDirectChildrenOnly);
        if (bar->isVisible() && more && more->isVisible())
            out << describe(bar) + u" folds buttons into its extension menu"_s;
    }
    return out;
}

} // namespace qm::test
