// The window base: a window whose filling fails opens with what it has and says why.

#include "core/platform/FormWindow.h"
#include "core/platform/GuardedApplication.h"
#include "tests/support/ScriptedServices.h"

#include "ui_TfrmAbout.h"

#include <QDialog>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

// FormShow counts each call and then throws a database error built from engine text. The test can
// then see whether the window base catches it while the window is being shown.
class WindowFillingFails : public FormWindow<QDialog, Ui::TfrmAbout> {
public:
    void FormShow() override
    {
        ++shows;
        throw DbError::fromEngine(u"database is locked Unable to fetch row"_s, {}, u"5"_s);
    }
    int shows = 0;
};

TEST(FormWindowTest, AFailingFormShowIsToldAndTheWindowOpens)
{
    ScopedServices ui;
    const int before = GuardedApplication::lastResortCount();
    WindowFillingFails w;
    w.show();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.shows, 1);
    // The user sees the mapped message, and the engine's own text travels as the detail of the
    // same report.
    ASSERT_EQ(ui.messages(), QStringList{u"数据库正被其他程序占用，本次操作没有完成，请稍后再试！"_s});
    EXPECT_EQ(ui.shown().first().detail, u"database is locked Unable to fetch row"_s);
    // An unchanged count shows that the error was handled within the window and did not reach the
    // application's last-resort path.
    EXPECT_EQ(GuardedApplication::lastResortCount(), before);
}

} // namespace
} // namespace qm::test
