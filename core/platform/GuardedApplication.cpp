/*
 * Catches any exception that escapes an event handler, in the application's notify. Each one is
 * counted, logged and shown to the user, and the program goes on.
 */
#include "core/platform/GuardedApplication.h"

#include "core/base/DbError.h"
#include "core/base/FailureText.h"

#include <QAtomicInt>
#include <QDebug>

#include <exception>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// Shared by notify on every thread; relaxed atomic adds keep the count exact.
QAtomicInt g_lastResort;

} // namespace

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        g_lastResort.fetchAndAddRelaxed(1);
        qWarning() << "unguarded failure in an event handler:" << e.message();
        showFailure(e);
    } catch (const std::exception& e) {
        g_lastResort.fetchAndAddRelaxed(1);
        qWarning() << "unguarded exception in an event handler:" << e.what();
        showFailure(u"程序发生意外错误，本次操作没有完成！"_s, QString::fromLocal8Bit(e.what()));
    }
    // An event whose handler threw is reported as not handled.
    return false;
}

int GuardedApplication::lastResortCount()
{
    return g_lastResort.loadRelaxed();
}

} // namespace qm
