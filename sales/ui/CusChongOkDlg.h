#pragma once

#include "core/platform/FormWindow.h"
#include "sales/MemberRecharge.h"

#include <QDialog>

class QComboBox;
class QSpinBox;
class TCustPrinter;

namespace Ui {
class TfrmCusChongOk;
}

// 会员充值: one recharge of a member card, booked by the recharge logic, with the
// recharge ticket on the receipt port and the Windows printer on request.
class TfrmCusChongOk : public qm::FormWindow<QDialog, Ui::TfrmCusChongOk> {
    Q_OBJECT
public:
    explicit TfrmCusChongOk(QWidget* parent = nullptr);
    ~TfrmCusChongOk() override;

    TCustPrinter* CustPrinter1 = nullptr;

    void FormShow() override;
    void Edit1KeyEnter();
    void ReadMemberCard();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    // The card box as it was when the member the four boxes show was looked up; empty
    // before a look-up.
    QString m_shownCard;
    qm::MemberOnCard m_shownMember;   // the row the boxes show
    // False when the receipt port was not ready: the rest of the run is left out.
    bool printTicket();
    void stepWith(QSpinBox* arrows, QComboBox* box, double limit);
};

extern TfrmCusChongOk* frmCusChongOk;
