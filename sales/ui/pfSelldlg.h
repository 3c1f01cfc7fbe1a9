#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "sales/BillInProgress.h"
#include "sales/ReceiptText.h"

#include <QDialog>
#include <QList>

#include <memory>

class QAction;
class QLineEdit;
class QTimer;
class QTreeView;
class TCustPrinter;

namespace Ui {
class TfrmpfSell;
}
namespace qm {
class BillLinesModel;
class DataSet;
class IniFile;
class Report;
} // namespace qm

// "批发销售": sells goods from stock to a wholesaler at the wholesaler's delivery
// discount and takes wholesale returns. The bill is a BillInProgress in wholesale mode;
// the checkout stores it through the wholesale save (header, lines, stock and counter in
// one transaction), then opens the drawer and prints the wholesale receipt. A stored bill
// stays on screen until the next bill when the drawer or a printer fails, and is never
// stored a second time.
class TfrmpfSell : public qm::FormWindow<QDialog, Ui::TfrmpfSell> {
    Q_OBJECT
public:
    explicit TfrmpfSell(QWidget* parent = nullptr);
    ~TfrmpfSell() override;

    // ---- Window fields ------------------------------------------------------------------
    qm::BillInProgress* Bill = nullptr;
    qm::BillLinesModel* Lines = nullptr;
    qm::DataSet* ADOQuery1 = nullptr;      // the goods found
    // The last code or barcode search (SearchSql); the picker's department filter narrows it.
    qm::SqlCondition SearchCondition;
    std::unique_ptr<qm::IniFile> IniFile;
    QTimer* Timer1 = nullptr;
    TCustPrinter* CustPrinter1 = nullptr;
    std::unique_ptr<qm::Report> frReport1;

    // ---- Controls -----------------------------------------------------------------------

    QAction* Action1 = nullptr;   // F5 checkout
    QAction* Action2 = nullptr;   // F6 delete
    QAction* Action3 = nullptr;   // F7 edit
    QAction* Action4 = nullptr;   // F8 new bill
    QAction* Action5 = nullptr;   // F2 code box
    QAction* Action6 = nullptr;   // F1 return
    QAction* Action7 = nullptr;   // F3 barcode box
    QAction* Action8 = nullptr;   // F9 cash box

    // ---- Handlers -----------------------------------------------------------------------
    void FormShow() override;
    void Timer1Timer();
    void BitBtn5Click();      // new bill
    void BitBtn1Click();      // checkout
    void BitBtn2Click();      // delete the selected line
    void BitBtn3Click();      // edit the selected line
    void BitBtn6Click();      // return a sold line
    void BitBtn7Click();      // sales records
    void ComboBox2Click();    // a wholesaler picked from the list
    void ComboBox2KeyPress(); // Enter in the wholesaler box
    void SpeedButton2Click(); // search by goods code
    void SpeedButton3Click(); // search by barcode
    void Button4Click();      // advanced search
    void CheckBox1Click();
    void CheckBox2Click();
    void tendersChanged();
    // One print run of the wholesale receipt of the bill on screen. False when a failure
    // ends the checkout.
    bool SellPrint();

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void connectControls();
    bool checkWholesaler();
    void refuseUnclearWholesaler();
    bool checkEntryBoxes();
    void searchGoods(QLineEdit* box, qm::Column column);
    class TfrmselectpfSell* preparePicker();
    void selectLast();
    void warnEmptyList();
    void writeShortestTotals();
    void writeQuantityTotal();
    // The bill on screen as its receipt prints it: the totals and tenders as the boxes
    // show them.
    qm::WholesaleReceiptData receiptData() const;

    QList<QAction*> m_actions;
    // The wholesaler list was opened since the box was last typed in: only a name taken
    // from it brings its discount (Qt also "activates" a typed name as the box loses focus).
    bool m_listOpened = false;
};

extern TfrmpfSell* frmpfSell;
