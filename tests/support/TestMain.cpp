// One QApplication for the whole test program, created before any test runs.
#include "core/base/Session.h"
#include "core/platform/QtTranslations.h"

#include <QApplication>
#include <QByteArray>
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", "Asia/Shanghai");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSession);
    QApplication app(argc, argv);
    // as the programs do: the windows under test show Qt's texts in Chinese
    qm::useChineseForQtTexts(app);
    QApplication::setApplicationName(QStringLiteral("quillmart-tests"));
    return RUN_ALL_TESTS();
}
