#pragma once

#include "core/platform/FormWindow.h"
#include "sales/SaleQueries.h"

#include <QDialog>

class QMenu;

namespace Ui {
class TfrmQtSellFind;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// The front desk's sales query ("销售查询"): the logged-in operator's bills of one day
// (all, sales or returns) with their lines; return bills drawn light green. Open to every
// user: it shows nobody else's bills.
class TfrmQtSellFind : public qm::FormWindow<QDialog, Ui::TfrmQtSellFind> {
    Q_OBJECT
public:
    explicit TfrmQtSellFind(QWidget* parent = nullptr);
    ~TfrmQtSellFind() override;

    qm::DataSet* ADOQuery1 = nullptr;     // the bills
    qm::DataSet* ADOQuery2 = nullptr;     // their lines
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QMenu* PopupMenu3 = nullptr;

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton7Click();
    void DataSource1DataChange();

private:
    void openDay(qm::CashierKind kind);
};

extern TfrmQtSellFind* frmQtSellFind;
