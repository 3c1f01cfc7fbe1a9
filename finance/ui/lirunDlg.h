#pragma once

#include "core/platform/FormWindow.h"
#include "core/data/SqlText.h"
#include "finance/ProfitAnalysis.h"

#include <QDialog>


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

    qm::DataSet* ADOQuery2 = nullptr;
    // the groupings: by day, goods type, department, brand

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
