#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


class QDateEdit;
class QPushButton;

namespace Ui {
class Tfrmskdzhz;
}
namespace qm {
class DataSet;
class ListGrid;
}

// 应收款对帐单汇总
class Tfrmskdzhz : public qm::FormWindow<QDialog, Ui::Tfrmskdzhz> {
    Q_OBJECT
public:
    explicit Tfrmskdzhz(QWidget* parent = nullptr);
    ~Tfrmskdzhz() override;

    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;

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

extern Tfrmskdzhz* frmskdzhz;
