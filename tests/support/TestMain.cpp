// One application for the whole test program, created before any test runs: the programs'
// own, whose last-resort handler catches what reaches the event loop. A case during which
// anything reached it fails.
#include "core/base/Session.h"
#include "core/platform/GuardedApplication.h"
#include "core/platform/QtTranslations.h"
#include "tests/support/TestDatabase.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

// Every case starts logged out, as a fresh program does; a case that needs a user sets
// the session itself.
class FreshSession : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { qm::loginSession() = qm::LoginSession{}; }
};

// No exception crosses the event loop: each handler that can fail runs guarded.
class NothingReachesTheLastResort : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { m_before = qm::GuardedApplication::lastResortCount(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const int reached = qm::GuardedApplication::lastResortCount() - m_before;
        if (reached > 0)
            ADD_FAILURE() << reached << " exception(s) reached the event loop's last-resort handler";
    }
    int m_before = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", "Asia/Shanghai");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSession);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NothingReachesTheLastResort);
    qm::GuardedApplication app(argc, argv);
    // as the programs do: the windows under test show Qt's texts in Chinese
    qm::useChineseForQtTexts(app);
    QApplication::setApplicationName(QStringLiteral("quillmart-tests"));
    return qm::test::runAllTests();
}
