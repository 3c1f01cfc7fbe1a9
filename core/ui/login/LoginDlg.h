#pragma once

#include "core/base/IniFile.h"
#include "core/base/Session.h"
#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>


namespace Ui {
class TfrmLogin;
}

namespace qm {
class DataSet;
class SkinEngine;
} // namespace qm

// The login window, the program's main form for the whole run. It fills the login
// session (qm::loginSession()) that every other window reads; nothing else writes it.
class TfrmLogin : public qm::FormWindow<QDialog, Ui::TfrmLogin> {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget* parent = nullptr);
    ~TfrmLogin() override;

    // The program's windows, set by its main(). The main window's menu items are disabled
    // by the rights in both programs; the program window is shown after login (the main
    // window or the POS window), and the login waits until it closes. Without a program
    // window the login says so and ends.
    static std::function<QWidget*()> mainWindowProvider;
    static std::function<QWidget*()> programWindowFactory;
    // Ends the program; QCoreApplication::exit by default, tests count the calls instead.
    static std::function<void()> endProgram;

    // Settings object on setini/init_ini.ini, opened when the window is created.
    std::unique_ptr<qm::IniFile> IniFile;

    // The skin engine every window registers with.
    qm::SkinEngine& se;

    // The user list, and [系统信息] and the login check.
    qm::DataSet* ADOQuery1 = nullptr;
    qm::DataSet* ADOQuery2 = nullptr;


    void FormCreate();
    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();

    // Esc and the window's close: the cancel button.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qm::LoginSession& session = qm::loginSession();

    void applyRights(const QList<bool>& rights);
    void showProgramWindow();
};

extern TfrmLogin* frmLogin;
