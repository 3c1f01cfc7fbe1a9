#pragma once

#include "core/platform/GridColumns.h"
#include "finance/CategoryStatistics.h"
#include "finance/ui/StatChart.h"

#include <QList>
#include <QObject>
#include <QString>

class QDateEdit;
class QRadioButton;
class QTabBar;

namespace qm {

class DataSet;
class ListGrid;

// What the three category statistics windows share: the grouping tabs, the grouped list
// and one chart per measure. A tab change runs the statistics at once; the kind buttons
// redraw the charts from the points already read; a title click sorts the list and
// charts the groups in the new order.
class CategoryStatPanel : public QObject {
    Q_OBJECT
public:
    struct Controls {
        DataSet* query = nullptr;
        ListGrid* grid = nullptr;
        QTabBar* tabs = nullptr;
        QList<StatChart*> charts;           // one per statMeasures(source), in order (four at most)
        QRadioButton* bar = nullptr;        // 柱形
        QRadioButton* pie = nullptr;        // 饼型
        QRadioButton* line = nullptr;       // 线形
        QRadioButton* all = nullptr;        // 全部 (none for the stock)
        QRadioButton* forward = nullptr;    // 销售 / 进货
        QRadioButton* returns = nullptr;    // 退货
        QDateEdit* from = nullptr;
        QDateEdit* to = nullptr;
    };

    CategoryStatPanel(StatSource source, const Controls& controls, QObject* parent);

    // The grid's columns: the key 操作 and the measures, with their footers.
    static QList<GridColumn> gridColumns(StatSource source);

    // Runs the grouped statement for the column, charts every group and titles the key
    // column. A failing statement leaves the grid closed and the charts empty.
    void opendata(const QString& field, const QString& title);
    // Draws every chart as the checked kind button says.
    void showShape();
    // 开始统计 and a tab change: the active tab's statistics, then the chart kind.
    void runActiveTab();
    // On showing: nothing listed or charted; today's period; the first tab when asked.
    void reset(bool firstTab);

private:
    void onTitleClicked(int column);
    void fillCharts(int fromRow);
    void clearCharts();

    StatSource m_source;
    Controls m_c;
    bool m_resetting = false;
};

} // namespace qm
