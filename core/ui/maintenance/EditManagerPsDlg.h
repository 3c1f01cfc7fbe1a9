#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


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


    void FormShow() override;
    void BitBtn1Click();
};

extern TfrmEditManagerPs* frmEditManagerPs;
