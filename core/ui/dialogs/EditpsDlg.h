#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmEditps;
}

// The operation-password change ("修改操作密码"): the old password, the new one twice;
// the new one is stored as a hash in setini/para.ini. It has no result.
class TfrmEditps : public qm::FormWindow<QDialog, Ui::TfrmEditps> {
    Q_OBJECT
public:
    explicit TfrmEditps(QWidget* parent = nullptr);
    ~TfrmEditps() override;


    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TfrmEditps* frmEditps;
