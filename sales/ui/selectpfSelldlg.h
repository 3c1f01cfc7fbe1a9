#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "sales/BillInProgress.h"

#include <QDialog>
#include <QPointer>


namespace Ui {
class TfrmselectpfSell;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// "选择批发销售商品": the goods the wholesale window found, narrowed by department, with
// the current item's picture and remark. 选择 turns the current item into priced lines of
// the wholesale bill (through the colour x size picker for goods kept by colour and
// size), for the quantity, discount and salesman the window hands over.
class TfrmselectpfSell : public qm::FormWindow<QDialog, Ui::TfrmselectpfSell> {
    Q_OBJECT
public:
    explicit TfrmselectpfSell(QWidget* parent = nullptr);
    ~TfrmselectpfSell() override;

    // Set by the wholesale window before every show.
    QPointer<qm::BillInProgress> Bill;
    qm::LineEntry Entry;
    // The last code or barcode search; the department filter narrows it. Empty before the
    // first such search of the run.
    qm::SqlCondition SearchCondition;
    void setGoods(qm::DataSet* goods);
    // True after 选择 has added the lines, false after 关闭.
    bool Accepted = false;
    // True when the bill refused a line of the last 选择 (told to the cashier already).
    bool Refused = false;


    void FormShow() override;
    void ComboBox1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void CurrentRowChanged();
    // A search that found one item: 选择 at once, without showing the picker.
    void PickOnly();
    void reject() override;

private:
    QPointer<qm::DataSet> m_goods;
};

extern TfrmselectpfSell* frmselectpfSell;
