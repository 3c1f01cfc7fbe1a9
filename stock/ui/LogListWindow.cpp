/*
 * Hosts one log table in a grid, with the statement, the query dialog and the adding window
 * supplied by the subclass through allSql, askQuery and addRecords. ADOQuery1 is the grid's data
 * set, and the buttons reopen it or act on it. The show and 显示全部 open allSql, 查询 opens what
 * askQuery returns, and adding reads the whole log again afterwards. 删除 removes the current row
 * only after a yes.
 */
#include "stock/ui/LogListWindow.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/data/SqlText.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "ui_LogListWindow.h"

#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

LogListWindow::LogListWindow(const QString& caption, const QList<qm::GridColumn>& columns, QWidget* parent)
    : FormWindow(parent)
{
    setWindowTitle(caption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The window opens maximized, while the grid's minimum size lets it shrink on small screens.
    setWindowState(windowState() | Qt::WindowMaximized);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh1->setColumns(columns);
    ui->DBGridEh1->setDataSet(ADOQuery1);
    // The logs grow without end: read as scrolled. Beside the shown columns only the
    // table's key, which the data set reads by itself, for 删除.
    ui->DBGridEh1->setLargeResult();
    // the grid scrolls: however many columns it has, the window fits a small screen
    ui->DBGridEh1->setMinimumSize(400, 200);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    qm::addExportActions(PopupMenu1, ui->DBGridEh1);
    ui->ToolButton8->setMenu(PopupMenu1);

    connect(ui->ToolButton3, &QToolButton::clicked, this, &LogListWindow::ToolButton3Click);
    connect(ui->ToolButton12, &QToolButton::clicked, this, &LogListWindow::ToolButton12Click);
    connect(ui->ToolButton5, &QToolButton::clicked, this, &LogListWindow::ToolButton5Click);
    connect(ui->ToolButton6, &QToolButton::clicked, this, &LogListWindow::ToolButton6Click);
    connect(ui->ToolButton7, &QToolButton::clicked, this, &LogListWindow::ToolButton7Click);
    connect(ui->ToolButton9, &QToolButton::clicked, this, &LogListWindow::ToolButton9Click);
    connect(ui->ToolButton10, &QToolButton::clicked, this, &LogListWindow::ToolButton10Click);
}

LogListWindow::~LogListWindow() = default;

bool LogListWindow::OpenList(const QString& sql, const QVariantList& values)
{
    return qm::openList(ADOQuery1, {sql, values});
}

void LogListWindow::FormShow()
{
    // A subclass returning false starts with a closed list, so nothing is read until a query or
    // 显示全部.
    if (openAtShow())
        OpenList(allSql());
    else
        ADOQuery1->close();
}

void LogListWindow::ToolButton3Click()
{
    addRecords();
    // The reopen runs only after addRecords returns, so records added there appear in the list.
    OpenList(allSql());
}

// 删除: the log row only; the stock keeps what the record booked.
void LogListWindow::ToolButton12Click()
{
    // Nothing is deleted with a closed list or with no current row, which recNo reports as below
    // zero.
    if (!ADOQuery1->isActive() || ADOQuery1->recNo() < 0)
        return;
    if (!qm::askYesNo(u"是否确定删除当前记录？(Y/N)"_s))
        return;
    qm::guarded([&] { ADOQuery1->remove(); });
}

void LogListWindow::ToolButton5Click()
{
    std::optional<qm::SqlStatement> statement;
    // A throw from the query dialog stops here and leaves the list as it was; an empty optional,
    // meaning the person went back, also changes nothing.
    if (!qm::guarded([&] { statement = askQuery(); }))
        return;
    if (statement) {
        // An empty statement closes the list instead of opening every row.
        if (statement->isEmpty())
            ADOQuery1->close();
        else
            OpenList(statement->text, statement->values);
    }
}

void LogListWindow::ToolButton6Click()
{
    OpenList(allSql());
}

void LogListWindow::ToolButton7Click()
{
    chooseGridColumns(*ui->DBGridEh1);
}

void LogListWindow::ToolButton9Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1, windowTitle());
}

void LogListWindow::ToolButton10Click()
{
    reject();
}
