#pragma once

#include "core/platform/FormWindow.h"
#include "sales/SaleQueries.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QMenu;
class QToolButton;

namespace Ui {
class TfrmQtSellFind;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// The front desk's sales query ("销售查询"): the logged-in operator's bills of one day
// (all, sales or returns) with their lines; return bills drawn light green. Open to every
// user: it shows nobody else's bills.
class TfrmQtSellFind : public qm::FormWindow<QDialog, Ui::TfrmQtSellFind> {
    Q_OBJECT
public:
    explicit TfrmQtSellFind(QWidget* parent = nullptr);
    ~TfrmQtSellFind() override;

    qm::DataSet* ADOQuery1 = nullptr;     // the bills
    qm::DataSet* ADOQuery2 = nullptr;     // their lines
    qm::ListGrid* DBGridEh1 = nullptr;
    qm::ListGrid* DBGridEh2 = nullptr;
    QLabel* Label2 = nullptr;             // the operator's name
    QDateEdit* DateTimePicker1 = nullptr; // 今天日期
    QToolButton* ToolButton1 = nullptr;   // 显示全部
    QToolButton* ToolButton2 = nullptr;   // 销售记录
    QToolButton* ToolButton3 = nullptr;   // 退货记录
    QToolButton* ToolButton4 = nullptr;   // 报表打印: 打印汇总报表 / 打印明细报表
    QToolButton* ToolButton5 = nullptr;   // 导出Excel: 导出汇总到Excel / 导出明细到Excel
    QToolButton* ToolButton6 = nullptr;   // 选择输出列: 选择汇总输出列 / 选择明细输出列
    QToolButton* ToolButton7 = nullptr;   // 关闭
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QMenu* PopupMenu3 = nullptr;

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton7Click();
    void DataSource1DataChange();

private:
    void openDay(qm::CashierKind kind);
};

extern TfrmQtSellFind* frmQtSellFind;
