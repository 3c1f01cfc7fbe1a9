/*
 * Sets up what the low-stock and overstock lists share: the constructor lays out eleven columns
 * with the limit and the computed distance second and third, attaches a data set to the grid and
 * hangs the export menu on ToolButton2. FormShow reopens the subclass's statement at every show,
 * so the list reflects the stock as it stands when the window appears. The remaining buttons open
 * the column chooser, the print preview or close the window.
 */
#include "stock/ui/StockLimitWindow.h"

#include "core/platform/GridColumns.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "ui_StockLimitWindow.h"

#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

StockLimitWindow::StockLimitWindow(const QString& caption, QString statement, const QString& limitField,
                                   const QString& overField, bool overSummed, QWidget* parent)
    : FormWindow(parent), m_statement(std::move(statement))
{
    setWindowTitle(caption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Footers: stock is summed and codes counted; the distance column is summed only when the
    // subclass asks for it.
    qm::GridColumn stock = qm::gridColumn(u"库存总量"_s, 70);
    stock.footer = qm::GridFooter::sum();
    qm::GridColumn over = qm::gridColumn(overField, 70);
    if (overSummed)
        over.footer = qm::GridFooter::sum();
    qm::GridColumn code = qm::gridColumn(u"服装编码"_s, 80, u"产品编码"_s);
    code.footer = qm::GridFooter::count();
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    // The list order is the display order, eleven columns in all.
    ui->DBGridEh1->setColumns({stock, qm::gridColumn(limitField, 70), over, code, qm::gridColumn(u"服装名称"_s, 120, u"产品名称"_s),
                           qm::gridColumn(u"商品类型"_s, 70, u"产品类型"_s), qm::gridColumn(u"所属部门"_s, 80), qm::gridColumn(u"计量单位"_s, 60),
                           qm::gridColumn(u"品牌"_s, 70), qm::gridColumn(u"季节"_s, 60), qm::gridColumn(u"厂家"_s, 100)});
    ui->DBGridEh1->setDataSet(ADOQuery1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    qm::addExportActions(PopupMenu1, ui->DBGridEh1);
    // ToolButton2 gets no clicked handler; its actions come from this menu.
    ui->ToolButton2->setMenu(PopupMenu1);

    connect(ui->ToolButton1, &QToolButton::clicked, this, &StockLimitWindow::ToolButton1Click);
    connect(ui->ToolButton3, &QToolButton::clicked, this, &StockLimitWindow::ToolButton3Click);
    connect(ui->ToolButton4, &QToolButton::clicked, this, &StockLimitWindow::ToolButton4Click);
}

StockLimitWindow::~StockLimitWindow() = default;

void StockLimitWindow::FormShow()
{
    // The statement has no placeholders, so it is opened with an empty value list.
    qm::openList(ADOQuery1, qm::SqlStatement{m_statement, {}});
}

// 选择输出列
void StockLimitWindow::ToolButton1Click()
{
    chooseGridColumns(*ui->DBGridEh1);
}

// 报表打印
void StockLimitWindow::ToolButton3Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}

// 关闭返回
void StockLimitWindow::ToolButton4Click()
{
    reject();
}
