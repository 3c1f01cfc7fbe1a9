#pragma once

// What the member and recharge lists share (TfrmCusMan, TfrmCusFind, TfrmCusChong,
// TfrmCusChongFind): a maximised list of one query in a grid with footers, a tool bar
// whose buttons each window names, sort on a title click, the four exports, the column
// chooser and printing through a report template with its designer.

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QMenu;
class QToolButton;

namespace Ui {
class MemberListWindow;
}

namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

class MemberListWindow : public qm::FormWindow<QDialog, Ui::MemberListWindow> {
    Q_OBJECT
public:
    ~MemberListWindow() override;

    qm::DataSet* ADOQuery1 = nullptr;
    QMenu* PopupMenu1 = nullptr;   // the export kinds under 导出数据
    QMenu* PopupMenu2 = nullptr;   // 【报表打印】 【报表设计】 under 报表打印

    // The tool button of that caption; nullptr when the window has none.
    QToolButton* toolButton(const QString& caption) const;

    // Opens the list on a statement; a database failure is shown and leaves it closed.
    bool openList(const qm::SqlStatement& statement);

    void printReport();    // 报表打印, 【报表打印】
    void designReport();   // 【报表设计】
    void chooseColumns();  // 选择输出列

protected:
    // The tool bar's buttons in order as (objectName, caption); "导出数据", "报表打印",
    // "选择输出列" and "关闭返回" are wired here, the others by the window.
    MemberListWindow(const QString& caption, const QList<QPair<QString, QString>>& tools,
                     const QList<qm::GridColumn>& columns, QString reportName, QWidget* parent);

private:
    QList<QToolButton*> m_tools;
    QString m_reportName;
};

namespace qm {
// The columns of the member grids; `strong` draws the four amounts bold and coloured.
QList<GridColumn> memberGridColumns(bool strong);
QList<GridColumn> rechargeGridColumns();
// What the shipped report templates print from the member and the recharge lists: read
// even when their columns are hidden, once a list is read as scrolled.
QStringList memberReportFields();
QStringList rechargeReportFields();
} // namespace qm
