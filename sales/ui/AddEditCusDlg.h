#pragma once

#include "core/platform/FormWindow.h"
#include "sales/MemberCard.h"

#include <QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class TfrmAddEditCus;
}

// The member card form ("添加" / "修改"): a new card or the member list's current row,
// checked and saved by the member card logic, and the card number written onto the card.
class TfrmAddEditCus : public qm::FormWindow<QDialog, Ui::TfrmAddEditCus> {
    Q_OBJECT
public:
    explicit TfrmAddEditCus(QWidget* parent = nullptr);
    ~TfrmAddEditCus() override;

    QLineEdit* DBEdit1 = nullptr;        // 卡号
    QLineEdit* DBEdit2 = nullptr;        // 姓名
    QComboBox* DBComboBox1 = nullptr;    // 性别
    QComboBox* DBComboBox2 = nullptr;    // 类型
    QLineEdit* DBEdit3 = nullptr;        // 卡内金额 (押金)
    QComboBox* DBComboBox3 = nullptr;    // 证件类型
    QLineEdit* DBEdit4 = nullptr;        // 证件号码
    QLineEdit* DBEdit5 = nullptr;        // 联系电话
    QDateEdit* DBDateEdit1 = nullptr;    // 生日
    QDateEdit* DBDateEdit2 = nullptr;    // 办卡日期
    QPlainTextEdit* DBMemo1 = nullptr;   // 备注
    QLineEdit* Edit1 = nullptr;          // 会员密码
    QPushButton* BitBtn1 = nullptr;      // 保存继续
    QPushButton* BitBtn2 = nullptr;      // 保存退出
    QPushButton* BitBtn3 = nullptr;      // 取消退出
    QPushButton* BitBtn4 = nullptr;      // 写卡[F9]
    QAction* WriteCardAction = nullptr;  // F9

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void WriteMemberCard();

    // What the boxes hold now, and the hidden key of the row being edited (0 for a new card).
    qm::MemberCardTexts texts() const;
    qint64 editedKey() const { return m_key; }

private:
    void startNewCard();
    void showCard(const qm::MemberCardTexts& card);
    bool save();

    qint64 m_key = 0;
    qm::MemberCardTexts m_shown;
};

extern TfrmAddEditCus* frmAddEditCus;
