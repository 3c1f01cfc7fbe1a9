#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTabWidget;

namespace Ui {
class TfrmflKc;
}
namespace qm {
class CategoryStatPanel;
class DataSet;
class ListGrid;
class StatChart;
} // namespace qm

// Every stock item of every department totalled by the tab's attribute ("库存商品分类统计"),
// with a chart per measure. Opens maximised; every showing starts empty on the tab last chosen.
class TfrmflKc : public qm::FormWindow<QDialog, Ui::TfrmflKc> {
    Q_OBJECT
public:
    explicit TfrmflKc(QWidget* parent = nullptr);
    ~TfrmflKc() override;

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
    qm::StatChart* Chart3 = nullptr;
    qm::StatChart* Chart4 = nullptr;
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

extern TfrmflKc* frmflKc;
