#include "core/ui/maintenance/EditManagerPsDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/maintenance/AdminUsers.h"
#include "ui_TfrmEditManagerPs.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmEditManagerPs* frmEditManagerPs = nullptr;

TfrmEditManagerPs::TfrmEditManagerPs(QWidget* parent)
    : FormWindow(parent)
{
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    Edit3 = ui->Edit3;
    Edit4 = ui->Edit4;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmEditManagerPs::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmEditManagerPs::~TfrmEditManagerPs() = default;

void TfrmEditManagerPs::FormShow()
{
    Edit1->setText(qm::loginSession().OperatorName);
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    Edit2->setFocus();
}

void TfrmEditManagerPs::BitBtn1Click()
{
    qm::PasswordChange result = qm::PasswordChange::UnknownUser;
    if (!qm::guarded([&] {
            result = qm::changeOwnPassword(qm::db(), qm::loginSession().OperatorName, Edit2->text(),
                                           Edit3->text(), Edit4->text());
        }))
        return;
    const QString message = qm::passwordChangeMessage(result);
    switch (result) {
    case qm::PasswordChange::Changed:
        Edit2->clear();
        Edit3->clear();
        Edit4->clear();
        qm::showInfo(message);
        accept();
        return;
    case qm::PasswordChange::EmptyNew:
        qm::showWarning(message);
        Edit3->setFocus();
        return;
    case qm::PasswordChange::Mismatch:
        qm::showWarning(message);
        Edit4->setFocus();
        return;
    case qm::PasswordChange::WrongOld:
        qm::showWarning(message);
        Edit2->setFocus();
        return;
    case qm::PasswordChange::UnknownUser:
        qm::showWarning(message);
        return;
    }
}
