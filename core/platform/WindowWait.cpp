/*
 * showAndWait runs a nested event loop that ends either through a HideWatcher filter on the window
 * or through the window's destroyed signal. The call therefore returns once the window is hidden
 * or deleted.
 */
#include "core/platform/WindowWait.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace qm {

namespace {

// Ends the loop when the window is hidden.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* w, QEventLoop* loop) : m_loop(loop) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop->quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop* m_loop;
};

} // namespace

void showAndWait(QWidget* window)
{
    if (!window)
        return;
    // The window may be deleted while it is shown or while the loop runs.
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    HideWatcher watcher(window, &loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    window->raise();
    window->activateWindow();
    // If the window is already hidden or gone, the quit has happened before exec and would not end
    // it, so the loop is skipped.
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&watcher);
}

} // namespace qm
