#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmDiaoBoFindIf;
}

namespace qm {
struct TransferQueryInput;
}

// The transfer query dialog ("调拨商品查询"): a condition per filled box on the transfer
// log, matched exactly or, with "模糊查询", anywhere in the text, and a period of days.
// 查询 hands back the statement (SqlText); whatever is typed only ever becomes a bound
// value. A number box that holds no number gives Refusal instead of a statement.
class TfrmDiaoBoFindIf : public qm::FormWindow<QDialog, Ui::TfrmDiaoBoFindIf> {
    Q_OBJECT
public:
    explicit TfrmDiaoBoFindIf(QWidget* parent = nullptr);
    ~TfrmDiaoBoFindIf() override;

    // False at every show, after 清空文本 and after 返回; true after 查询.
    bool Accepted = false;
    qm::SqlStatement SqlText;
    QString Refusal;

    QLineEdit* Edit1 = nullptr;        // 产品货号
    QLineEdit* Edit5 = nullptr;        // 条形码
    QLineEdit* Edit2 = nullptr;        // 产品名称
    QLineEdit* Edit3 = nullptr;        // 调拨数量
    QLineEdit* Edit4 = nullptr;        // 调拨金额
    QComboBox* ComboBox1 = nullptr;    // 调入部门
    QComboBox* ComboBox2 = nullptr;    // 调出部门
    QComboBox* ComboBox3 = nullptr;    // 颜色
    QComboBox* ComboBox5 = nullptr;    // 尺码
    QComboBox* ComboBox4 = nullptr;    // 厂家
    QComboBox* ComboBox6 = nullptr;    // 品牌
    QComboBox* ComboBox9 = nullptr;    // 产品类型
    QComboBox* ComboBox10 = nullptr;   // 计量单位
    QCheckBox* CheckBox1 = nullptr;    // 调拨时间
    QDateEdit* dxDateEdit1 = nullptr;
    QDateEdit* dxDateEdit2 = nullptr;
    QCheckBox* CheckBox2 = nullptr;    // 模糊查询
    QPushButton* BitBtn1 = nullptr;    // 查询
    QPushButton* BitBtn2 = nullptr;    // 清空文本
    QPushButton* BitBtn3 = nullptr;    // 返回

    // The boxes as the person left them.
    qm::TransferQueryInput input() const;

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void CheckBox1Click();

    void reject() override;
};

extern TfrmDiaoBoFindIf* frmDiaoBoFindIf;
