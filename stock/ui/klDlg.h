#pragma once

#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>

class QMenu;

namespace Ui {
class Tfrmkl;
}

namespace qm {
class DataSet;
class ListGrid;
class MatrixPanel;
} // namespace qm

// Stock age ("库龄时间统计"): the stock items purchased at least the given number of days
// before today (the application clock's), oldest first, with the colour-size matrix of
// the current item below. Items with no stock left are tinted. The grid's columns follow
// the layout table [库存资料_界面] at every show; every show starts with an empty list.
class Tfrmkl : public qm::FormWindow<QDialog, Ui::Tfrmkl> {
    Q_OBJECT
public:
    explicit Tfrmkl(QWidget* parent = nullptr);
    ~Tfrmkl() override;

    // The 21 columns, in the order of the layout table's rows.
    static QList<qm::GridColumn> gridColumns();

    qm::DataSet* ADOQuery1 = nullptr;   // the list
    qm::DataSet* ADOQuery2 = nullptr;   // the layout table
    QMenu* PopupMenu1 = nullptr;

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void DataSource1DataChange();
};

extern Tfrmkl* frmkl;
