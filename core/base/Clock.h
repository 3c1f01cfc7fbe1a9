#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace qm {

// The one clock of the program: every window and the database dialect take today and
// now from here, so a test can fix the time. Local time.
class Clock {
public:
    static QDateTime now();
    static QDate today();
    static QTime timeOfDay();

    // From now on the clock stands still at t (until cleared or set again).
    static void setTestNow(const QDateTime& t);
    static void clearTestNow();
};

} // namespace qm
