#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace Ui {
class Tcusdhfindif;
}

// 兑换查询: the conditions of the exchange records. Accepted stays as the last 查询 or 取消
// left it when the dialog is shown again.
class Tcusdhfindif : public qm::FormWindow<QDialog, Ui::Tcusdhfindif> {
    Q_OBJECT
public:
    explicit Tcusdhfindif(QWidget* parent = nullptr);
    ~Tcusdhfindif() override;

    bool Accepted = false;
    qm::SqlStatement SqlText;

    QLineEdit* Edit1 = nullptr;   // 会员卡号
    QLineEdit* Edit2 = nullptr;   // 会员姓名
    QLineEdit* Edit3 = nullptr;   // 商品编号
    QLineEdit* Edit4 = nullptr;   // 商品名称
    QLineEdit* Edit5 = nullptr;   // 兑换数量
    QLineEdit* Edit6 = nullptr;   // 兑换金额
    QLineEdit* Edit7 = nullptr;   // 兑换积分
    QCheckBox* CheckBox1 = nullptr;   // 兑换日期
    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // 查询
    QPushButton* BitBtn2 = nullptr;   // 清空
    QPushButton* BitBtn3 = nullptr;   // 取消

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};

extern Tcusdhfindif* cusdhfindif;
