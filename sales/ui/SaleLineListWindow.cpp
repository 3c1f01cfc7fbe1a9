/*
 * Base window of the sale-line lists. The constructor lays out the grid from the SaleLineGrid kind
 * and binds it to ADOQuery1 in large-result mode, with the export actions under ToolButton4.
 * openList turns the list kind and a condition into one statement and reopens ADOQuery1 on it. The
 * tool buttons ask for a condition, show all lines, choose columns, preview a print or close the
 * window.
 */
#include "sales/ui/SaleLineListWindow.h"

#include "core/base/Guarded.h"
#include "core/data/DataSet.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "sales/ui/HistoryIfDlg.h"
#include "sales/ui/SaleQueryGrids.h"
#include "stock/ui/MatrixPanel.h"
#include "ui_SaleLineListWindow.h"

#include <QMenu>
#include <QSplitter>
#include <QToolButton>

using namespace Qt::StringLiterals;

SaleLineListWindow::SaleLineListWindow(const QString& caption, qm::SaleLineList list, qm::SaleLineGrid grid,
                                       const QStringList& extraFields, QWidget* parent)
    : FormWindow(parent), m_list(list)
{
    setWindowTitle(caption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The window opens maximized and keeps minimize and maximize buttons.
    setWindowState(windowState() | Qt::WindowMaximized);
    // The grid's pane gets three parts of the splitter's extra space for each one the second pane
    // gets.
    ui->Splitter1->setStretchFactor(0, 3);
    ui->Splitter1->setStretchFactor(1, 1);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh1->setColumns(qm::saleLineColumns(grid));
    ui->DBGridEh1->setDataSet(ADOQuery1);
    // years of sales: read as scrolled, summed and sorted in the database
    ui->DBGridEh1->setLargeResult({}, extraFields);
    ui->Panel2->setTitleSource(qm::MatrixPanel::TitleSource::TitleRow);
    // Panel2 starts hidden, with its titles taken from the title row.
    ui->Panel2->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    qm::addExportActions(PopupMenu1, ui->DBGridEh1);
    ui->ToolButton4->setMenu(PopupMenu1);

    connect(ui->ToolButton1, &QToolButton::clicked, this, &SaleLineListWindow::ToolButton1Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &SaleLineListWindow::ToolButton2Click);
    connect(ui->ToolButton3, &QToolButton::clicked, this, &SaleLineListWindow::ToolButton3Click);
    connect(ui->ToolButton5, &QToolButton::clicked, this, &SaleLineListWindow::ToolButton5Click);
    connect(ui->ToolButton6, &QToolButton::clicked, this, &SaleLineListWindow::ToolButton6Click);
}

SaleLineListWindow::~SaleLineListWindow() = default;

void SaleLineListWindow::FormShow()
{
    ADOQuery1->close();
}

void SaleLineListWindow::openList(const qm::SqlCondition& where)
{
    // The statement is built before the guarded block; a DbError there leaves ADOQuery1 closed,
    // because it is closed first.
    const qm::SqlStatement s = qm::saleLineListStatement(m_list, where);
    qm::guarded([&] {
        ADOQuery1->close();
        ADOQuery1->open(s);
    });
}

// 开始查询
void SaleLineListWindow::ToolButton1Click()
{
    // A cancelled condition dialog leaves the current list as it is.
    if (const std::optional<qm::SqlCondition> where = qm::askSaleLineCondition())
        openList(*where);
}

// 显示全部
void SaleLineListWindow::ToolButton2Click()
{
    // An empty condition opens every line of this list's kind.
    openList({});
}

// 选择输出列
void SaleLineListWindow::ToolButton3Click()
{
    chooseGridColumns(*ui->DBGridEh1);
}

// 报表打印
void SaleLineListWindow::ToolButton5Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}

// 关闭返回
void SaleLineListWindow::ToolButton6Click()
{
    reject();
}
