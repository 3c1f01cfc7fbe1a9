#pragma once

#include "core/platform/FormWindow.h"
#include "core/data/SqlText.h"
#include "finance/ProfitAnalysis.h"

#include <QDialog>

class QCalendarWidget;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace Ui {
class TfrmLiRun;
}
namespace qm {
class DataSet;
class ListGrid;
class ProfitChart;
} // namespace qm

// 利润分析: the sale lines of a period with their cost and profit — the totals in the black
// band, every line in the detail grid, and the same sums by day, goods type, department
// and brand, each a grid with its bar chart. A day clicked in the calendar shows that day
// alone (the band keeps the period). Opened maximised by its three menu items, which set
// the period and click 统计 first; the window keeps what it shows between showings.
class TfrmLiRun : public qm::FormWindow<QDialog, Ui::TfrmLiRun> {
    Q_OBJECT
public:
    explicit TfrmLiRun(QWidget* parent = nullptr);
    ~TfrmLiRun() override;

    QLineEdit* Edit12 = nullptr;   // 销售总额
    QLineEdit* Edit14 = nullptr;   // 成本
    QLineEdit* Edit2 = nullptr;    // 利润
    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // 统计
    QPushButton* Button1 = nullptr;   // 报表打印
    QPushButton* Button2 = nullptr;   // 导出Excel
    QPushButton* Button3 = nullptr;   // 选择输出列
    QPushButton* BitBtn2 = nullptr;   // 关闭
    QCalendarWidget* MonthCalendar1 = nullptr;
    QLabel* Label5 = nullptr;   // 日期
    QLabel* Label6 = nullptr;   // 星期
    QLabel* Label7 = nullptr;   // 销售额
    QLabel* Label8 = nullptr;   // 成本
    QLabel* Label9 = nullptr;   // 利润
    QTabWidget* PageControl2 = nullptr;
    qm::ListGrid* DBGridEh2 = nullptr;   // 销售记录明细
    qm::DataSet* ADOQuery2 = nullptr;
    // the groupings: by day, goods type, department, brand
    qm::ListGrid* DBGridEh1 = nullptr;
    qm::ListGrid* DBGridEh3 = nullptr;
    qm::ListGrid* DBGridEh4 = nullptr;
    qm::ListGrid* DBGridEh5 = nullptr;
    qm::ProfitChart* Chart1 = nullptr;
    qm::ProfitChart* Chart2 = nullptr;
    qm::ProfitChart* Chart3 = nullptr;
    qm::ProfitChart* Chart4 = nullptr;

    // The grid and chart of a grouping.
    qm::ListGrid* groupGrid(qm::ProfitGroup group) const;
    qm::ProfitChart* groupChart(qm::ProfitGroup group) const;

    // How an opener prepares the window before showing it: the period, then 统计.
    void preset(const QDate& from, const QDate& to);

    void FormShow() override;
    void BitBtn1Click();
    // The calendar's day alone.
    void MonthCalendar1Click();

private:
    // The detail, the groupings and their charts over the lines; the totals to the band
    // or to the day's labels. A statement that fails stops the rest.
    void analyse(const qm::SqlCondition& lines, bool period);
    void clearCharts();

    QList<qm::DataSet*> m_groups;
};

extern TfrmLiRun* frmLiRun;
