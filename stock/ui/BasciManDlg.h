#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QString>
#include <QVariantList>

#include <functional>

class QMenu;
class QTreeWidgetItem;

namespace Ui {
class TfrmBasciMan;
}

namespace qm {
class DataSet;
class ListGrid;
class MatrixPanel;
} // namespace qm

// The purchase register ("采购进货管理"): the purchases (quantity 0 and above) in a list
// with a goods-type / brand tree, the picture and colour rows of the current purchase,
// the purchase entry ("进货登记"), delete, clear-all, and the list-window operations.
// It opens on the first 50 purchases by goods code; "显示全部", a tree click and
// "查询商品" lift the limit.
class TfrmBasciMan : public qm::FormWindow<QDialog, Ui::TfrmBasciMan> {
    Q_OBJECT
public:
    explicit TfrmBasciMan(QWidget* parent = nullptr);
    ~TfrmBasciMan() override;

    // The goods picture viewer ("显示图片") for a file name in photo/, set where that
    // viewer is built; until then the button does nothing.
    static std::function<void(const QString& picture)> ShowPicture;

    qm::DataSet* ADOQuery1 = nullptr;     // the purchases listed
    qm::DataSet* ADOQuery2 = nullptr;     // the column layout, for 界面控制
    QMenu* PopupMenu1 = nullptr;          // the export kinds under 导出数据

    // Re-opens the list on a statement; false (the list closed and empty) when it fails.
    bool OpenList(const QString& sql, const QVariantList& values = {});
    // A purchase entry opened from here saved a purchase: the list reads its rows again.
    void PurchaseSaved(qint64 purchaseId);

    void FormShow() override;
    void TreeView1Click(QTreeWidgetItem* node);
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton8Click();
    void ToolButton9Click();
    void ToolButton10Click();
    void ToolButton12Click();
    void DataSource1DataChange();

private:
    void showPicture(const QString& fileName);
};

extern TfrmBasciMan* frmBasciMan;
