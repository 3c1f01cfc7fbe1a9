#pragma once

// What the purchase lists share: the register (TfrmBasciMan) and the three query lists
// (TfrmJinMingxi, Tfrmcgth, Tfrmcgjhth) show rows of [商品资料] under the same columns,
// narrow them through the same condition dialog and show the colour rows of the current
// purchase under the grid.

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

class QMenu;

namespace Ui {
class PurchaseListWindow;
}

namespace qm {

class DataSet;
class ListGrid;
class MatrixPanel;

enum class PurchaseListKind {
    Register,              // 采购进货管理
    Purchases,             // 采购进货查询
    Returns,               // 采购退货查询
    PurchasesAndReturns,   // 采购进货退货明细
};

// The main grid's columns of each list, in order.
QList<GridColumn> purchaseGridColumns(PurchaseListKind kind);

// "select * from [商品资料]" under the list's own condition (a fixed fragment such as
// "[进货数量]>=0", or none) and the person's condition, ordered by goods code.
SqlStatement purchaseListStatement(const QString& ownCondition, const SqlCondition& where = {});

// "查询商品" of every purchase list: the condition dialog, shown modally; its condition
// when the person pressed 查询 (empty when nothing was filled in), nullopt otherwise.
std::optional<SqlCondition> askPurchaseCondition();

// The colour rows of the list's current purchase under the labels of its size set; an
// empty list shows none.
void showPurchaseMatrix(MatrixPanel& panel, const DataSet& list);

// A row's text in a field; empty for null, a missing field or no current row.
QString currentText(const DataSet& data, const QString& field);

} // namespace qm

// The three purchase query lists: one query of [商品资料] in a grid with its footer, opened
// afresh at every show, the colour rows of the current purchase below it, sort on a
// title click, the condition dialog, export, print preview and the column chooser.
class PurchaseListWindow : public qm::FormWindow<QDialog, Ui::PurchaseListWindow> {
    Q_OBJECT
public:
    ~PurchaseListWindow() override;

    qm::DataSet* ADOQuery1 = nullptr;
    QMenu* PopupMenu1 = nullptr;           // the export kinds under 导出数据

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void DataSource1DataChange();

protected:
    // ownCondition: the rows this list is about, a fixed fragment or empty for all.
    PurchaseListWindow(const QString& caption, qm::PurchaseListKind kind, QString ownCondition,
                       QWidget* parent);

private:
    void openList(const qm::SqlCondition& where);

    QString m_ownCondition;
};
