#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace Ui {
class Tfrmfkdz;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// 应付款对帐单明细: the purchase rows of one supplier in the period; their 进货金额 sum is
// that supplier's 应付金额 in the summary.
class Tfrmfkdz : public qm::FormWindow<QDialog, Ui::Tfrmfkdz> {
    Q_OBJECT
public:
    explicit Tfrmfkdz(QWidget* parent = nullptr);
    ~Tfrmfkdz() override;

    qm::DataSet* ADOQuery1 = nullptr;
    qm::ListGrid* DBGridEh1 = nullptr;
    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QComboBox* ComboBox1 = nullptr;   // 供应商
    QPushButton* Button1 = nullptr;   // 统计
    QPushButton* Button2 = nullptr;   // 打印
    QPushButton* Button3 = nullptr;   // 导出Excel
    QPushButton* BitBtn1 = nullptr;   // 关闭

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
};

extern Tfrmfkdz* frmfkdz;
