#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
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

    QLineEdit* Edit1 = nullptr;      // 会员卡号
    QLineEdit* Edit2 = nullptr;      // 会员姓名
    QLineEdit* Edit3 = nullptr;      // 会员类型
    QLineEdit* Edit4 = nullptr;      // 卡内金额
    QLineEdit* Edit5 = nullptr;      // 会员积分
    QComboBox* ComboBox1 = nullptr;  // 充值金额
    QComboBox* ComboBox2 = nullptr;  // 奖励金额
    QComboBox* ComboBox3 = nullptr;  // 奖励积分
    QSpinBox* UpDown1 = nullptr;
    QSpinBox* UpDown2 = nullptr;
    QSpinBox* UpDown3 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // 确定
    QPushButton* BitBtn2 = nullptr;  // 关闭
    QPushButton* BitBtn3 = nullptr;  // 读卡
    TCustPrinter* CustPrinter1 = nullptr;

    void FormShow() override;
    void Edit1KeyEnter();
    void ReadMemberCard();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    // The trimmed card number whose member the four boxes show; empty before a look-up.
    QString m_shownCard;
    // False when the receipt port was not ready: the rest of the run is left out.
    bool printTicket();
    void stepWith(QSpinBox* arrows, QComboBox* box);
};

extern TfrmCusChongOk* frmCusChongOk;
