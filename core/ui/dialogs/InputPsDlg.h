#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmInputps;
}

// The operation-password prompt ("请输入操作密码") in front of the "清空数据" buttons: the
// caller shows it modally and goes on only when Accepted. The password is read from
// setini/para.ini at the moment of checking, so a change takes effect at once.
class TfrmInputps : public qm::FormWindow<QDialog, Ui::TfrmInputps> {
    Q_OBJECT
public:
    explicit TfrmInputps(QWidget* parent = nullptr);
    ~TfrmInputps() override;

    // False at every show; true only after the right password in this showing.
    bool Accepted = false;


    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};

extern TfrmInputps* frmInputps;

// What the "清空数据" buttons do first: the prompt, shown modally; true when the right
// password was given.
bool askOperationPassword();
