// The application of the logic test programs: a core application only, so that a test of
// plain classes that reached for a window would not link.
#include "core/base/Session.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Every case starts logged out, as a fresh program does; a case that needs a user sets
// the session itself.
class FreshSession : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { qm::loginSession() = qm::LoginSession{}; }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", "Asia/Shanghai");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSession);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillmart-tests"));
    return qm::test::runAllTests();
}
