#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmTc;
}

// The salesmen's commission share, [SetUserInfo] tc of setini/init_ini.ini, which the
// commission summary reads at each showing.
class TfrmTc : public qm::FormWindow<QDialog, Ui::TfrmTc> {
    Q_OBJECT
public:
    explicit TfrmTc(QWidget* parent = nullptr);
    ~TfrmTc() override;


    void FormShow() override;
    void BitBtn1Click();
};

extern TfrmTc* frmTc;
