#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace Ui {
class Tfrmskdz;
}
namespace qm {
class DataSet;
class ListGrid;
}

// 应收款对帐单明细
class Tfrmskdz : public qm::FormWindow<QDialog, Ui::Tfrmskdz> {
    Q_OBJECT
public:
    explicit Tfrmskdz(QWidget* parent = nullptr);
    ~Tfrmskdz() override;

    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QComboBox* ComboBox1 = nullptr;   // 客户名称
    QPushButton* Button1 = nullptr;   // 统计
    QPushButton* Button2 = nullptr;   // 打印
    QPushButton* Button3 = nullptr;   // 导出Excel
    QPushButton* BitBtn1 = nullptr;   // 关闭
    qm::ListGrid* DBGridEh1 = nullptr;
    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
};

extern Tfrmskdz* frmskdz;
