/*
 * Drives the read-only stock query table: a maximized, stay-on-top dialog whose grid is filled
 * only from the stock query dialog's statement, with the colour-size matrix panel below following
 * the current row. FormShow closes the list and empties the panel; 查询商品 shows TfrmSellCunIf
 * modally and, when it was accepted, reopens ADOQuery1 with its SqlText. The data set's
 * currentRowChanged signal calls DataSource1DataChange, which hands the row's ID, size set and
 * colour-size setting to Panel2. The picture button reaches the viewer only through the static
 * ShowPicture, which registerGoodsPictureViewer assigns.
 */
#include "stock/ui/SellCunFindDlg.h"

#include "core/base/DbError.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridColumns.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/platform/WindowTie.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "stock/ui/AnalysisOpeners.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/SellCunIfDlg.h"
#include "stock/ui/kcHengDlg.h"
#include "stock/ui/StockTint.h"
#include "ui_TfrmSellCunFind.h"

#include <QMenu>
#include <QSplitter>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Starts null; the openers and other windows pass it to qm::ensureForm before showing it.
TfrmSellCunFind* frmSellCunFind = nullptr;
// Empty until registerGoodsPictureViewer assigns showGoodsPicture, so ToolButton3Click must test
// it before calling.
std::function<void(const QString&)> TfrmSellCunFind::ShowPicture;

namespace {

QString textOf(const qm::DataSet& data, const QString& field)
{
    return qm::textOr(data, field);
}

} // namespace

QList<qm::GridColumn> TfrmSellCunFind::gridColumns()
{
    using qm::GridColumn;
    using qm::GridFooter;
    // Builds a column from field and width only; the title stays empty when none is given, and
    // colour, bold and footer keep their defaults.
    const auto plain = [](const QString& field, int width, const QString& title = {}) {
        GridColumn c;
        c.field = field;
        c.title = title;
        c.width = width;
        return c;
    };
    // Captures plain by reference and adds a colour and bold text on top of it, used for the
    // stock, price and commission columns.
    const auto strong = [&](const QString& field, int width, const QColor& color) {
        GridColumn c = plain(field, width);
        c.color = color;
        c.bold = true;
        return c;
    };
    // Footers: the stock column sums its rows and the code column counts them, so a result of
    // three items with stock 2, 0 and 5 shows 7 and 3 in the footer row.
    GridColumn stock = strong(u"库存总量"_s, 70, QColor(Qt::blue));
    stock.footer = GridFooter::sum();
    GridColumn code = plain(u"服装编码"_s, 80, u"产品货号"_s);
    code.footer = GridFooter::count();
    // The list order is the display order, 18 columns from stock to the colour-size setting.
    return {
        stock,
        code,
        plain(u"条形码"_s, 130),
        plain(u"服装名称"_s, 120, u"产品名称"_s),
        plain(u"商品类型"_s, 70, u"产品类型"_s),
        plain(u"所属部门"_s, 80),
        plain(u"计量单位"_s, 70),
        plain(u"品牌"_s, 70),
        plain(u"季节"_s, 70),
        plain(u"颜色名"_s, 80),
        plain(u"尺码名"_s, 80),
        plain(u"厂家"_s, 100),
        strong(u"销售价格"_s, 70, QColor(Qt::red)),
        strong(u"提成金额"_s, 70, QColor(Qt::magenta)),
        plain(u"库存上限"_s, 70),
        plain(u"库存下限"_s, 70),
        plain(u"进货日期"_s, 120),
        plain(u"颜色尺码设置"_s, 100),
    };
}

