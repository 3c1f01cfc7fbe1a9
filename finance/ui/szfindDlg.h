#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace Ui {
class Tfrmszfind;
}

// 收支查询: the kind and period of the register's query. The register reads the three
// controls however the dialog was closed.
class Tfrmszfind : public qm::FormWindow<QDialog, Ui::Tfrmszfind> {
    Q_OBJECT
public:
    explicit Tfrmszfind(QWidget* parent = nullptr);
    ~Tfrmszfind() override;

    QComboBox* ComboBox1 = nullptr;   // 收支类型
    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // 确定

    void FormShow() override;
    void BitBtn1Click();
};

extern Tfrmszfind* frmszfind;
