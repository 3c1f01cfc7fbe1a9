#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "sales/MemberCard.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmCusFindIf;
}

// 会员资料查询条件: the member query dialog. Accepted and SqlText keep the last 查询 or
// 返回 across shows, so closing it by the close box repeats the earlier query.
class TfrmCusFindIf : public qm::FormWindow<QDialog, Ui::TfrmCusFindIf> {
    Q_OBJECT
public:
    explicit TfrmCusFindIf(QWidget* parent = nullptr);
    ~TfrmCusFindIf() override;

    bool Accepted = false;
    qm::SqlStatement SqlText;
    // The 押金 text when it held no number (SqlText is empty then).
    QString BadNumber;

    QLineEdit* Edit1 = nullptr;          // 卡号
    QLineEdit* Edit2 = nullptr;          // 姓名
    QComboBox* ComboBox1 = nullptr;      // 性别
    QComboBox* ComboBox2 = nullptr;      // 证件类型
    QComboBox* ComboBox3 = nullptr;      // 类型
    QLineEdit* Edit3 = nullptr;          // 押金
    QLineEdit* Edit4 = nullptr;          // 电话
    QLineEdit* Edit5 = nullptr;          // 证件号码
    QDateEdit* DateEdit1 = nullptr;      // 生日
    QComboBox* ComboBox4 = nullptr;      // 状态
    QCheckBox* CheckBox1 = nullptr;      // 办卡日期
    QDateEdit* DateTimePicker1 = nullptr;   // 从
    QDateEdit* DateTimePicker2 = nullptr;   // 到
    QPushButton* BitBtn1 = nullptr;      // 查询
    QPushButton* BitBtn2 = nullptr;      // 清空文本
    QPushButton* BitBtn3 = nullptr;      // 返回

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    qm::MemberQueryTexts texts() const;
};

extern TfrmCusFindIf* frmCusFindIf;
