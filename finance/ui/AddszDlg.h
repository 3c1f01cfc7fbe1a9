#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class TfrmAddsz;
}

// 添加收支: one extra income or expense of the till, written to [收支管理].
class TfrmAddsz : public qm::FormWindow<QDialog, Ui::TfrmAddsz> {
    Q_OBJECT
public:
    explicit TfrmAddsz(QWidget* parent = nullptr);
    ~TfrmAddsz() override;

    QComboBox* ComboBox1 = nullptr;   // 收支类型
    QComboBox* ComboBox2 = nullptr;   // 收支项目
    QLineEdit* Edit1 = nullptr;       // 收支金额
    QDateEdit* DateTimePicker1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // 保存
    QPushButton* BitBtn2 = nullptr;   // 取消

    void FormShow() override;
    void ComboBox1Click();
    void BitBtn1Click();
};

extern TfrmAddsz* frmAddsz;
