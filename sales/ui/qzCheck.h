#pragma once

#include "core/platform/FormWindow.h"
#include "sales/CreditSettlement.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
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

    QLineEdit* Edit1 = nullptr;            // 结帐单号
    QLineEdit* Edit3 = nullptr;            // 会员卡号
    QDateEdit* DateTimePicker1 = nullptr;  // 销售日期
    QComboBox* ComboBox1 = nullptr;        // 批发商
    QLabel* Label6 = nullptr;              // 挂帐总额
    qm::ListGrid* DBGridEh1 = nullptr;     // the open bills
    QLineEdit* DBEditEh1 = nullptr;        // 单号 of the current bill
    qm::ListGrid* DBGridEh2 = nullptr;     // their lines
    QPushButton* Button1 = nullptr;        // 显示全部欠账单
    QPushButton* Button2 = nullptr;        // 打印欠账单
    QPushButton* BitBtn1 = nullptr;        // 结帐当前
    QPushButton* BitBtn4 = nullptr;        // 结账全部
    QPushButton* BitBtn3 = nullptr;        // 修改价格
    QPushButton* BitBtn2 = nullptr;        // 退出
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

    bool m_quiet = false;   // boxes set by the window itself run no filter
};

extern TfrmqzCheck* frmqzCheck;
