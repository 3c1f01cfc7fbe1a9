#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmCusChongIf;
}

// 充值查询: the recharge query dialog of the register and the recharge query. Both use
// the one instance, so the register re-opens on the last statement given in either.
class TfrmCusChongIf : public qm::FormWindow<QDialog, Ui::TfrmCusChongIf> {
    Q_OBJECT
public:
    explicit TfrmCusChongIf(QWidget* parent = nullptr);
    ~TfrmCusChongIf() override;

    bool Accepted = false;
    qm::SqlStatement SqlText;   // emptied at every show


    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TfrmCusChongIf* frmCusChongIf;
