/*
 * A WindowTie is a child of its owner, so it is deleted with the owner. It filters the owner's
 * Show and Hide events. While the owner is visible, it also filters every event of the
 * application. Each top-level window without a parent widget that is shown then gets the owner's
 * QWindow as its transient parent and is recorded in m_tied. When a tied window hides, or when the
 * owner hides or goes away, the transient parent is cleared, but only where it still points at the
 * owner.
 */
#include "core/platform/WindowTie.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace qm {

namespace {

// Lives as a child of its owner; watches the whole program while the owner is shown.
class WindowTie : public QObject {
public:
    // An owner that is already visible sends no further Show event, so watching has to start here.
    explicit WindowTie(QWidget* owner) : QObject(owner), m_owner(owner)
    {
        owner->installEventFilter(this);
        if (owner->isVisible())
            start();
    }
    ~WindowTie() override { stop(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The owner's events arrive through both its own filter and the application filter. start
        // and stop return early when nothing changes, so the second delivery does no harm.
        if (watched == m_owner) {
            if (event->type() == QEvent::Show)
                start();
            else if (event->type() == QEvent::Hide)
                stop();
        } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
            // the show event comes before the window reaches the screen: in time
            tie(static_cast<QWidget*>(watched));
        } else if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            // untie ignores windows that this object did not tie.
            untie(static_cast<QWidget*>(watched));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void start()
    {
        // Without a QCoreApplication there is no application-wide filter to install.
        if (m_watching || !QCoreApplication::instance())
            return;
        // Forces the native window, so that tie finds a non-null windowHandle for the owner.
        m_owner->winId();   // a window handle for the others to point at
        QCoreApplication::instance()->installEventFilter(this);
        m_watching = true;
    }

    void stop()
    {
        if (!m_watching)
            return;
        m_watching = false;
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
        // Iterates over a copy, because untie removes entries from m_tied.
        const QList<QPointer<QWidget>> tied = m_tied;
        for (const QPointer<QWidget>& w : tied)
            untie(w);
        // Also drops null pointers left by destroyed windows, which untie skips.
        m_tied.clear();
    }

    void untie(QWidget* w)
    {
        if (!w || !m_tied.contains(w))
            return;
        m_tied.removeAll(w);
        // The transient parent is cleared only if it is still the owner, so a parent that
        // something else has set meanwhile is kept.
        QWindow* owner = m_owner ? m_owner->windowHandle() : nullptr;
        if (w->windowHandle() && w->windowHandle()->transientParent() == owner)
            w->windowHandle()->setTransientParent(nullptr);
    }

    void tie(QWidget* w)
    {
        // Skips the owner itself, widgets that are not windows, and windows that have a parent
        // widget.
        if (!m_owner || w == m_owner || !w->isWindow() || w->parentWidget())
            return;
        QWindow* window = w->windowHandle();
        QWindow* owner = m_owner->windowHandle();
        // A window with no native handle yet, or with a transient parent already, is left as it
        // is.
        if (!window || !owner || window->transientParent())
            return;
        // If the window is somewhere in the owner's chain of transient parents, tying it would
        // make a cycle.
        for (QWindow* up = owner; up; up = up->transientParent()) {
            if (up == window)
                return;   // the owner is in front of this window already
        }
        window->setTransientParent(owner);
        m_tied.append(w);
    }

    QPointer<QWidget> m_owner;
    QList<QPointer<QWidget>> m_tied;
    bool m_watching = false;
};

} // namespace

// Each call makes a new watcher that the owner then owns, so calling twice for one owner ties
// through two watchers.
void tieShownWindowsTo(QWidget* owner)
{
    if (owner)
        new WindowTie(owner);
}

} // namespace qm
