/*
 * Lists the stock items with the largest stock, up to a count typed in Edit1, in a grid whose
 * columns and footers come from gridColumns. Button1Click checks the count and then opens
 * ADOQuery1 on qm::stockRankingStatement. Button2Click hands that same data set to a report
 * template, so it prints whatever the list holds at that moment. FormShow resets the count and
 * closes the data set each time the window appears.
 */
#include "stock/ui/CunSortDlg.h"

#include "core/base/FailureText.h"
#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/data/DataSet.h"
#include "core/platform/GridColumns.h"
#include "core/platform/GridExport.h"
#include "core/platform/ListGrid.h"
#include "core/platform/Report.h"
#include "core/ui/dialogs/yulandlg.h"
#include "stock/StockAnalysis.h"
#include "ui_TfrmCunSort.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmCunSort* frmCunSort = nullptr;

QList<qm::GridColumn> TfrmCunSort::gridColumns()
{
    // The stock column sums in its footer and the code column counts rows, so the footer shows the
    // total stock and the number of items listed.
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
            qm::gridColumn(u"厂家"_s, 100),
            qm::gridColumn(u"进货价格"_s, 70),
            qm::gridColumn(u"销售价格"_s, 70),
            qm::gridColumn(u"会员价格"_s, 70),
            qm::gridColumn(u"库存上限"_s, 60),
            qm::gridColumn(u"库存下限"_s, 60),
            qm::gridColumn(u"进货日期"_s, 90),
            qm::gridColumn(u"状态"_s, 60)};
}

TfrmCunSort::TfrmCunSort(QWidget* parent) : FormWindow(parent)
{
    // centred, without a maximise button
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh1->setColumns(gridColumns());
    ui->DBGridEh1->setDataSet(ADOQuery1);

    // the button drops its menu down under its lower left corner
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    qm::addExportActions(PopupMenu1, ui->DBGridEh1);
    ui->Button3->setMenu(PopupMenu1);

    // None of the four buttons is default or auto-default, so pressing Enter in the count box does
    // not click a button.
    for (QPushButton* b : {ui->Button1, ui->Button2, ui->Button3, ui->Button4}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmCunSort::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmCunSort::Button2Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TfrmCunSort::Button4Click);
}

TfrmCunSort::~TfrmCunSort() = default;

void TfrmCunSort::FormShow()
{
    ui->Edit1->setText(u"10"_s);
    ADOQuery1->close();
}

// 开始统计: the count is read as a whole number before any statement runs.
void TfrmCunSort::Button1Click()
{
    const QString text = ui->Edit1->text();
    if (text.isEmpty()) {
        qm::showWarning(u"请输入数值！"_s);
        ui->Edit1->setFocus();
        return;
    }
    // The list is closed before the count is parsed, so a refused count leaves the grid empty
    // rather than showing a ranking for an older count.
    ADOQuery1->close();
    const std::optional<int> top = qm::parseCount(text);
    if (!top) {
        qm::showError(u"“%1”不是有效的整数！"_s.arg(qm::typedEcho(text)));
        ui->Edit1->setFocus();
        return;
    }
    qm::guarded([&] {
        ADOQuery1->setSql(qm::stockRankingStatement(*top));
        ADOQuery1->open();
    });
}

// 打印报表: the listed items on the shop's ranking template.
void TfrmCunSort::Button2Click()
{
    qm::Report report;
    // A template that fails to load stops here with the report's own failure message, and nothing
    // is previewed.
    if (!report.loadTemplate(u"sellcunrep.frf"_s)) {
        qm::showReportFailure(report);
        return;
    }
    // The report reads ADOQuery1 as it stands: the last ranking opened, or an empty list if none
    // has been run since the window was shown.
    report.setDataSet(ADOQuery1);
    showReportPreview(report);
}

// 关闭 (also Esc)
void TfrmCunSort::Button4Click()
{
    reject();
}
