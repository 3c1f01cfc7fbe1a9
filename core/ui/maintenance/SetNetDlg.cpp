/*
 * A four-page wizard built from four group boxes, of which showPage keeps exactly one visible.
 * Page 1 picks the edition: the single-user choice writes the settings and closes at once, while
 * the network choice moves on to page 2, which sends the user to the client page 3 or the server
 * page 4. Pages 3 and 4 share testAndSave. It checks the server name and the text the settings
 * file must hold, tests the connection under a busy cursor, and only then writes the network
 * edition. Page 4 can also attach the catalog on the server. Every save ends with a request to
 * restart and accepts the dialog.
 */
#include "core/ui/maintenance/SetNetDlg.h"

#include "core/base/Guarded.h"
#include "core/base/IniFile.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/maintenance/NetworkSetup.h"
#include "core/maintenance/SettingsWrite.h"
#include "core/ui/maintenance/BusyCursor.h"
#include "ui_TfrmSetNet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

TfrmSetNet* frmSetNet = nullptr;

TfrmSetNet::TfrmSetNet(QWidget* parent) : FormWindow(parent)
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmSetNet::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmSetNet::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TfrmSetNet::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, [this] { showPage(2); });
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TfrmSetNet::BitBtn7Click);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &TfrmSetNet::BitBtn8Click);
    connect(ui->BitBtn9, &QPushButton::clicked, this, [this] { showPage(2); });
    // Starts on page 1 even before the first FormShow, so the designer's page visibility never
    // shows through.
    showPage(1);
}

TfrmSetNet::~TfrmSetNet() = default;

// No server discovery: the lists start empty and the server name is typed.
void TfrmSetNet::FormShow()
{
    // The login name is not typed: both user boxes show the one in the settings file, "sa" when
    // the key is missing, and are made read-only.
    const QString user = qm::networkSettingsFile().readString(u"setnet"_s, u"user"_s, u"sa"_s);
    // Cleared at every showing, so a server typed at an earlier showing does not come back.
    for (QComboBox* list : {ui->ComboBox1, ui->ComboBox2}) {
        list->clear();
        list->clearEditText();
    }
    for (QLineEdit* box : {ui->Edit1, ui->Edit3}) {
        box->setText(user);
        box->setReadOnly(true);
    }
    ui->Edit2->clear();
    ui->Edit4->clear();
    showPage(1);
}

void TfrmSetNet::showPage(int page)
{
    // Pages count from 1; a number outside 1..4 hides all four, since no i + 1 matches it. For
    // example, showPage(3) leaves only GroupBox3 visible.
    const QList<QGroupBox*> pages{ui->GroupBox1, ui->GroupBox2, ui->GroupBox3, ui->GroupBox4};
    for (int i = 0; i < pages.size(); ++i)
        pages.at(i)->setVisible(i + 1 == page);
}

int TfrmSetNet::currentPage() const
{
    const QList<QGroupBox*> pages{ui->GroupBox1, ui->GroupBox2, ui->GroupBox3, ui->GroupBox4};
    for (int i = 0; i < pages.size(); ++i) {
        // isHidden rather than isVisible: a child of a dialog not yet shown is never visible, but
        // is hidden only when setVisible(false) was called on it. Returns 0 when every page is
        // hidden.
        if (!pages.at(i)->isHidden())
            return i + 1;
    }
    return 0;
}

void TfrmSetNet::BitBtn1Click()
{
    // With neither edition ticked the button does nothing.
    if (!ui->RadioButton1->isChecked()) {
        if (ui->RadioButton2->isChecked())
            showPage(2);
        return;
    }
    qm::IniFile ini = qm::networkSettingsFile();
    // A failed write keeps the dialog open, so the choice can be made again.
    if (!qm::saveSingleUserEdition(ini)) {
        qm::showError(qm::settingsNotSavedMessage());
        return;
    }
    qm::showWarning(u"您已经选择了单机版，请关闭软件重新启动！"_s);
    accept();
}

void TfrmSetNet::BitBtn3Click()
{
    // With neither role ticked the wizard stays on page 2.
    if (ui->RadioButton3->isChecked())
        showPage(3);
    else if (ui->RadioButton4->isChecked())
        showPage(4);
}

