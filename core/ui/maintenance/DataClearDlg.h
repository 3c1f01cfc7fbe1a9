#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace Ui {
class TfrmDataClear;
}

// Clearing old sales, return and gift records, each kind for a period of its own.
class TfrmDataClear : public qm::FormWindow<QDialog, Ui::TfrmDataClear> {
    Q_OBJECT
public:
    explicit TfrmDataClear(QWidget* parent = nullptr);
    ~TfrmDataClear() override;

    QCheckBox* CheckBox1 = nullptr;   // 销售纪录
    QCheckBox* CheckBox6 = nullptr;   // 退货记录
    QCheckBox* CheckBox2 = nullptr;   // 赠品记录
    QDateEdit* dxDateEdit1 = nullptr;
    QDateEdit* dxDateEdit2 = nullptr;
    QDateEdit* dxDateEdit9 = nullptr;
    QDateEdit* dxDateEdit10 = nullptr;
    QDateEdit* dxDateEdit3 = nullptr;
    QDateEdit* dxDateEdit4 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 关闭

    void FormShow() override;
    void BitBtn1Click();
};

extern TfrmDataClear* frmDataClear;
