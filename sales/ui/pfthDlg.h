#pragma once

#include "core/platform/FormWindow.h"
#include "sales/Wholesale.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Ui {
class Tfrmpfth;
}
namespace qm {
class DataSet;
class ListGrid;
struct GridColumn;
} // namespace qm

// "批发退货": finds a sold line (wholesale or retail) by exact conditions and hands it to
// the wholesale window with the quantity to take back. A sold line can be returned again
// and again: each return is checked only against the line's own sold quantity.
class Tfrmpfth : public qm::FormWindow<QDialog, Ui::Tfrmpfth> {
    Q_OBJECT
public:
    explicit Tfrmpfth(QWidget* parent = nullptr);
    ~Tfrmpfth() override;

    // True after a confirmed 确定; false after 清空 (so at every showing) and 取消.
    bool Accepted = false;

    QLineEdit* Edit1 = nullptr;    // 单据号
    QLineEdit* Edit2 = nullptr;    // 产品货号
    QLineEdit* Edit3 = nullptr;    // 产品名称
    QComboBox* edit4 = nullptr;    // 批发商
    QLineEdit* Edit6 = nullptr;    // 条形码
    QCheckBox* CheckBox1 = nullptr;          // 销售日期
    QDateEdit* DateTimePicker1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;     // 查询(&F)
    QToolButton* SpeedButton2 = nullptr;     // 清空
    qm::ListGrid* DBGridEh2 = nullptr;
    QLineEdit* Edit5 = nullptr;    // the return quantity
    QLineEdit* Edit7 = nullptr;    // hidden: the stock item's 库存总量
    QLineEdit* Edit8 = nullptr;    // hidden: the stock item's 颜色尺码设置
    QPushButton* BitBtn1 = nullptr;          // 确定
    QPushButton* BitBtn2 = nullptr;          // 取消
    qm::DataSet* ADOQuery1 = nullptr;        // the sold lines found

    static QList<qm::GridColumn> gridColumns();

    void FormShow() override;
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void reject() override;

    // The chosen sold line with the hidden stock figures; valid after Accepted.
    qm::SoldLine ChosenLine() const;
    // The stock item's figures as read when the return was chosen (Edit7, Edit8).
    qm::StockValues ChosenStock() const;
    // The return quantity typed; valid after Accepted.
    double ReturnQuantity() const;
};

extern Tfrmpfth* frmpfth;
