#pragma once

#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>

class QMenu;

namespace Ui {
class TfrmCunSort;
}

namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// Stock ranking ("库存量排名统计"): the given number of stock items with the most stock,
// printed through the template report/sellcunrep.frf. Every show starts with an empty list
// and the count 10.
class TfrmCunSort : public qm::FormWindow<QDialog, Ui::TfrmCunSort> {
    Q_OBJECT
public:
    explicit TfrmCunSort(QWidget* parent = nullptr);
    ~TfrmCunSort() override;

    static QList<qm::GridColumn> gridColumns();

    qm::DataSet* ADOQuery1 = nullptr;
    QMenu* PopupMenu1 = nullptr;      // the export kinds, under 导出数据

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    void Button4Click();
};

extern TfrmCunSort* frmCunSort;
