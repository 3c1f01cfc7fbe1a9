#pragma once

#include "core/data/DataSet.h"
#include "core/platform/FormWindow.h"
#include "sales/BillInProgress.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QTreeWidgetItem;

namespace Ui {
class TfrmSelectSell;
}

namespace qm {
class ListGrid;
class MatrixPanel;
struct GridColumn;
} // namespace qm

// The POS goods picker ("选择销售商品") over the till's goods search, which the till
// opens and hands over (setGoods) before showing it. With AddLines the picker adds the
// chosen item's lines to the bill in progress itself, priced with the entry the till
// hands over (through the colour x size picker for goods kept by colour and size);
// without, it only says which stock item was chosen, leaving it the current row of the
// search.
class TfrmSelectSell : public qm::FormWindow<QDialog, Ui::TfrmSelectSell> {
    Q_OBJECT
public:
    explicit TfrmSelectSell(QWidget* parent = nullptr);
    ~TfrmSelectSell() override;

    // Set by the caller before every show.
    bool AddLines = true;
    QPointer<qm::BillInProgress> Bill;   // the bill the lines go to
    qm::LineEntry Entry;                  // the quantity, discount and target they take
    void setGoods(qm::DataSet* goods);
    // True after 选择 has run to its end, false after 关闭.
    bool Accepted = false;
    // True when the bill refused a line of the last 选择 (told to the cashier already).
    bool Refused = false;


    static QList<qm::GridColumn> gridColumns();

    void FormShow() override;
    void TreeView1Click(QTreeWidgetItem* node);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    // The current goods row changed: its picture and colour rows.
    void CurrentRowChanged();

    // A search that found one item: 选择 is pressed at once, as if the picker had been
    // shown and the cashier had pressed it.
    void PickOnly();

    // Esc and the close box: 关闭.
    void reject() override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    qm::DataSet* goods() const { return m_goods; }
    bool addLine(const qm::SaleLine& line);
    // 选择 with AddLines: the lines of the current item; false when nothing was added.
    bool addCurrentItem();

    QPointer<qm::DataSet> m_goods;
};

extern TfrmSelectSell* frmSelectSell;

namespace qm {

// The unpriced lines of the stock item at the current row of `item` (the POS and the
// wholesale pickers): one line for goods without a matrix; for goods kept by colour and
// size, one per ticked colour x ticked size of the colour x size picker, colour by
// colour, each for the whole quantity. nullopt when the pick ends without lines: a
// quantity that is no number or a colour row without a colour (both reported), or the
// colour x size picker cancelled.
std::optional<QList<SaleLine>> pickItemLines(const DataSet& item, const QString& quantity,
                                             const QString& salesman);

} // namespace qm
