#pragma once

#include "core/platform/FormWindow.h"
#include "sales/BillInProgress.h"
#include "sales/SaleLine.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QAction;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeView;

namespace Ui {
class TfrmSellMan;
}

namespace qm {
class BillLinesModel;
class DataSet;
class IniFile;
class Report;
} // namespace qm

class TCustPrinter;

// The front-desk point-of-sale window. A cashier sells one bill at a time: goods lines go
// into the sale list and the gift list, the bill is sold in retail or member mode, and
// the tenders are typed into the tender boxes. The bill itself is the BillInProgress
// object `Bill`: the lists are views of its lines, the boxes show its member, totals and
// tenders, and every window the POS opens (the goods picker, the receipt, held bills,
// returns, the points exchange) works on that object rather than on these controls.
//
// Every hot key is a window-wide action, so it works wherever the focus is; Del and the
// other action keys win over the text boxes as they do in the shop's old tills.
class TfrmSellMan : public qm::FormWindow<QDialog, Ui::TfrmSellMan> {
    Q_OBJECT
public:
    explicit TfrmSellMan(QWidget* parent = nullptr);
    ~TfrmSellMan() override;

    // The front-desk program captions SpeedButton21 "【自定票据】", the back-office program
    // "【自定内容】"; set by the program's main() before the window is created.
    static void setFrontDeskProgram(bool frontDesk);

    // ---- Window fields ----------------------------------------------------------------
    qm::BillInProgress* Bill = nullptr;     // the bill being rung up
    qm::BillLinesModel* Lines = nullptr;    // its lines, shown by ListView1 and ListView2
    qm::DataSet* ADOQuery1 = nullptr;   // the goods search; keeps the last one
    std::unique_ptr<qm::IniFile> IniFile;   // setini/init_ini.ini, opened when shown
    QTimer* Timer1 = nullptr;     // the clock
    TCustPrinter* CustPrinter1 = nullptr;      // the receipt on the Windows printer; made on first use
    std::unique_ptr<qm::Report> frReport1;     // the receipt through the shop's template

    // ---- Controls ---------------------------------------------------------------------







    // The side buttons, SpeedButton4 to SpeedButton21 (there is no SpeedButton3).
    QPushButton* sideButton(int number) const;

    QAction* Action1 = nullptr;    // F9 checkout
    QAction* Action2 = nullptr;    // Del delete line
    QAction* Action3 = nullptr;    // F7 edit line
    QAction* Action4 = nullptr;    // F8 new bill
    QAction* Action5 = nullptr;    // F2 code box
    QAction* Action6 = nullptr;    // F3 gift target
    QAction* Action7 = nullptr;    // F4 quantity
    QAction* Action8 = nullptr;    // F12 card read
    QAction* Action9 = nullptr;    // F1 mode
    QAction* Action10 = nullptr;   // F10 hold
    QAction* Action11 = nullptr;   // F11 recall
    QAction* Action12 = nullptr;   // F6 salesman
    QAction* Action13 = nullptr;   // F5 discount

    // ---- Handlers ---------------------------------------------------------------------
    void FormShow() override;
    void FormResize();
    void Timer1Timer();

    void Action1Execute();   // checkout
    void Action2Execute();   // delete the selected sale line
    void Action3Execute();   // edit the selected sale line
    void Action4Execute();   // new bill
    void Action6Execute();   // switch the gift target
    void Action8Execute();   // read the member card
    void Action9Execute();   // switch retail / member
    void Action10Execute();  // hold the bill
    void Action11Execute();  // recall a held bill

    void RadioButton1Click();   // retail mode
    void RadioButton2Click();   // member mode
    void SpeedButton1Click();   // member lookup
    // The member lookup: true when the card box's member is found and shown.
    bool lookUpMember();
    void SpeedButton2Click();   // sale entry from the code box
    void Button4Click();        // advanced search
    void Button1Click();        // move a sale line to the gift list
    void Button2Click();        // move a gift line back
    void ListView2DblClick();   // delete the selected gift line
    void ComboBox1Click();      // give the salesman to the lines without one
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void SpeedButtonClick(int number);   // the side buttons
    void SpeedButton13Click();  // customer return
    void SpeedButton15Click();  // customer exchange
    void SpeedButton16Click();  // screen lock
    void BitBtn4Click();        // close, asking first

    // Draws the next free bill number for the bill.
    void GetRadomNumStr();
    // One print run of the receipt of the bill on screen, on every output the login state
    // names. False when a failure ended it in a way that ends the checkout too.
    bool SellPrint();

    // ---- Sale entry --------------------------------------------------------------------
    // Member mode wants a card number, and a quantity and a discount must be there; each
    // refusal shows its message and moves the focus. False when refused.
    bool CheckEntryBoxes();
    // The entry boxes as a new line takes them.
    qm::LineEntry entry() const;
    // Prices the line with the entry boxes and adds it to the bill; a quantity or discount
    // that is not a number is reported and adds nothing.
    bool AddLine(const qm::SaleLine& line);
    // The quantity box as a number; reported when it is not one.
    std::optional<double> EntryQuantity();

    // ---- The bill on screen -----------------------------------------------------------
    bool memberMode() const;
    bool giftTarget() const;

    // Esc, "退出ESC" and the close box: asks before the window closes.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void connectControls();
    void setupLists();
    void setRetailBoxes();
    void enterRetailMode();
    void enterMemberMode();
    void resetTenderCaptions();
    void writeTotals();
    void selectLast(QTreeView* list);
    void scannedCode(const QString& code);
    void tenderChanged(QLineEdit* box);
    void showEntryFault(const qm::EntryFault& fault);
    void showMember();
    void showRightMissing(const QString& message);
    void showRefusal(const qm::CheckoutRefusal& refusal);
    void warnEmptySaleList();
    void selectCodeBox();
    // The sold line chosen in the return window comes back as a negative line, with the
    // tenders taken from its bill; false when none was chosen.
    bool takeBackSoldLine();
    // Hands the goods search and the bill to the goods picker before it is shown.
    class TfrmSelectSell* preparePicker(bool addLines);

    QList<QAction*> m_actions;
};

extern TfrmSellMan* frmSellMan;
