/*
 * Screen-lock dialog. Each show fills the user list from the 用户名 entries of the 管理员 dictionary,
 * preselects the logged-in operator and clears the password. BitBtn1 checks the chosen user and
 * password through qm::checkLogin. A wrong password shows an error, selects the typed text and
 * stays open; a right one sets m_unlocked and accepts. reject does nothing, and closeEvent refuses
 * closing until m_unlocked is set.
 */
#include "sales/ui/jsDlg.h"

#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/DictionaryNames.h"
#include "core/login/LoginCheck.h"
#include "core/schema/SchemaModel.h"
#include "ui_Tfrmjs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

Tfrmjs* frmjs = nullptr;

Tfrmjs::Tfrmjs(QWidget* parent)
    : FormWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &Tfrmjs::BitBtn1Click);
}

Tfrmjs::~Tfrmjs() = default;

void Tfrmjs::FormShow()
{
    // The flag is reset on every show, so a lock shown again refuses to close until a new password
    // is given.
    m_unlocked = false;
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(qm::dictionaryNames(u"管理员"_s, u"用户名"_s));
    const QString user = qm::loginSession().OperatorName;
    // findText returns -1 when the operator is not in the list, which leaves no user selected.
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(user));
    ui->Edit1->clear();
    ui->Edit1->setFocus();
}

void Tfrmjs::BitBtn1Click()
{
    // The password is checked against the user's stored hash, never in SQL.
    if (!qm::checkLogin(*ADOQuery1, ui->ComboBox1->currentText(), ui->Edit1->text())) {
        qm::showError(u"密码输入错误！"_s);
        ui->Edit1->selectAll();
        ui->Edit1->setFocus();
        return;
    }
    m_unlocked = true;
    accept();
}

void Tfrmjs::reject()
{
}

void Tfrmjs::closeEvent(QCloseEvent* event)
{
    // Closing is allowed only after a successful unlock; before that, the close request is ignored
    // and the window stays.
    if (m_unlocked)
        QDialog::closeEvent(event);
    else
        event->ignore();
}
