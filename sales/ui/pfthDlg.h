#pragma once

#include "core/platform/FormWindow.h"
#include "sales/Wholesale.h"

#include <QDialog>


namespace Ui {
class Tfrmpfth;
}
namespace qm {
class DataSet;
class ListGrid;
struct GridColumn;
} // namespace qm

// "批发退货": finds a sold line (wholesale or retail) by exact conditions and hands it to
// the wholesale window with the quantity to take back. A sold line can be returned again
// and again: each return is checked only against the line's own sold quantity.
class Tfrmpfth : public qm::FormWindow<QDialog, Ui::Tfrmpfth> {
    Q_OBJECT
public:
    explicit Tfrmpfth(QWidget* parent = nullptr);
    ~Tfrmpfth() override;

    // True after a confirmed 确定; false after 清空 (so at every showing) and 取消.
    bool Accepted = false;

    qm::DataSet* ADOQuery1 = nullptr;        // the sold lines found

    static QList<qm::GridColumn> gridColumns();

    void FormShow() override;
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void reject() override;

    // The chosen sold line with the hidden stock figures; valid after Accepted.
    qm::SoldLine ChosenLine() const;
    // The stock item's figures as read when the return was chosen (Edit7, Edit8).
    qm::StockValues ChosenStock() const;
    // The return quantity typed; valid after Accepted.
    double ReturnQuantity() const;
};

extern Tfrmpfth* frmpfth;
