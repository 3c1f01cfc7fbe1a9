// The POS in the back office, reached the way a shop reaches it: the login shows the main
// window and waits for it, and 前台销售【F3】 opens the POS beside the main window.
#include "core/ui/login/MainDlg.h"
#include "sales/ui/PosOpeners.h"
#include "tests/sales/SellManFixture.h"
#include "ui_TfrmSellMan.h"
#include "ui_TfrmLogin.h"

#include <QGuiApplication>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

class BackOfficePos : public SellManTest {
protected:
    void SetUp() override
    {
        SellManTest::SetUp();
        m_main = TfrmLogin::mainWindowProvider;
        m_program = TfrmLogin::programWindowFactory;
        m_end = TfrmLogin::endProgram;
        m_pos = opener(u"POS1"_s);
        registerSalesOpeners();
        ensureForm(frmMain);
        TfrmLogin::mainWindowProvider = [] { return static_cast<QWidget*>(frmMain); };
        TfrmLogin::programWindowFactory = [] { return static_cast<QWidget*>(frmMain); };
        TfrmLogin::endProgram = [this] { ++ended; };
    }
    void TearDown() override
    {
        TfrmLogin::mainWindowProvider = m_main;
        TfrmLogin::programWindowFactory = m_program;
        TfrmLogin::endProgram = m_end;
        registerOpener(u"POS1"_s, m_pos);
        SellManTest::TearDown();
    }

    int ended = 0;

private:
    std::function<QWidget*()> m_main;
    std::function<QWidget*()> m_program;
    std::function<void()> m_end;
    Opener m_pos;
};

// Keys and clicks go to the POS's own window, through the modality check every real
// input passes (QTest's widget overloads would go round it).
TEST_F(BackOfficePos, ThePosTakesKeysAndClicksBesideTheMainWindow)
{
    bool ranInsideTheWait = false;
    QMetaObject::invokeMethod(
        frmMain,
        [&] {
            ranInsideTheWait = frmMain->isVisible();
            EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
            frmMain->menuItem(u"POS1"_s)->trigger();
            TfrmSellMan* pos = frmSellMan;
            if (pos && pos->isVisible()) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(pos));
                QWindow* window = pos->windowHandle();
                EXPECT_TRUE(pos->ui->RadioButton1->isChecked());
                const QPoint member = pos->ui->RadioButton2->mapTo(pos, pos->ui->RadioButton2->rect().center());
                QTest::mouseClick(window, Qt::LeftButton, {}, member);
                EXPECT_TRUE(pos->ui->RadioButton2->isChecked());
                QTest::keyClick(window, Qt::Key_F1);   // back to retail; the main window's help stays shut
                EXPECT_TRUE(pos->ui->RadioButton1->isChecked());
                for (const auto& shown : ui.shown())
                    EXPECT_NE(shown.kind, u"openPath"_s) << shown.text.toStdString();
                ui.answerNext(MsgAnswer::Yes);
                QTest::keyClick(window, Qt::Key_Escape);
                EXPECT_EQ(messages(), QStringList{u"messageBox|提示|是否确定退出前台POS？"_s}) << joined(messages());
                EXPECT_FALSE(pos->isVisible());
            } else {
                ADD_FAILURE() << "前台销售【F3】 showed no POS";
            }
            // the main window closing ends the login's wait
            ui.answerNext(MsgAnswer::Yes);
            frmMain->close();
        },
        Qt::QueuedConnection);

    frmLogin->show();
    frmLogin->ui->Edit1->setText(u"admin"_s);
    frmLogin->ui->BitBtn1->click();
    EXPECT_TRUE(ranInsideTheWait);
    EXPECT_FALSE(frmMain->isVisible());
    EXPECT_EQ(ended, 1);
}

} // namespace
} // namespace qm::test
