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
    ComboBox1 = ui->ComboBox1;
    Edit1 = ui->Edit1;
    BitBtn1 = ui->BitBtn1;
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmjs::BitBtn1Click);
}

Tfrmjs::~Tfrmjs() = default;

void Tfrmjs::FormShow()
{
    m_unlocked = false;
    ComboBox1->clear();
    ComboBox1->addItems(qm::dictionaryNames(u"管理员"_s, u"用户名"_s));
    const QString user = qm::loginSession().OperatorName;
    ComboBox1->setCurrentIndex(ComboBox1->findText(user));
    Edit1->clear();
    Edit1->setFocus();
}

void Tfrmjs::BitBtn1Click()
{
    // The password is checked against the user's stored hash, never in SQL.
    if (!qm::checkLogin(*ADOQuery1, ComboBox1->currentText(), Edit1->text())) {
        qm::showError(u"密码输入错误！"_s);
        Edit1->selectAll();
        Edit1->setFocus();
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
    if (m_unlocked)
        QDialog::closeEvent(event);
    else
        event->ignore();
}
