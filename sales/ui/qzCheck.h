#pragma once

#include "core/platform/FormWindow.h"
#include "sales/CreditSettlement.h"

#include <QDialog>

class TCustPrinter;

namespace Ui {
class TfrmqzCheck;
}
namespace qm {
class DataSet;
class ListGrid;
}

// 欠账结帐: the bills still on account, found by number, card, wholesaler or day, settled
// one by one or all listed at once, with a ticket; a line's total may be corrected.
class TfrmqzCheck : public qm::FormWindow<QDialog, Ui::TfrmqzCheck> {
    Q_OBJECT
public:
    explicit TfrmqzCheck(QWidget* parent = nullptr);
    ~TfrmqzCheck() override;

    qm::DataSet* ADOQuery1 = nullptr;
    qm::DataSet* ADOQuery2 = nullptr;
    TCustPrinter* CustPrinter1 = nullptr;

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    void Edit1Change();
    void Edit3Change();
    void ComboBox1Click();
    void DateTimePicker1Change();
    void BitBtn1Click();
    void BitBtn4Click();
    void BitBtn3Click();
    void DBGridEh2DblClick();
    // The settlement ticket of the amount in frmqz.Edit2.
    void prtzd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openBills(const qm::OpenBillFilter& filter);
    void showLinesOfCurrent();
    void resetWindow();
    void askPrint();
    // The bills and lines shown read again, with the sum of the bills.
    void readListsAgain();

    bool m_quiet = false;   // boxes set by the window itself run no filter
    qm::OpenBillFilter m_filter;   // the one the bills were listed by
};

extern TfrmqzCheck* frmqzCheck;
