#pragma once

#include "core/platform/FormWindow.h"
#include "sales/SaleReturn.h"

#include <QDialog>


namespace Ui {
class TfrmTh;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// "选择退货换货商品": finds the sold line a customer brings back, by exact bill number,
// goods code, name, card, barcode, department or sale day, and shows how its bill was
// paid. 确定 asks, checks the quantity typed into Edit5 and hands the line (Chosen), the
// quantity and what its stock item holds now (Edit7, Edit8) to the POS. The department is
// the user's own unless the user sells from every department.
class TfrmTh : public qm::FormWindow<QDialog, Ui::TfrmTh> {
    Q_OBJECT
public:
    explicit TfrmTh(QWidget* parent = nullptr);
    ~TfrmTh() override;

    // Result: false at every showing and after 取消; true after a confirmed 确定.
    bool Accepted = false;
    // The sold line 确定 took (valid when Accepted).
    qm::SoldLine Chosen;


    qm::DataSet* ADOQuery1 = nullptr;   // the sold lines found

    void FormShow() override;
    void SpeedButton1Click();
    void SpeedButton2Click();
    void DataSource1DataChange();
    void BitBtn1Click();
    void BitBtn2Click();

    // The boxes as the search takes them.
    qm::SoldLineQuery query() const;

    // Esc and the close box: 取消.
    void reject() override;
};

extern TfrmTh* frmTh;
