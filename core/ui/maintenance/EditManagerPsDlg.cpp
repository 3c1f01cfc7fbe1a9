/*
 * Changes the logged-in operator's own password. The form shows the operator's name, takes the old
 * password and the new one twice, and hands all three to changeOwnPassword, which returns an
 * outcome. Each refusal is shown as a warning, with focus moved to the box it concerns; only a
 * successful change closes the dialog.
 */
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
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmEditManagerPs::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmEditManagerPs::~TfrmEditManagerPs() = default;

void TfrmEditManagerPs::FormShow()
{
    // Filled afresh on every showing, so the name follows a rename saved in the administrators
    // window and no typed password survives a closing.
    ui->Edit1->setText(qm::loginSession().OperatorName);
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->Edit4->clear();
    ui->Edit2->setFocus();
}

void TfrmEditManagerPs::BitBtn1Click()
{
    qm::PasswordChange result = qm::PasswordChange::UnknownUser;
    if (!qm::guarded([&] {
            // The name comes from the session, not from Edit1, so the name box has no effect on
            // whose password is changed.
            result = qm::changeOwnPassword(qm::db(), qm::loginSession().OperatorName, ui->Edit2->text(),
                                           ui->Edit3->text(), ui->Edit4->text());
        }))
        return;
    const QString message = qm::passwordChangeMessage(result);
    switch (result) {
    case qm::PasswordChange::Changed:
        ui->Edit2->clear();
        ui->Edit3->clear();
        ui->Edit4->clear();
        qm::showInfo(message);
        accept();
        return;
    case qm::PasswordChange::EmptyNew:
        qm::showWarning(message);
        ui->Edit3->setFocus();
        return;
    case qm::PasswordChange::Mismatch:
        qm::showWarning(message);
        ui->Edit4->setFocus();
        return;
    case qm::PasswordChange::WrongOld:
        qm::showWarning(message);
        ui->Edit2->setFocus();
        return;
    case qm::PasswordChange::UnknownUser:
        qm::showWarning(message);
        return;
    }
}
