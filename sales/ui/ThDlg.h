#pragma once

#include "core/platform/FormWindow.h"
#include "sales/SaleReturn.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmTh;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// "选择退货换货商品": finds the sold line a customer brings back, by exact bill number,
// goods code, name, card, barcode, department or sale day, and shows how its bill was
// paid. 确定 asks, checks the quantity typed into Edit5 and hands the line (Chosen), the
// quantity and what its stock item holds now (Edit7, Edit8) to the POS. The department is
// the user's own unless the user sells from every department.
class TfrmTh : public qm::FormWindow<QDialog, Ui::TfrmTh> {
    Q_OBJECT
public:
    explicit TfrmTh(QWidget* parent = nullptr);
    ~TfrmTh() override;

    // Result: false at every showing and after 取消; true after a confirmed 确定.
    bool Accepted = false;
    // The sold line 确定 took (valid when Accepted).
    qm::SoldLine Chosen;

    QLineEdit* Edit1 = nullptr;   // 单据号码
    QLineEdit* Edit2 = nullptr;   // 产品货号
    QLineEdit* Edit3 = nullptr;   // 产品名称
    QLineEdit* Edit4 = nullptr;   // 会员卡号
    QLineEdit* Edit6 = nullptr;   // 条形码
    QComboBox* ComboBox1 = nullptr;   // 所属部门
    QCheckBox* CheckBox1 = nullptr;   // 销售日期
    QDateEdit* DateTimePicker1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;   // 查询(&F)
    QPushButton* SpeedButton2 = nullptr;   // 清空
    qm::ListGrid* DBGridEh2 = nullptr;
    QLineEdit* Edit5 = nullptr;   // the return quantity
    QLabel* Label7 = nullptr;     // the earlier bill's 现金
    QLabel* Label9 = nullptr;     // 优惠券
    QLabel* Label11 = nullptr;    // 卡内扣除
    QLabel* Label13 = nullptr;    // 刷银联卡
    QLabel* Label15 = nullptr;    // 挂帐
    QLineEdit* Edit7 = nullptr;   // hidden: the stock item's 库存总量
    QLineEdit* Edit8 = nullptr;   // hidden: its 颜色尺码设置
    QPushButton* BitBtn1 = nullptr;   // 确定(&E)
    QPushButton* BitBtn2 = nullptr;   // 取消

    qm::DataSet* ADOQuery1 = nullptr;   // the sold lines found

    void FormShow() override;
    void SpeedButton1Click();
    void SpeedButton2Click();
    void DataSource1DataChange();
    void BitBtn1Click();
    void BitBtn2Click();

    // The boxes as the search takes them.
    qm::SoldLineQuery query() const;

    // Esc and the close box: 取消.
    void reject() override;
};

extern TfrmTh* frmTh;
