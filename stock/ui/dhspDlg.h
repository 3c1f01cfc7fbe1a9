#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QAction;
class QMenu;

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
    void showEditor();
};

extern Tfrmdhsp* frmdhsp;