void TfrmSetNet::BitBtn5Click()
{
    testAndSave(ui->ComboBox1, ui->Edit1, ui->Edit2, u"客户端配置连接成功!请关闭软件重新启动!"_s);
}

void TfrmSetNet::BitBtn8Click()
{
    testAndSave(ui->ComboBox2, ui->Edit3, ui->Edit4, u"服务器配置连接成功！请关闭软件重新启动!"_s);
}

// Success is told only once the settings are in the file: a connection that works but
// was not saved would be lost at the restart the message asks for.
void TfrmSetNet::testAndSave(QComboBox* server, QLineEdit* user, QLineEdit* password, const QString& success)
{
    const QString serverName = server->currentText().trimmed();
    if (serverName.isEmpty()) {
        qm::showWarning(u"请选择SQL服务器！"_s);
        server->setFocus();
        return;
    }
    // The password is trimmed before it is tested and before it is saved, so the two always agree;
    // the user name goes as shown.
    const QString pw = password->text().trimmed();
    // Checked before the connection is tried: a server or password the settings file
    // would change must not be reported as connected.
    const QList<qm::SettingsBox> boxes{{u"选择服务器"_s, serverName}, {u"登录密码"_s, pw}};
    // firstUnsavableBox gives the index of the first refused box. Index 0 is the server and
    // anything else the password, which decides where the focus goes.
    if (const auto bad = qm::firstUnsavableBox(boxes)) {
        qm::showWarning(qm::unsavableTextMessage(boxes.at(*bad).label));
        (*bad == 0 ? static_cast<QWidget*>(server) : password)->setFocus();
        return;
    }
    bool connected = false;
    {
        // The busy cursor lives only in this block, so it is back to normal before any message
        // box.
        qm::BusyCursor busy;
        connected = qm::testServerConnection(serverName, user->text(), pw, Catalog);
    }
    if (!connected) {
        qm::showWarning(u"数据库连接错误！请检查sa登录密码或先选择配置服务器！"_s);
        return;
    }
    qm::IniFile ini = qm::networkSettingsFile();
    // Reached only after a successful test, so a server that cannot be reached is never written.
    if (!qm::saveNetworkEdition(ini, serverName, pw)) {
        qm::showError(qm::settingsNotSavedMessage());
        return;
    }
    qm::showWarning(success);
    accept();
}

void TfrmSetNet::BitBtn7Click()
{
    // Works on the controls of page 4. It needs the logged-in operator's record on the running
    // connection to name the new catalog's first administrator.
    const QString serverName = ui->ComboBox2->currentText().trimmed();
    if (serverName.isEmpty()) {
        qm::showWarning(u"请选择SQL服务器！"_s);
        ui->ComboBox2->setFocus();
        return;
    }
    // The new catalog's first administrator is the user doing this, with their password.
    std::optional<qm::InstallOptions> first;
    // When the read throws, guarded returns false and nothing more happens; an empty result gets
    // its own warning below.
    if (!qm::guarded([&] { first = qm::firstAdministratorFrom(qm::db(), qm::loginSession().OperatorName); }))
        return;
    if (!first) {
        qm::showWarning(u"读取当前用户资料失败，不能附加数据库！"_s);
        return;
    }
    qm::AttachResult result = qm::AttachResult::ConnectFailed;
    {
        qm::BusyCursor busy;
        // As in testAndSave, the password is trimmed and the user name is taken as shown.
        result = qm::attachServerDatabase(serverName, ui->Edit3->text(), ui->Edit4->text().trimmed(), *first, Catalog);
    }
    // None of the three outcomes writes the settings or closes the dialog; saving is left to
    // BitBtn8.
    switch (result) {
    case qm::AttachResult::ConnectFailed:
        qm::showWarning(u"数据库连接错误！请检查sa登录密码！"_s);
        return;
    case qm::AttachResult::Attached:
        qm::services().messageBox(u"附加数据库成功！请点确定保存！"_s, u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        return;
    case qm::AttachResult::AlreadyAttached:
        qm::services().messageBox(u"数据库已经附加！"_s, u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        return;
    }
}
