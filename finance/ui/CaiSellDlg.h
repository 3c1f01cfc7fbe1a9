#pragma once

#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>


namespace Ui {
class TfrmCaiSort;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// The salesmen's commission summary ("推销员推销汇总"): lines, quantity, amount and commission per
// salesman in a period, by the goods' commission per unit or by the share `tc` of the
// settings file, read again at every showing. No title sort.
class TfrmCaiSort : public qm::FormWindow<QDialog, Ui::TfrmCaiSort> {
    Q_OBJECT
public:
    explicit TfrmCaiSort(QWidget* parent = nullptr);
    ~TfrmCaiSort() override;

    static QList<qm::GridColumn> gridColumns();

    // The share as the settings file holds it, read at showing.
    QString tc;
    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
};

extern TfrmCaiSort* frmCaiSort;
