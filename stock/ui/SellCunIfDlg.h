#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QString>
#include <QVariantList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmSellCunIf;
}

// The stock query dialog ("销售库存查询条件"): one instance for the whole run. The person
// fills any of thirteen boxes and a purchase-date range; 查询 hands back the condition on
// [销售库存] as a value (WhereText) and the statement over it (SqlText). Whatever is typed
// only ever becomes a bound value: a quote, "--", "%" or "_" is matched as the character
// it is.
//
// Callers show it modally and, when Accepted, either open SqlText or add WhereText to a
// statement of their own. WhereText is shared between windows: it keeps the condition of
// the last 查询 made anywhere, also after a later 返回.
class TfrmSellCunIf : public qm::FormWindow<QDialog, Ui::TfrmSellCunIf> {
    Q_OBJECT
public:
    explicit TfrmSellCunIf(QWidget* parent = nullptr);
    ~TfrmSellCunIf() override;

    // False at every show and after 返回; true after 查询.
    bool Accepted = false;
    // "select * from [销售库存]" with " where " and the condition when there is one;
    // emptied at every show.
    qm::SqlStatement SqlText;
    // The condition alone; empty when no term was given. Only 查询 sets it.
    qm::SqlCondition WhereText;

    QLineEdit* Edit1 = nullptr;        // 产品货号
    QLineEdit* Edit4 = nullptr;        // 条形码
    QLineEdit* Edit2 = nullptr;        // 产品名称
    QLineEdit* Edit3 = nullptr;        // 名称拼音
    QComboBox* ComboBox1 = nullptr;    // 季节
    QComboBox* ComboBox2 = nullptr;    // 所属部门
    QComboBox* ComboBox3 = nullptr;    // 尺码名称
    QComboBox* ComboBox5 = nullptr;    // 颜色
    QComboBox* ComboBox7 = nullptr;    // 尺码
    QComboBox* ComboBox4 = nullptr;    // 厂家
    QComboBox* ComboBox6 = nullptr;    // 品牌
    QComboBox* ComboBox9 = nullptr;    // 产品类型
    QComboBox* ComboBox10 = nullptr;   // 计量单位
    QCheckBox* CheckBox1 = nullptr;    // 进货日期
    QDateEdit* dxDateEdit1 = nullptr;
    QDateEdit* dxDateEdit2 = nullptr;
    QCheckBox* CheckBox2 = nullptr;    // 模糊查询
    QPushButton* BitBtn1 = nullptr;    // 查询(&E)
    QPushButton* BitBtn2 = nullptr;    // 清空文本
    QPushButton* BitBtn3 = nullptr;    // 返回

    // The department every query of this user is held to: the login's sales department
    // unless that is "全部" (or empty); empty when the user may query any department.
    QString lockedDepartment() const { return m_lockedDepartment; }

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void CheckBox1Click();

    // Esc and the close box: 返回.
    void reject() override;

private:
    // The condition the boxes describe, terms in the order the matching mode gives.
    qm::SqlCondition buildCondition() const;
    void fillChoices();

    QString m_lockedDepartment;
};

extern TfrmSellCunIf* frmSellCunIf;