TfrmSellCunFind::TfrmSellCunFind(QWidget* parent)
    : FormWindow(parent)
{
    // OR-ing keeps the existing flags, adding stay-on-top and the maximize and minimize buttons.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    qm::tieShownWindowsTo(this);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh1->setColumns(gridColumns());
    ui->DBGridEh1->setDataSet(ADOQuery1);
    // A large catalogue queried loosely gives tens of thousands of items: read as scrolled.
    // Beside the shown columns: the tint's stock and what the matrix and picture need.
    ui->DBGridEh1->setLargeResult({}, {u"ID"_s, u"库存总量"_s, u"所属尺码名称"_s, u"颜色尺码设置"_s, u"图片"_s});
    ui->DBGridEh1->setRowTint(qm::exhaustedStockRow);
    // The list gets the room; the matrix of one item needs a few rows.
    ui->Splitter1->setStretchFactor(0, 3);
    ui->Splitter1->setStretchFactor(1, 1);
    // The stock grids of the list windows are titled through the operator's title row.
    ui->Panel2->setTitleSource(qm::MatrixPanel::TitleSource::TitleRow);

    // ToolButton6 gets no clicked handler, so this menu of export actions on the grid is all it
    // offers.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    qm::addExportActions(PopupMenu1, ui->DBGridEh1);
    ui->ToolButton6->setMenu(PopupMenu1);

    connect(ui->ToolButton1, &QToolButton::clicked, this, &TfrmSellCunFind::ToolButton1Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &TfrmSellCunFind::ToolButton2Click);
    connect(ui->ToolButton3, &QToolButton::clicked, this, &TfrmSellCunFind::ToolButton3Click);
    connect(ui->ToolButton5, &QToolButton::clicked, this, &TfrmSellCunFind::ToolButton5Click);
    connect(ui->ToolButton7, &QToolButton::clicked, this, &TfrmSellCunFind::ToolButton7Click);
    connect(ui->ToolButton8, &QToolButton::clicked, this, &TfrmSellCunFind::ToolButton8Click);
    // Every change of current row, including the one an open or close causes, goes through
    // DataSource1DataChange.
    connect(ADOQuery1, &qm::DataSet::currentRowChanged, this, &TfrmSellCunFind::DataSource1DataChange);
}

TfrmSellCunFind::~TfrmSellCunFind() = default;

// Every show starts from an empty list, and so from an empty matrix.
void TfrmSellCunFind::FormShow()
{
    // Closing the data set leaves DataSource1DataChange returning early, so the panel has to be
    // cleared here directly.
    ADOQuery1->close();
    ui->Panel2->clear();
}

// 查询商品
void TfrmSellCunFind::ToolButton1Click()
{
    // Accepted is false after 返回, Esc or the close box, so those leave the list as it was.
    qm::services().showModal(qm::ensureForm(frmSellCunIf));
    if (!frmSellCunIf->Accepted)
        return;
    qm::guarded([&] {
        // Closing first drops the previous result before the new statement and its bound values
        // are opened.
        ADOQuery1->close();
        ADOQuery1->open(frmSellCunIf->SqlText);
    });
}

// 横向尺码: the stock with sizes across, trimmed to its short columns, with its list closed.
void TfrmSellCunFind::ToolButton2Click()
{
    qm::openSizesAcross(qm::SizesAcrossFrom::StockQuery);
}

// 放大图片
void TfrmSellCunFind::ToolButton3Click()
{
    // Returns without a viewer call when no list is open, there is no current row, or no viewer
    // has been set.
    if (!ADOQuery1->isActive() || ADOQuery1->recNo() < 0 || !ShowPicture)
        return;
    ShowPicture(textOf(*ADOQuery1, u"图片"_s));
}

// 选择输出列
void TfrmSellCunFind::ToolButton5Click()
{
    chooseGridColumns(*ui->DBGridEh1);
}

// 报表打印
void TfrmSellCunFind::ToolButton7Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}

// 关闭返回
void TfrmSellCunFind::ToolButton8Click()
{
    reject();
}

void TfrmSellCunFind::DataSource1DataChange()
{
    // An inactive set leaves the panel alone; FormShow clears it itself when it closes the set.
    if (!ADOQuery1->isActive())
        return;
    // A negative recNo means no current row, as with an empty result, so the matrix of the
    // previous item must not stay shown.
    if (ADOQuery1->recNo() < 0) {
        ui->Panel2->clear();
        return;
    }
    // Without an ID column there is no item to show, and a negative index must not be read.
    const int idField = ADOQuery1->fieldIndex(u"ID"_s);
    if (idField < 0) {
        ui->Panel2->clear();
        return;
    }
    qm::guarded([&] {
        // A null ID converts to 0 through toLongLong.
        const qint64 id = ADOQuery1->currentValue(idField).toLongLong();
        ui->Panel2->showItem(id, textOf(*ADOQuery1, u"所属尺码名称"_s), textOf(*ADOQuery1, u"颜色尺码设置"_s));
    });
}
