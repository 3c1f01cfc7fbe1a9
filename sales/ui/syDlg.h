#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QMenu;
class QToolButton;

namespace Ui {
class TfrmSy;
}
namespace qm {
class DataSet;
class ListGrid;
struct SqlStatement;
} // namespace qm

// The cashier records ("收银记录"): the bills of an operator (or all) in a period, sales,
// returns or both, with the lines of the current bill below. Return bills are drawn
// light cyan. The list operations act on the bill grid.
class TfrmSy : public qm::FormWindow<QDialog, Ui::TfrmSy> {
    Q_OBJECT
public:
    explicit TfrmSy(QWidget* parent = nullptr);
    ~TfrmSy() override;

    qm::DataSet* ADOQuery1 = nullptr;     // the bills
    qm::DataSet* ADOQuery2 = nullptr;     // the lines of the current bill
    qm::ListGrid* DBGridEh1 = nullptr;
    qm::ListGrid* DBGridEh2 = nullptr;
    QComboBox* ComboBox1 = nullptr;       // 选择操作员
    QComboBox* ComboBox2 = nullptr;       // 操作类型
    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QToolButton* ToolButton1 = nullptr;   // 查询
    QToolButton* ToolButton2 = nullptr;   // 显示全部
    QToolButton* ToolButton3 = nullptr;   // 选择输出列
    QToolButton* ToolButton4 = nullptr;   // 导出数据
    QToolButton* ToolButton5 = nullptr;   // 报表打印
    QToolButton* ToolButton6 = nullptr;   // 关闭
    QMenu* PopupMenu1 = nullptr;

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void DataSource1DataChange();

private:
    void openBills(const qm::SqlStatement& s);
};

extern TfrmSy* frmSy;
