#pragma once

#include "core/platform/FormWindow.h"
#include "finance/FundSummary.h"

#include <QDialog>

class QChartView;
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

    QChartView* Chart1 = nullptr;   // 收入
    QChartView* Chart2 = nullptr;   // 支出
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
