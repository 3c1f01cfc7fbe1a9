#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmCusydfind;
}

// 顾客订货查询 (the condition): one field equal to a value, or the order day. Accepted
// stays as the last 确定 or 取消 left it when the dialog is shown again.
class TfrmCusydfind : public qm::FormWindow<QDialog, Ui::TfrmCusydfind> {
    Q_OBJECT
public:
    explicit TfrmCusydfind(QWidget* parent = nullptr);
    ~TfrmCusydfind() override;

    bool Accepted = false;
    qm::SqlStatement SqlText;

    QComboBox* ComboBox1 = nullptr;   // the field
    QLineEdit* Edit1 = nullptr;       // the value
    QDateEdit* DateTimePicker1 = nullptr;   // the day, for 订货日期
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消

    void FormShow() override;
    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TfrmCusydfind* frmCusydfind;
