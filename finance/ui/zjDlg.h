#pragma once

#include "core/platform/FormWindow.h"
#include "finance/FundSummary.h"

#include <QDialog>

class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TCustPrinter;

namespace Ui {
class TfrmZj;
}

// 资金汇总: the till statement of a period for all operators or one, in boxes, two bar
// charts and a ticket. Its openers set the period and the operator before showing it;
// it computes itself when shown.
class TfrmZj : public qm::FormWindow<QDialog, Ui::TfrmZj> {
    Q_OBJECT
public:
    explicit TfrmZj(QWidget* parent = nullptr);
    ~TfrmZj() override;

    QDateEdit* DateTimePicker1 = nullptr;   // 从
    QDateEdit* DateTimePicker2 = nullptr;   // 到
    QComboBox* ComboBox1 = nullptr;         // 操作员
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QLineEdit* Edit12 = nullptr;
    QLineEdit* Edit13 = nullptr;
    QLabel* Label7 = nullptr;    // 收入总额
    QLabel* Label33 = nullptr;   // 支出总额
    QLabel* Label23 = nullptr;   // 剩余总额
    QChartView* Chart1 = nullptr;   // 收入
    QChartView* Chart2 = nullptr;   // 支出
    QPushButton* BitBtn1 = nullptr;   // 统计
    QPushButton* BitBtn2 = nullptr;   // 打印
    QPushButton* BitBtn3 = nullptr;   // 关闭
    TCustPrinter* CustPrinter1 = nullptr;

    // How an opener prepares the window before showing it.
    void preset(const QDate& from, const QDate& to, const QString& operatorText, bool operatorFixed);

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();

private:
    qm::FundSummaryBoxes shownBoxes() const;
    void showFigures(const qm::FundSummaryBoxes& boxes);
};

extern TfrmZj* frmZj;
