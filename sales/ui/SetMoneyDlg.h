#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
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

    QLineEdit* Edit1 = nullptr;       // 消费金额
    QLineEdit* Edit2 = nullptr;       // 积分数
    QComboBox* ComboBox1 = nullptr;   // 会员销售折上折: 打印票据
    QComboBox* ComboBox2 = nullptr;   // 销售时四舍五入
    QLineEdit* Edit4 = nullptr;       // 票据打印数量
    QLineEdit* Edit5 = nullptr;       // 零售时默认折扣
    QCheckBox* CheckBox1 = nullptr;   // 启动软件时打开读写卡器
    QPushButton* BitBtn1 = nullptr;   // 保存
    QPushButton* BitBtn2 = nullptr;   // 取消

    void FormShow() override;
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TfrmSetMoney* frmSetMoney;
