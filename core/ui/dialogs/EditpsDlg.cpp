/*
 * Changes the operation password: FormShow clears the old, new and confirm boxes and focuses the
 * first; the first button runs its checks and stores the new password through
 * qm::storeOperationPassword, accepting only when that succeeds; the second button rejects.
 */
#include "core/ui/dialogs/EditpsDlg.h"

#include "core/base/OperationPassword.h"
#include "core/base/Services.h"
#include "ui_TfrmEditps.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Shared instance, passed to qm::ensureForm by the password prompt before it is shown.
TfrmEditps* frmEditps = nullptr;

TfrmEditps::TfrmEditps(QWidget* parent) : FormWindow(parent)
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmEditps::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmEditps::BitBtn2Click);
}

TfrmEditps::~TfrmEditps() = default;

void TfrmEditps::FormShow()
{
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->Edit1->setFocus();
}

// 确定: the checks in this order; the first that fails writes nothing.
void TfrmEditps::BitBtn1Click()
{
    // Shows the warning and moves focus to the box at fault so it can be corrected.
    const auto refuse = [](const QString& message, QLineEdit* box) {
        qm::showWarning(message);
        box->setFocus();
    };
    if (ui->Edit2->text().isEmpty())
        return refuse(u"新密码不能为空！"_s, ui->Edit2);
    if (ui->Edit2->text() != ui->Edit3->text())
        return refuse(u"确认密码不符！"_s, ui->Edit3);
    // The old password is checked only after the two new entries agree.
    if (!qm::operationPasswordMatches(ui->Edit1->text()))
        return refuse(u"旧密码错误！"_s, ui->Edit1);
    // A password that did not reach the file must not be reported as changed.
    if (!qm::storeOperationPassword(ui->Edit2->text())) {
        qm::showError(u"密码保存失败！请检查 setini 文件夹能否写入。"_s);
        return;
    }
    // Cleared before closing so the typed passwords do not stay in the boxes.
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    qm::showInfo(u"密码修改成功！"_s);
    accept();
}

void TfrmEditps::BitBtn2Click()
{
    reject();
}
