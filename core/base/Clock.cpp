/*
 * Answers now, today and the time of day from a fixed test instant while one is set, else from the
 * system's local clock. A mutex guards that instant, so setting it and reading it on different
 * threads cannot race.
 */
#include "core/base/Clock.h"

#include <mutex>
#include <optional>

namespace qm {

namespace {

std::mutex clockMutex;
std::optional<QDateTime> testNow;

} // namespace

QDateTime Clock::now()
{
    {
        // The lock covers only the check and the copy; the system time is read after it is
        // released.
        std::lock_guard lock(clockMutex);
        if (testNow)
            return *testNow;
    }
    return QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

QTime Clock::timeOfDay()
{
    return now().time();
}

void Clock::setTestNow(const QDateTime& t)
{
    std::lock_guard lock(clockMutex);
    testNow = t;
}

void Clock::clearTestNow()
{
    std::lock_guard lock(clockMutex);
    testNow.reset();
}

} // namespace qm
