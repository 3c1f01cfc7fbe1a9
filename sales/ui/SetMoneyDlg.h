#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QShowEvent;

namespace Ui {
class TfrmSetMoney;
}

// "积分点数设置": the shop's sale and points settings of [系统信息] and the switch that
// opens the card reader at start-up. The POS reads the row again each time it is shown.
class TfrmSetMoney : public qm::FormWindow<QDialog, Ui::TfrmSetMoney> {
    Q_OBJECT
public:
    explicit TfrmSetMoney(QWidget* parent = nullptr);
    ~TfrmSetMoney() override;


    void FormShow() override;
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TfrmSetMoney* frmSetMoney;
