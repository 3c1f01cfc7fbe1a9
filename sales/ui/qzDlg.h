#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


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

    bool Accepted = false;

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
};

extern Tfrmqz* frmqz;
