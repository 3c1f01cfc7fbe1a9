#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QAction;
class QMenu;
class QToolButton;

namespace Ui {
class Tfrmdhsp;
}
namespace qm {
class DataSet;
class ListGrid;
struct SqlStatement;
} // namespace qm

// 兑换商品管理: the exchange catalogue [兑换商品], edited row by row through TfrmAddeditdhsp.
class Tfrmdhsp : public qm::FormWindow<QDialog, Ui::Tfrmdhsp> {
    Q_OBJECT
public:
    explicit Tfrmdhsp(QWidget* parent = nullptr);
    ~Tfrmdhsp() override;

    qm::DataSet* ADOQuery1 = nullptr;
    qm::ListGrid* DBGrid1 = nullptr;
    QToolButton* ToolButton1 = nullptr;   // 添加【F3】
    QToolButton* ToolButton2 = nullptr;   // 修改【F4】
    QToolButton* ToolButton3 = nullptr;   // 删除【F5】
    QToolButton* ToolButton4 = nullptr;   // 查询商品
    QToolButton* ToolButton5 = nullptr;   // 显示全部
    QToolButton* ToolButton6 = nullptr;   // 导出数据
    QToolButton* ToolButton7 = nullptr;   // 报表打印
    QToolButton* ToolButton8 = nullptr;   // 退出【F9】
    QMenu* PopupMenu1 = nullptr;          // 按商品编号查询, 按商品名称查询
    QMenu* PopupMenu2 = nullptr;          // the export kinds
    QAction* N1 = nullptr;                // 按商品编号查询
    QAction* N2 = nullptr;                // 按商品名称查询

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void N1Click();
    void N2Click();
    void ToolButton5Click();
    void ToolButton7Click();

private:
    void openList(const qm::SqlStatement& statement);
    void showEditor();
};

extern Tfrmdhsp* frmdhsp;
