#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TCustPrinter;

namespace Ui {
class TfrmCusYd;
}

// 顾客订货: takes one customer order with its deposit and prints its ticket.
class TfrmCusYd : public qm::FormWindow<QDialog, Ui::TfrmCusYd> {
    Q_OBJECT
public:
    explicit TfrmCusYd(QWidget* parent = nullptr);
    ~TfrmCusYd() override;

    QLineEdit* Edit1 = nullptr;       // 产品编码
    QComboBox* ComboBox1 = nullptr;   // 产品颜色
    QLineEdit* Edit2 = nullptr;       // 产品尺码
    QLineEdit* Edit3 = nullptr;       // 订货数量
    QLineEdit* Edit4 = nullptr;       // 预付金额
    QLineEdit* Edit5 = nullptr;       // 备注信息
    QLineEdit* Edit6 = nullptr;       // 电话姓名
    QDateEdit* DateTimePicker1 = nullptr;   // 订货日期
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消
    TCustPrinter* CustPrinter1 = nullptr;   // the ticket on the Windows printer

    void FormShow() override;
    void BitBtn1Click();

private:
    // False when the receipt port was not ready: the window stays open.
    bool printTicket();
};

extern TfrmCusYd* frmCusYd;
