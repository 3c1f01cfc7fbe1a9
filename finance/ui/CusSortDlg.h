#pragma once

#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>


namespace Ui {
class TfrmCusSort;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// Member spending ("会员消费排名"): what each member spent and earned in a period, the biggest
// spender first. Every showing starts with a closed list.
class TfrmCusSort : public qm::FormWindow<QDialog, Ui::TfrmCusSort> {
    Q_OBJECT
public:
    explicit TfrmCusSort(QWidget* parent = nullptr);
    ~TfrmCusSort() override;

    static QList<qm::GridColumn> gridColumns();

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
};

extern TfrmCusSort* frmCusSort;
