/*
 * Lists stock items by the count of days the user enters. It also shows the colour and size matrix
 * of the current row in Panel2. ADOQuery1 feeds the grid, and each change of its current row
 * updates the panel. At each show, ADOQuery2 rereads the grid layout rows from [库存资料_界面] and
 * applies them to the grid. The show also clears the day count, the list and the panel. Column
 * choice, printing and the export menu all work on the grid.
 */
#include "stock/ui/klDlg.h"

#include "core/platform/GridColumns.h"
#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/NumberLimits.h"
#include "core/data/DataSet.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "stock/StockAnalysis.h"
#include "stock/ui/GridLayout.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/StockTint.h"
#include "ui_Tfrmkl.h"

#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>

using namespace Qt::StringLiterals;

Tfrmkl* frmkl = nullptr;

QList<qm::GridColumn> Tfrmkl::gridColumns()
{
    // The footer sums the stock quantity and counts the rows by product code.
    qm::GridColumn stock = qm::gridColumn(u"库存总量"_s, 70);
    stock.footer = qm::GridFooter::sum();
    qm::GridColumn code = qm::gridColumn(u"服装编码"_s, 80, u"产品编码"_s);
    code.footer = qm::GridFooter::count();
    return {stock,
            code,
            qm::gridColumn(u"条形码"_s, 120),
            qm::gridColumn(u"服装名称"_s, 120, u"产品名称"_s),
            qm::gridColumn(u"商品类型"_s, 70, u"产品类型"_s),
            qm::gridColumn(u"所属部门"_s, 80),
            qm::gridColumn(u"计量单位"_s, 60),
            qm::gridColumn(u"品牌"_s, 70),
            qm::gridColumn(u"季节"_s, 60),
            qm::gridColumn(u"颜色名"_s, 60),
            qm::gridColumn(u"尺码名"_s, 60),
            qm::gridColumn(u"厂家"_s, 100),
            qm::gridColumn(u"进货价格"_s, 70),
            qm::gridColumn(u"进货折扣"_s, 60),
            qm::gridColumn(u"销售价格"_s, 70),
            qm::gridColumn(u"会员价格"_s, 70),
            qm::gridColumn(u"库存上限"_s, 60),
            qm::gridColumn(u"库存下限"_s, 60),
            qm::gridColumn(u"进货日期"_s, 90),
            qm::gridColumn(u"颜色尺码设置"_s, 100),
            qm::gridColumn(u"提成金额"_s, 70)};
}

Tfrmkl::Tfrmkl(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The window opens maximized.
    setWindowState(windowState() | Qt::WindowMaximized);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ADOQuery2 = new qm::DataSet(this);
    ADOQuery2->setObjectName(u"ADOQuery2"_s);
    ui->DBGridEh1->setColumns(gridColumns());
    ui->DBGridEh1->setDataSet(ADOQuery1);
    // Each row's tint is taken from exhaustedStockRow.
    ui->DBGridEh1->setRowTint(qm::exhaustedStockRow);
    // Extra space is split 3 to 1 between the splitter's first and second widget.
    ui->Splitter1->setStretchFactor(0, 3);
    ui->Splitter1->setStretchFactor(1, 1);
    ui->Panel2->setTitleSource(qm::MatrixPanel::TitleSource::TitleRow);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    qm::addExportActions(PopupMenu1, ui->DBGridEh1);
    ui->ToolButton4->setMenu(PopupMenu1);

    connect(ui->ToolButton1, &QToolButton::clicked, this, &Tfrmkl::ToolButton1Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &Tfrmkl::ToolButton2Click);
    connect(ui->ToolButton3, &QToolButton::clicked, this, &Tfrmkl::ToolButton3Click);
    connect(ui->ToolButton5, &QToolButton::clicked, this, &Tfrmkl::ToolButton5Click);
    // Moving to a new row in the list refreshes the matrix panel.
    connect(ADOQuery1, &qm::DataSet::currentRowChanged, this, &Tfrmkl::DataSource1DataChange);
}

Tfrmkl::~Tfrmkl() = default;

void Tfrmkl::FormShow()
{
    qm::guarded([&] {
        ADOQuery2->close();
        // The layout is reread at every show, so changes saved since the last show take effect.
        ADOQuery2->setSql(u"select * from [库存资料_界面] order by [qm_key]"_s);
        ADOQuery2->open();
        qm::applyGridLayout(*ADOQuery2, *ui->DBGridEh1);
    });
    ui->Edit1->clear();
    ADOQuery1->close();
    ui->Panel2->clear();
    ui->Edit1->setFocus();
}

// 开始查询: the count of days is read as a number before any statement runs.
void Tfrmkl::ToolButton1Click()
{
    const QString text = ui->Edit1->text();
    if (text.trimmed().isEmpty()) {
        qm::services().messageBox(u"输入天数！"_s, u"警告"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        ui->Edit1->setFocus();
        return;
    }
    // The old list and panel are cleared before the days are checked, so a refused entry leaves
    // both empty.
    ADOQuery1->close();
    ui->Panel2->clear();
    // For example, "30" gives 30.0, while "abc" or a value past limits::kDays gives no value and
    // the error below.
    const std::optional<double> days = qm::parseQuantity(text, qm::limits::kDays);
    if (!days) {
        qm::showError(qm::numberRefusalMessage(text, qm::limits::kDays));
        ui->Edit1->setFocus();
        return;
    }
    qm::guarded([&] {
        const qm::SqlStatement statement = qm::stockAgeStatement(*days, qm::Clock::today());
        ADOQuery1->open(statement);
    });
}

// 选择输出列
void Tfrmkl::ToolButton2Click()
{
    chooseGridColumns(*ui->DBGridEh1);
}

// 报表打印
void Tfrmkl::ToolButton3Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}

// 关闭返回
void Tfrmkl::ToolButton5Click()
{
    reject();
}

void Tfrmkl::DataSource1DataChange()
{
    // A closed list, such as before the first query or right after close, leaves the panel as it
    // is.
    if (!ADOQuery1->isActive())
        return;
    const int idField = ADOQuery1->fieldIndex(u"ID"_s);
    // No current row, or a result without an ID field, leaves nothing to show, so the panel is
    // emptied.
    if (ADOQuery1->recNo() < 0 || idField < 0) {
        ui->Panel2->clear();
        return;
    }
    // A missing field and a null value both become an empty string.
    const auto text = [&](const QString& field) {
        const int f = ADOQuery1->fieldIndex(field);
        const QVariant v = f >= 0 ? ADOQuery1->currentValue(f) : QVariant();
        return v.isNull() ? QString() : v.toString();
    };
    qm::guarded([&] {
        // The panel is given the item's ID, its size-set name and its colour and size setting.
        ui->Panel2->showItem(ADOQuery1->currentValue(idField).toLongLong(), text(u"所属尺码名称"_s),
                         text(u"颜色尺码设置"_s));
    });
}
