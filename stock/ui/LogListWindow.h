#pragma once

// What the stock log lists share: the transfer register (TfrmDiaobo), the transfer query
// (TfrmDiaoBoFind) and the stock-change register (TfrmkcBd) list one log table in a grid
// with its footer, sort on a title click, add records through another window, delete the
// current log row (the stock keeps what was booked), narrow the list through a query
// dialog, and offer the column chooser, the exports and the print preview.

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

class QMenu;

namespace Ui {
class LogListWindow;
}

namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

class LogListWindow : public qm::FormWindow<QDialog, Ui::LogListWindow> {
    Q_OBJECT
public:
    ~LogListWindow() override;

    qm::DataSet* ADOQuery1 = nullptr;
    QMenu* PopupMenu1 = nullptr;           // the export kinds under 导出数据

    // Opens the list on a statement; false, with the list closed, when it fails.
    bool OpenList(const QString& sql, const QVariantList& values = {});

    void FormShow() override;
    void ToolButton3Click();
    void ToolButton12Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton9Click();
    void ToolButton10Click();

protected:
    LogListWindow(const QString& caption, const QList<qm::GridColumn>& columns, QWidget* parent);

    // What the list shows at "显示全部" (and at the show, unless openAtShow() is false).
    virtual QString allSql() const = 0;
    virtual bool openAtShow() const { return true; }
    // The window that adds records; the list reads the log again afterwards.
    virtual void addRecords() {}
    // The query dialog: the statement to open, or nothing when the person went back. A
    // refusal is shown by the dialog's owner and leaves the list closed.
    virtual std::optional<qm::SqlStatement> askQuery() = 0;
};
