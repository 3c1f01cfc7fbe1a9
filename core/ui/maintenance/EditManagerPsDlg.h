#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmEditManagerPs;
}

// The logged-in user's own password ("管理员密码修改"): the old one, the new one twice;
// the login checks the new one from the next login on.
class TfrmEditManagerPs : public qm::FormWindow<QDialog, Ui::TfrmEditManagerPs> {
    Q_OBJECT
public:
    explicit TfrmEditManagerPs(QWidget* parent = nullptr);
    ~TfrmEditManagerPs() override;

    QLineEdit* Edit1 = nullptr;       // 用户名 (read-only)
    QLineEdit* Edit2 = nullptr;       // 旧密码
    QLineEdit* Edit3 = nullptr;       // 新密码
    QLineEdit* Edit4 = nullptr;       // 确  认
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 关闭

    void FormShow() override;
    void BitBtn1Click();
};

extern TfrmEditManagerPs* frmEditManagerPs;
