#pragma once

// A login window on a fresh database and data folder, with the program's seams replaced:
// the program window and the main window are plain widgets of the test, and ending the
// program is counted.

#include "core/base/PasswordHash.h"
#include "core/data/DataModule.h"
#include "core/platform/CardReader.h"
#include "core/platform/Forms.h"
#include "core/ui/login/LoginDlg.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "ui_TfrmLogin.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qm::test {

// The main-menu items a main window carries in these tests: every item a right guards,
// with 打印机设置 (N19) as a submenu, and items no right guards.
inline QStringList guardedItemNames()
{
    return QStringLiteral(
               "N80 N159 N161 N66 N52 N3 N129 N119 N29 N72 N163 N165 N68 N69 N110 N44 N4 N176 N9 "
               "N182 N183 N113 N114 N16 N38 N73 N92 N64 N74 N93 N125 N166 N111 N55 N70 N116 N21 "
               "N117 N94 N34 N82 N84 N53 N178 N85 N81 N87 N12 N22 N88 N18 N23 nc nq N122 N123 N124 "
               "N48 N50 N152 N153 N57 N56 N49 N140 N59 N11 N97 N62 N142 N96 N103 N78 N41 N20 N60 "
               "N138 N102 N135 N137 N141 N27 N28 N170 N171")
        .split(u' ');
}
inline QStringList unguardedItemNames()
{
    return QStringLiteral("POS1 N33 N26 N99 N145 N146 N136").split(u' ');
}

// A stand-in main window: a menu bar with the items as actions.
class DummyMainWindow : public QWidget {
public:
    DummyMainWindow()
    {
        auto* menu = new QMenu(this);
        for (const QString& name : guardedItemNames() + unguardedItemNames())
            menu->addAction(name)->setObjectName(name);
        QMenu* printers = menu->addMenu(QStringLiteral("打印机设置"));
        printers->setObjectName(QStringLiteral("N19"));
        printers->menuAction()->setObjectName(QStringLiteral("N19"));
        printers->addAction(QStringLiteral("票据打印机"))->setObjectName(QStringLiteral("N19a"));
    }
    QAction* item(const QString& name) const { return findChild<QAction*>(name); }
    QStringList disabledItems() const
    {
        QStringList out;
        for (QAction* a : findChildren<QAction*>())
            if (!a->isEnabled())
                out << a->objectName();
        out.sort();
        return out;
    }
};

class LoginTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        m_savedMain = TfrmLogin::mainWindowProvider;
        m_savedProgram = TfrmLogin::programWindowFactory;
        m_savedEnd = TfrmLogin::endProgram;
        TfrmLogin::mainWindowProvider = [this] { return mainWindow.get(); };
        TfrmLogin::programWindowFactory = [this] { return programWindow.get(); };
        TfrmLogin::endProgram = [this] { ++ended; };

        dm = std::make_unique<TDataModule1>();   // no database file: says so
        database = std::make_unique<TestDatabase>(GetParam());
        dm->useConnection(database->release());
        ui.clear();
    }

    void TearDown() override
    {
        destroyAllForms();
        setCardReader(nullptr);
        TfrmLogin::mainWindowProvider = m_savedMain;
        TfrmLogin::programWindowFactory = m_savedProgram;
        TfrmLogin::endProgram = m_savedEnd;
    }

    Database& db() { return qm::db(); }

    void addUser(const QString& name, const QString& password, const QString& store = QStringLiteral("全部"))
    {
        db().exec(QStringLiteral("insert into [管理员] ([用户名],[密码],[销售仓库]) values (?,?,?)"),
                  {name, hashPassword(password), store});
    }

    TfrmLogin* showLogin()
    {
        ensureForm(frmLogin);
        frmLogin->show();
        return frmLogin;
    }

    // Picks the user (the first one when empty), types the password and clicks 登录.
    void login(const QString& password, const QString& user = {})
    {
        if (!user.isEmpty())
            frmLogin->ui->ComboBox1->setCurrentIndex(frmLogin->ui->ComboBox1->findText(user));
        frmLogin->ui->Edit1->setText(password);
        frmLogin->ui->BitBtn1->click();
    }

    // What runs inside the login's wait for the program window: `checks`, then the
    // program window closes, which ends the wait. Queued before the login; a login that
    // shows no program window leaves it waiting, and the test's end drops it.
    void closeProgramWindowOnceShown(std::function<void()> checks = {})
    {
        QMetaObject::invokeMethod(
            programWindow.get(),
            [this, checks] {
                if (!programWindow->isVisible())
                    return;
                ++programWindowShows;
                if (checks)
                    checks();
                programWindow->close();
            },
            Qt::QueuedConnection);
    }

    // Modal shows recorded so far.
    int modalShows() const
    {
        int n = 0;
        for (const auto& s : ui.shown())
            if (s.kind == u"modal")
                ++n;
        return n;
    }

    TestHome home;
    ScopedServices ui;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TDataModule1> dm;
    std::unique_ptr<DummyMainWindow> mainWindow = std::make_unique<DummyMainWindow>();
    std::unique_ptr<QWidget> programWindow = std::make_unique<QWidget>();
    int programWindowShows = 0;
    int ended = 0;

private:
    std::function<QWidget*()> m_savedMain;
    std::function<QWidget*()> m_savedProgram;
    std::function<void()> m_savedEnd;
};

} // namespace qm::test
