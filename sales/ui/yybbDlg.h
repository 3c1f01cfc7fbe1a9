#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;

namespace Ui {
class TfrmYybb;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// The daily sales report ("销售报表") of the period picked in TfrmSelDate: the sums of
// sales and returns, every line, and one row per goods. Computed anew at every show.
class TfrmYybb : public qm::FormWindow<QDialog, Ui::TfrmYybb> {
    Q_OBJECT
public:
    explicit TfrmYybb(QWidget* parent = nullptr);
    ~TfrmYybb() override;

    qm::DataSet* ADOQuery1 = nullptr;     // the lines
    qm::DataSet* ADOQuery2 = nullptr;     // one row per goods
    qm::ListGrid* DBGridEh1 = nullptr;    // 销售明细
    qm::ListGrid* DBGridEh2 = nullptr;    // 销售汇总
    QTabWidget* PageControl1 = nullptr;
    QLabel* Label2 = nullptr;             // the period
    QLabel* Label4 = nullptr;             // 销售数量
    QLabel* Label6 = nullptr;             // 退货数量
    QLabel* Label8 = nullptr;             // 实际数量
    QLabel* Label10 = nullptr;            // 销售总额
    QLabel* Label12 = nullptr;            // 退货总额
    QLabel* Label14 = nullptr;            // 实际总额
    QToolButton* ToolButton1 = nullptr;   // 选择输出列
    QToolButton* ToolButton2 = nullptr;   // 导出数据
    QToolButton* ToolButton3 = nullptr;   // 报表打印
    QToolButton* ToolButton4 = nullptr;   // 关闭
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton4Click();
};

extern TfrmYybb* frmYybb;
