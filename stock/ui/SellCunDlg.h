#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QList>

class QLabel;
class QMenu;

namespace Ui {
class TfrmSellCun;
}

namespace qm {
class DataSet;
class ListGrid;
class MatrixPanel;
struct GridColumn;
} // namespace qm

// The goods list ("库存管理表"): the stock items of every department, narrowed by goods
// type or brand, a stock filter or the stock query dialog, with the current item's
// colour-size matrix and picture and four totals in the status bar. Items are corrected
// here (one at a time through the item editor, or in a batch), deleted, cleared, and
// printed as labels.
class TfrmSellCun : public qm::FormWindow<QDialog, Ui::TfrmSellCun> {
    Q_OBJECT
public:
    explicit TfrmSellCun(QWidget* parent = nullptr);
    ~TfrmSellCun() override;

    static QList<qm::GridColumn> gridColumns();

    qm::DataSet* ADOQuery1 = nullptr;
    QList<QLabel*> StatusPanels;          // the four panels of StatusBar1
    QMenu* PopupMenu1 = nullptr;          // the export kinds under 导出数据

    void FormShow() override;
    void ToolButton3Click();
    void ToolButton10Click();
    void ToolButton12Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton15Click();
    void ToolButton7Click();
    void ToolButton9Click();
    void ToolButton14Click();
    void ToolButton16Click();
    void ToolButton17Click();
    void ToolButton1Click();
    void ToolButton2Click();
    void SpeedButton1Click();
    void ComboBox1Change();
    void TreeView1Click();
    // The current row changed: matrix and picture follow it.
    void DataSource1DataChange();

    // Sums the totals over the items meeting the condition into the status bar.
    void showTotals(const qm::SqlCondition& where = {});
    QStringList statusTexts() const;

private:
    void openList(const QString& sql, const QVariantList& values = {});
    void buildTree();
    void showPicture(const QString& picture);
    bool hasCurrentRow() const;
    QString currentText(const QString& field) const;
};

extern TfrmSellCun* frmSellCun;
