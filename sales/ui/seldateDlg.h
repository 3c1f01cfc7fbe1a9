#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QDateEdit;
class QPushButton;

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
    QDateEdit* DateTimePicker1 = nullptr;   // 开始日期
    QDateEdit* DateTimePicker2 = nullptr;   // 结束日期
    QPushButton* BitBtn1 = nullptr;         // 确定
    QPushButton* BitBtn2 = nullptr;         // 取消

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TfrmSelDate* frmSelDate;
