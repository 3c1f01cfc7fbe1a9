#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmJinMingXiIf;
}

// The purchase query conditions ("进货明细查询") of the four purchase lists: one instance
// for the whole run, cleared at every show, so no condition survives from one use to the
// next. 查询 hands back the condition on [商品资料] as a value (WhereText); whatever was
// typed only ever becomes a bound value.
class TfrmJinMingXiIf : public qm::FormWindow<QDialog, Ui::TfrmJinMingXiIf> {
    Q_OBJECT
public:
    explicit TfrmJinMingXiIf(QWidget* parent = nullptr);
    ~TfrmJinMingXiIf() override;

    // False at every show and after 返回; true after 查询.
    bool Accepted = false;
    // The condition alone; empty when nothing was filled in.
    qm::SqlCondition WhereText;

    QLineEdit* Edit1 = nullptr;        // 产品货号
    QLineEdit* Edit2 = nullptr;        // 产品名称
    QLineEdit* Edit3 = nullptr;        // 名称拼音
    QLineEdit* Edit4 = nullptr;        // 条形码
    QComboBox* ComboBox4 = nullptr;    // 所属部门
    QComboBox* ComboBox5 = nullptr;    // 厂家
    QComboBox* ComboBox6 = nullptr;    // 品牌
    QComboBox* ComboBox9 = nullptr;    // 产品类型
    QComboBox* ComboBox10 = nullptr;   // 计量单位
    QComboBox* ComboBox1 = nullptr;    // 季节
    QComboBox* ComboBox2 = nullptr;    // 颜色
    QComboBox* ComboBox7 = nullptr;    // 尺码
    QCheckBox* CheckBox1 = nullptr;    // 进货日期
    QDateEdit* dxDateEdit1 = nullptr;
    QDateEdit* dxDateEdit2 = nullptr;
    QPushButton* BitBtn1 = nullptr;    // 查询
    QPushButton* BitBtn2 = nullptr;    // 清空文本
    QPushButton* BitBtn3 = nullptr;    // 返回

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void CheckBox1Click();

    // Esc and the close box: 返回.
    void reject() override;
};

extern TfrmJinMingXiIf* frmJinMingXiIf;
