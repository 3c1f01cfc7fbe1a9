#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QMenu;

namespace Ui {
class TfrmSy;
}
namespace qm {
class DataSet;
class ListGrid;
struct SqlStatement;
} // namespace qm

// The cashier records ("收银记录"): the bills of an operator (or all) in a period, sales,
// returns or both, with the lines of the current bill below. Return bills are drawn
// light cyan. The list operations act on the bill grid.
class TfrmSy : public qm::FormWindow<QDialog, Ui::TfrmSy> {
    Q_OBJECT
public:
    explicit TfrmSy(QWidget* parent = nullptr);
    ~TfrmSy() override;

    qm::DataSet* ADOQuery1 = nullptr;     // the bills
    qm::DataSet* ADOQuery2 = nullptr;     // the lines of the current bill
    QMenu* PopupMenu1 = nullptr;

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void DataSource1DataChange();

private:
    void openBills(const qm::SqlStatement& s);
};

extern TfrmSy* frmSy;
