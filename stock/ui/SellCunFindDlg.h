#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QMenu;

namespace Ui {
class TfrmSellCunFind;
}

namespace qm {
class DataSet;
class ListGrid;
class MatrixPanel;
struct GridColumn;
} // namespace qm

// The stock query table ("库存查询表"): a read-only list of stock items chosen through the
// stock query dialog, with the colour-size matrix of the current item under it. It opens
// empty at every show; sort, export, print and the column chooser are the list grid's.
// Items with no stock left (0 or less) are tinted.
class TfrmSellCunFind : public qm::FormWindow<QDialog, Ui::TfrmSellCunFind> {
    Q_OBJECT
public:
    explicit TfrmSellCunFind(QWidget* parent = nullptr);
    ~TfrmSellCunFind() override;

    // The grid's columns in order: field, title, width, colour and footer.
    static QList<qm::GridColumn> gridColumns();

    // The goods picture viewer for the current row's 图片 (放大图片); until it is set the
    // button does nothing.
    static std::function<void(const QString& picture)> ShowPicture;

    qm::DataSet* ADOQuery1 = nullptr;
    QMenu* PopupMenu1 = nullptr;         // the export kinds under 导出数据

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void ToolButton7Click();
    void ToolButton8Click();
    // The current row changed: the matrix panel shows its item.
    void DataSource1DataChange();
};

extern TfrmSellCunFind* frmSellCunFind;
