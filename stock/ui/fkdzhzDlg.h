#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace Ui {
class Tfrmfkdzhz;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// 应付款对帐单汇总: what is owed to each supplier for the period.
class Tfrmfkdzhz : public qm::FormWindow<QDialog, Ui::Tfrmfkdzhz> {
    Q_OBJECT
public:
    explicit Tfrmfkdzhz(QWidget* parent = nullptr);
    ~Tfrmfkdzhz() override;

    qm::DataSet* ADOQuery1 = nullptr;
    qm::ListGrid* DBGridEh1 = nullptr;
    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QPushButton* Button1 = nullptr;   // 统计
    QPushButton* Button2 = nullptr;   // 打印
    QPushButton* Button3 = nullptr;   // 导出Excel
    QPushButton* BitBtn1 = nullptr;   // 关闭

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
};

extern Tfrmfkdzhz* frmfkdzhz;
