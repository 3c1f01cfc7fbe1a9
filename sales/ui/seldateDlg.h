#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmSelDate;
}

// The period of the daily sales report ("选择时间段"); Accepted after 确定.
class TfrmSelDate : public qm::FormWindow<QDialog, Ui::TfrmSelDate> {
    Q_OBJECT
public:
    explicit TfrmSelDate(QWidget* parent = nullptr);
    ~TfrmSelDate() override;

    bool Accepted = false;

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TfrmSelDate* frmSelDate;
