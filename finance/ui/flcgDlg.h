#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTabWidget;

namespace Ui {
class TfrmFlCg;
}
namespace qm {
class CategoryStatPanel;
class DataSet;
class ListGrid;
class StatChart;
} // namespace qm

// Purchase rows of a period totalled by the tab's attribute ("采购进货分类统计"), with a chart per
// measure. Opens maximised; every showing starts empty on the first tab with today's period.
class TfrmFlCg : public qm::FormWindow<QDialog, Ui::TfrmFlCg> {
    Q_OBJECT
public:
    explicit TfrmFlCg(QWidget* parent = nullptr);
    ~TfrmFlCg() override;

    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;   // 全部
    QRadioButton* RadioButton2 = nullptr;   // 进货
    QRadioButton* RadioButton3 = nullptr;   // 退货
    QPushButton* Button2 = nullptr;   // 打印
    QPushButton* Button3 = nullptr;   // 导出数据
    QPushButton* BitBtn2 = nullptr;   // 开始统计
    QPushButton* BitBtn1 = nullptr;   // 关闭
    QTabBar* PageControl1 = nullptr;  // the grouping tabs
    qm::ListGrid* DBGridEh1 = nullptr;
    qm::DataSet* ADOQuery1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    qm::StatChart* Chart2 = nullptr;
    qm::StatChart* Chart1 = nullptr;
    QRadioButton* RadioButton4 = nullptr;   // 柱形
    QRadioButton* RadioButton5 = nullptr;   // 饼型
    QRadioButton* RadioButton6 = nullptr;   // 线形

    void FormShow() override;
    // The statistics grouped by the column, the key column titled `title`.
    void opendata(const QString& field, const QString& title);
    void showShape();
    void BitBtn2Click();

private:
    qm::CategoryStatPanel* m_panel = nullptr;
};

extern TfrmFlCg* frmFlCg;
