#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace Ui {
class Tfrmqz;
}

// 挂帐结帐: the amount of a settlement. The caller fills the outstanding amount (Edit1)
// and the amount to settle (Edit2) before showing it and reads Accepted and Edit2 after.
class Tfrmqz : public qm::FormWindow<QDialog, Ui::Tfrmqz> {
    Q_OBJECT
public:
    explicit Tfrmqz(QWidget* parent = nullptr);
    ~Tfrmqz() override;

    QLineEdit* Edit1 = nullptr;   // 挂帐金额 (read-only)
    QLineEdit* Edit2 = nullptr;   // 本次结账
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消
    bool Accepted = false;

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
};

extern Tfrmqz* frmqz;
