#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace qm {

// The wait cursor for the length of a maintenance action that runs in one statement or
// transaction and so cannot report steps of its own.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace qm
