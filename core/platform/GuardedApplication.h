#pragma once

#include <QApplication>

namespace qm {

// The programs' application object, and the test programs': an exception that reaches the
// event loop is shown in the system's words and the program goes on. Every handler that
// can fail runs through qm::guarded, so reaching here is a fault of the handler; the
// test programs fail a case during which anything did.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;

    // How many exceptions have reached the event loop in this run.
    static int lastResortCount();
};

} // namespace qm
