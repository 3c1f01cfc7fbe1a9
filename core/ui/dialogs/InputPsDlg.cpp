/*
 * Asks for the operation password: askOperationPassword shows the prompt modally and returns its
 * Accepted flag. FormShow clears the box and resets Accepted to false, and only a matching
 * password sets it true, so closing the prompt any other way answers false. The third button opens
 * the password-change dialog over the prompt.
 */
#include "core/ui/dialogs/InputPsDlg.h"

#include "core/base/OperationPassword.h"
#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/dialogs/EditpsDlg.h"
#include "ui_TfrmInputps.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmInputps* frmInputps = nullptr;

TfrmInputps::TfrmInputps(QWidget* parent) : FormWindow(parent)
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmInputps::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmInputps::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmInputps::BitBtn3Click);
}

TfrmInputps::~TfrmInputps() = default;

void TfrmInputps::FormShow()
{
    ui->Edit1->clear();
    Accepted = false;
    ui->Edit1->setFocus();
}

// 确认: compared as typed, blanks and case included.
void TfrmInputps::BitBtn1Click()
{
    if (!qm::operationPasswordMatches(ui->Edit1->text())) {
        qm::showError(u"密码输入错误！请重新输入！"_s);
        // Selecting the wrong entry lets the next attempt replace it by typing.
        ui->Edit1->selectAll();
        ui->Edit1->setFocus();
        return;
    }
    Accepted = true;
    accept();
}

void TfrmInputps::BitBtn2Click()
{
    Accepted = false;
    reject();
}

// 修改密码: the prompt stays open behind it.
void TfrmInputps::BitBtn3Click()
{
    qm::ensureForm(frmEditps);
    qm::services().showModal(frmEditps);
}

// Returns Accepted as the prompt left it: false unless the entered password matched.
bool askOperationPassword()
{
    qm::ensureForm(frmInputps);
    qm::services().showModal(frmInputps);
    return frmInputps->Accepted;
}
