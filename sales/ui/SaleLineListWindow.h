#pragma once

// What the four sale-line lists share (销售记录, 退货记录, 赠送记录, 全部明细): the lines of
// [销售管理] of one kind under the same tool bar, narrowed through the sale-line condition
// dialog, read as scrolled however many years of sales the shop holds.

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "sales/SaleQueries.h"
#include "sales/ui/SaleQueryGrids.h"

#include <QDialog>

class QMenu;

namespace Ui {
class SaleLineListWindow;
}

namespace qm {
class DataSet;
class ListGrid;
class MatrixPanel;
} // namespace qm

class SaleLineListWindow : public qm::FormWindow<QDialog, Ui::SaleLineListWindow> {
    Q_OBJECT
public:
    ~SaleLineListWindow() override;

    qm::DataSet* ADOQuery1 = nullptr;
    QMenu* PopupMenu1 = nullptr;           // the export kinds under 导出数据

    // Every show starts from an empty list.
    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void ToolButton6Click();

    // Opens the list on its own lines under the condition (none: all of them).
    void openList(const qm::SqlCondition& where);

protected:
    SaleLineListWindow(const QString& caption, qm::SaleLineList list, qm::SaleLineGrid grid,
                       const QStringList& extraFields, QWidget* parent);

private:
    qm::SaleLineList m_list;
};
