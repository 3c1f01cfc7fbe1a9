/*
 * Builds the sales report window: a line grid and a per-goods summary grid, each on its own data
 * set, with export and print menus that act on either grid. Each time the window is shown,
 * FormShow takes the period from TfrmSelDate if that dialog exists, otherwise today. It then
 * reloads both grids and the six total labels.
 */
#include "sales/ui/yybbDlg.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "sales/SaleQueries.h"
#include "sales/ui/SaleQueryGrids.h"
#include "sales/ui/seldateDlg.h"
#include "ui_TfrmYybb.h"
#include "ui_TfrmSelDate.h"

#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmYybb* frmYybb = nullptr;

TfrmYybb::TfrmYybb(QWidget* parent) : FormWindow(parent)
{
    // Adds minimize and maximize buttons to the dialog and opens it maximized.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ADOQuery2 = new qm::DataSet(this);
    ADOQuery2->setObjectName(u"ADOQuery2"_s);
    ui->DBGridEh1->setColumns(qm::saleLineColumns(qm::SaleLineGrid::DailyDetail));
    ui->DBGridEh1->setDataSet(ADOQuery1);
    ui->DBGridEh1->setLargeResult();
    ui->DBGridEh2->setColumns(qm::dailySummaryColumns());
    ui->DBGridEh2->setDataSet(ADOQuery2);
    ui->DBGridEh2->setLargeResult();
    ui->PageControl1->setCurrentIndex(0);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    PopupMenu1->addAction(u"导出明细数据到Excel"_s, this,
                          [this] { qm::ExportGridToFile(*ui->DBGridEh1, qm::ExportKind::Excel); });
    PopupMenu1->addAction(u"导出汇总数据到Excel"_s, this,
                          [this] { qm::ExportGridToFile(*ui->DBGridEh2, qm::ExportKind::Excel); });
    // Each menu item names its grid, so one tool button serves both the detail and the summary.
    ui->ToolButton2->setMenu(PopupMenu1);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(u"PopupMenu2"_s);
    PopupMenu2->addAction(u"打印明细数据报表"_s, this, [this] { qm::showGridPrintPreview(*ui->DBGridEh1); });
    PopupMenu2->addAction(u"打印汇总数据报表"_s, this, [this] { qm::showGridPrintPreview(*ui->DBGridEh2); });
    ui->ToolButton3->setMenu(PopupMenu2);

    connect(ui->ToolButton1, &QToolButton::clicked, this, &TfrmYybb::ToolButton1Click);
    connect(ui->ToolButton4, &QToolButton::clicked, this, &TfrmYybb::ToolButton4Click);
}

TfrmYybb::~TfrmYybb() = default;

void TfrmYybb::FormShow()
{
    QDate from = qm::Clock::today();
    QDate to = from;
    // frmSelDate may be null; the period then falls back to today alone, so some period is always
    // shown.
    if (frmSelDate) {
        from = frmSelDate->ui->DateTimePicker1->date();
        to = frmSelDate->ui->DateTimePicker2->date();
    }
    ui->Label2->setText(qm::dailyReportPeriodText(from, to));
    // Both statements are built from the same dates before anything is closed, so the grids and
    // labels describe one period.
    const qm::SqlStatement summary = qm::dailyReportSummaryStatement(from, to);
    const qm::SqlStatement detail = qm::dailyReportDetailStatement(from, to);
    ADOQuery1->close();
    ADOQuery2->close();
    const qm::DailySalesFigures zero;
    qm::DailySalesFigures f;
    // Summary opens first, then detail, then the figures; a failure at any step skips the steps
    // after it.
    const bool read = qm::guarded([&] {
        ADOQuery2->open(summary);
        ADOQuery1->open(detail);
        f = qm::dailySalesFigures(qm::db(), from, to);
    });
    if (!read)
        f = zero;
    // Quantities are shown with no decimals and amounts through format2; the net values come from
    // netQuantity and netAmount.
    ui->Label4->setText(qm::formatFixed(f.salesQuantity, 0));
    ui->Label6->setText(qm::formatFixed(f.returnQuantity, 0));
    ui->Label8->setText(qm::formatFixed(f.netQuantity(), 0));
    ui->Label10->setText(f.salesAmount.format2());
    ui->Label12->setText(f.returnAmount.format2());
    ui->Label14->setText(f.netAmount().format2());
}

// 选择输出列
void TfrmYybb::ToolButton1Click()
{
    // The column choice applies to the detail grid only.
    chooseGridColumns(*ui->DBGridEh1);
}

// 关闭
void TfrmYybb::ToolButton4Click()
{
    reject();
}
