#pragma once

#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>


namespace Ui {
class TfrmSellSort;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// Best-selling goods ("畅销商品排行榜"): quantity, amount, cost and profit per goods code over
// a period, of every brand or of one. Every showing starts with a closed list.
class TfrmSellSort : public qm::FormWindow<QDialog, Ui::TfrmSellSort> {
    Q_OBJECT
public:
    explicit TfrmSellSort(QWidget* parent = nullptr);
    ~TfrmSellSort() override;

    static QList<qm::GridColumn> gridColumns();

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
};

extern TfrmSellSort* frmSellSort;
