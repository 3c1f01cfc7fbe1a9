#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "sales/SaleQueries.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmHistoryIf;
}

// The sale-line condition dialog ("查询条件") of the sale-line lists and the receipt
// reprint. Every show starts blank; 查询 hands the condition back in WhereText (empty
// when nothing was filled in) with Accepted set.
class TfrmHistoryIf : public qm::FormWindow<QDialog, Ui::TfrmHistoryIf> {
    Q_OBJECT
public:
    explicit TfrmHistoryIf(QWidget* parent = nullptr);
    ~TfrmHistoryIf() override;

    bool Accepted = false;
    qm::SqlCondition WhereText;

    QLineEdit* Edit1 = nullptr;       // 产品货号
    QLineEdit* Edit2 = nullptr;       // 条形码
    QLineEdit* Edit3 = nullptr;       // 产品名称
    QLineEdit* Edit4 = nullptr;       // 会员卡号
    QLineEdit* Edit5 = nullptr;       // 单据号
    QLineEdit* Edit6 = nullptr;       // 销售数量
    QLineEdit* Edit7 = nullptr;       // 销售金额
    QComboBox* ComboBox1 = nullptr;   // 产品类型
    QComboBox* ComboBox2 = nullptr;   // 所属部门
    QComboBox* ComboBox3 = nullptr;   // 品牌
    QComboBox* ComboBox4 = nullptr;   // 季节
    QComboBox* ComboBox5 = nullptr;   // 计量单位
    QComboBox* ComboBox6 = nullptr;   // 颜色
    QComboBox* ComboBox7 = nullptr;   // 尺码
    QComboBox* ComboBox8 = nullptr;   // 进货厂家
    QComboBox* ComboBox9 = nullptr;   // 批发商
    QCheckBox* CheckBox1 = nullptr;   // 销售日期
    QCheckBox* CheckBox2 = nullptr;   // 模糊查询
    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // 查询(&E)
    QPushButton* BitBtn2 = nullptr;   // 清空文本
    QPushButton* BitBtn3 = nullptr;   // 返回

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void CheckBox1Click();

    // What the boxes hold now.
    qm::SaleLineQueryInput input() const;
};

extern TfrmHistoryIf* frmHistoryIf;

namespace qm {
// The dialog shown modally over the caller: its condition after 查询, nullopt otherwise.
std::optional<SqlCondition> askSaleLineCondition();
} // namespace qm
