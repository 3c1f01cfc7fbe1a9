#pragma once

#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>


namespace Ui {
class TfrmtxMx;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// The salesmen's sale lines ("推销员推销明细") of a period, of every salesman or of one; the
// lines are read as the list scrolls. Every showing starts with a closed list.
class TfrmtxMx : public qm::FormWindow<QDialog, Ui::TfrmtxMx> {
    Q_OBJECT
public:
    explicit TfrmtxMx(QWidget* parent = nullptr);
    ~TfrmtxMx() override;

    static QList<qm::GridColumn> gridColumns();

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
};

extern TfrmtxMx* frmtxMx;
