/*
 * Builds the purchase list windows: a grid over [商品资料] rows, with the colour-size matrix of the
 * current row in a panel below it. The free functions hold the shared parts. They give the column
 * set for each list kind, build the select that joins the window's own condition with a query
 * condition, run the query dialog, and fill the matrix panel from the current row.
 * PurchaseListWindow opens its list on each show, on a query and on show-all. Each change of
 * current row, and each reopening, redraws the panel.
 */
#include "stock/ui/PurchaseListWindow.h"

#include "core/platform/GridColumns.h"
#include "core/base/DbError.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/Forms.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "stock/ui/JinMingXiIfDlg.h"
#include "stock/ui/MatrixPanel.h"
#include "ui_PurchaseListWindow.h"

#include <QMenu>
#include <QSplitter>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace qm {

QList<GridColumn> purchaseGridColumns(PurchaseListKind kind)
{
    // The Register kind retitles the code, colour and size columns and hides the member price.
    const bool reg = kind == PurchaseListKind::Register;
    GridColumn code = qm::gridColumn(u"服装编码"_s, 80, reg ? u"产品货号"_s : u"产品编码"_s);
    code.footer = GridFooter::fixed(u"合计"_s);
    GridColumn name = qm::gridColumn(u"服装名称"_s, 120, u"产品名称"_s);
    name.footer = GridFooter::count();
    GridColumn quantity = qm::gridColumn(u"进货数量"_s, 70);
    quantity.footer = GridFooter::sum();
    GridColumn amount = qm::gridColumn(u"进货金额"_s, 80);
    amount.footer = GridFooter::sum();
    GridColumn member = qm::gridColumn(u"会员价格"_s, 70);
    member.visible = !reg;
    const GridColumn department = qm::gridColumn(u"所属部门"_s, 80);

    QList<GridColumn> columns{code,
                              qm::gridColumn(u"条形码"_s, 120),
                              name,
                              qm::gridColumn(u"商品类型"_s, 70, u"产品类型"_s),
                              qm::gridColumn(u"计量单位"_s, 60),
                              quantity,
                              qm::gridColumn(u"进货价格"_s, 70),
                              qm::gridColumn(u"进货折扣"_s, 60),
                              amount,
                              qm::gridColumn(u"品牌"_s, 70),
                              qm::gridColumn(u"季节"_s, 60),
                              qm::gridColumn(u"颜色名"_s, 60, reg ? u"颜色"_s : QString()),
                              qm::gridColumn(u"尺码名"_s, 60, reg ? u"尺码"_s : QString())};
    // For PurchasesAndReturns the department column goes at index 4, after code, barcode, name and
    // 商品类型. For the other kinds it follows the size column.
    if (kind == PurchaseListKind::PurchasesAndReturns)
        columns.insert(4, department);   // after 商品类型
    else
        columns << department;
    columns << qm::gridColumn(u"销售价格"_s, 70) << member << qm::gridColumn(u"库存上限"_s, 60) << qm::gridColumn(u"库存下限"_s, 60)
            << qm::gridColumn(u"进货日期"_s, 90) << qm::gridColumn(u"厂家"_s, 100) << qm::gridColumn(u"颜色尺码设置"_s, 100);
    return columns;
}

// With own condition C and query condition W, the text becomes "select * from [商品资料] where C and
// (W) order by [服装编码]". If either is empty it is left out, and with both empty there is no where.
// W is put in brackets so an "or" inside it cannot escape the "and". W's values travel with the
// statement.
SqlStatement purchaseListStatement(const QString& ownCondition, const SqlCondition& where)
{
    QStringList terms;
    if (!ownCondition.isEmpty())
        terms << ownCondition;
    if (!where.isEmpty())
        terms << u'(' + where.text() + u')';
    QString sql = u"select * from [商品资料]"_s;
    if (!terms.isEmpty())
        sql += u" where "_s + terms.join(u" and "_s);
    return {sql + u" order by [服装编码]"_s, where.values()};
}

std::optional<SqlCondition> askPurchaseCondition()
{
    // The query form is created on first use. A cancelled dialog gives nullopt, and the list stays
    // as it was.
    ensureForm(frmJinMingXiIf);
    services().showModal(frmJinMingXiIf);
    if (!frmJinMingXiIf->Accepted)
        return std::nullopt;
    return frmJinMingXiIf->WhereText;
}

QString currentText(const DataSet& data, const QString& field)
{
    // A closed set gives an empty string rather than reading a field.
    return data.isActive() ? textOr(data, field) : QString();
}

void showPurchaseMatrix(MatrixPanel& panel, const DataSet& list)
{
    // With no open list or no current row, the panel is cleared.
    if (!list.isActive() || list.recNo() < 0) {
        panel.clear();
        return;
    }
    const int idField = list.fieldIndex(u"id"_s);
    // A list without an id field cannot name the item, so the panel is cleared.
    if (idField < 0) {
        panel.clear();
        return;
    }
    // The row's size set name and matrix mode are passed on, so the panel does not read the item's
    // row again.
    panel.showItem(list.currentValue(idField).toLongLong(), currentText(list, u"所属尺码名称"_s),
                   currentText(list, u"颜色尺码设置"_s));
}

} // namespace qm

PurchaseListWindow::PurchaseListWindow(const QString& caption, qm::PurchaseListKind kind,
                                       QString ownCondition, QWidget* parent)
    : FormWindow(parent), m_ownCondition(std::move(ownCondition))
{
    setWindowTitle(caption);
    // The list gets three parts of the height and the matrix panel one.
    ui->Splitter1->setStretchFactor(0, 3);
    ui->Splitter1->setStretchFactor(1, 1);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh1->setColumns(qm::purchaseGridColumns(kind));
    ui->DBGridEh1->setDataSet(ADOQuery1);
    if (kind == qm::PurchaseListKind::PurchasesAndReturns) {
        // a return stands out among the purchases
        ui->DBGridEh1->setRowTint([](const qm::DataSet& data, int row) {
            const int f = data.fieldIndex(u"进货数量"_s);
            const QVariant v = f < 0 ? QVariant() : data.value(row, f);
            return !v.isNull() && v.toDouble() < 0;
        });
    }
    // The panel reads the purchase entry matrix rather than the stock matrix, and it starts
    // hidden.
    ui->Panel2->setMatrixTable(qm::MatrixTable::Purchase);
    ui->Panel2->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    qm::addExportActions(PopupMenu1, ui->DBGridEh1);
    ui->ToolButton4->setMenu(PopupMenu1);

    connect(ui->ToolButton1, &QToolButton::clicked, this, &PurchaseListWindow::ToolButton1Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &PurchaseListWindow::ToolButton2Click);
    connect(ui->ToolButton3, &QToolButton::clicked, this, &PurchaseListWindow::ToolButton3Click);
    connect(ui->ToolButton5, &QToolButton::clicked, this, &PurchaseListWindow::ToolButton5Click);
    connect(ui->ToolButton6, &QToolButton::clicked, this, &PurchaseListWindow::ToolButton6Click);
    // Both signals are followed, so the panel tracks row moves and also a reopening that lands on
    // a new first row.
    connect(ADOQuery1, &qm::DataSet::currentRowChanged, this, &PurchaseListWindow::DataSource1DataChange);
    connect(ADOQuery1, &qm::DataSet::opened, this, &PurchaseListWindow::DataSource1DataChange);
}

PurchaseListWindow::~PurchaseListWindow() = default;

void PurchaseListWindow::openList(const qm::SqlCondition& where)
{
    // The window's own condition is always part of the statement, and any query condition is added
    // to it with "and".
    qm::openList(ADOQuery1, qm::purchaseListStatement(m_ownCondition, where));
}

// A list never shows rows left from an earlier opening.
void PurchaseListWindow::FormShow()
{
    // An empty condition leaves only the window's own condition, so every showing starts from its
    // full list.
    openList({});
}

// 查询商品
void PurchaseListWindow::ToolButton1Click()
{
    if (const std::optional<qm::SqlCondition> where = qm::askPurchaseCondition())
        openList(*where);
}

// 显示全部
void PurchaseListWindow::ToolButton2Click()
{
    openList({});
}

// 选择输出列
void PurchaseListWindow::ToolButton3Click()
{
    chooseGridColumns(*ui->DBGridEh1);
}

// 报表打印
void PurchaseListWindow::ToolButton5Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}

// 关闭返回
void PurchaseListWindow::ToolButton6Click()
{
    reject();
}

void PurchaseListWindow::DataSource1DataChange()
{
    // The panel lets database errors reach its caller, and qm::guarded takes them here during a
    // row change.
    qm::guarded([&] {
        qm::showPurchaseMatrix(*ui->Panel2, *ADOQuery1);
    });
}
