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

#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmYybb* frmYybb = nullptr;

TfrmYybb::TfrmYybb(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    DBGridEh1 = ui->DBGridEh1;
    DBGridEh2 = ui->DBGridEh2;
    PageControl1 = ui->PageControl1;
    Label2 = ui->Label2;
    Label4 = ui->Label4;
    Label6 = ui->Label6;
    Label8 = ui->Label8;
    Label10 = ui->Label10;
    Label12 = ui->Label12;
    Label14 = ui->Label14;
    ToolButton1 = ui->ToolButton1;
    ToolButton2 = ui->ToolButton2;
    ToolButton3 = ui->ToolButton3;
    ToolButton4 = ui->ToolButton4;

    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ADOQuery2 = new qm::DataSet(this);
    ADOQuery2->setObjectName(u"ADOQuery2"_s);
    DBGridEh1->setColumns(qm::saleLineColumns(qm::SaleLineGrid::DailyDetail));
    DBGridEh1->setDataSet(ADOQuery1);
    DBGridEh1->setLargeResult();
    DBGridEh2->setColumns(qm::dailySummaryColumns());
    DBGridEh2->setDataSet(ADOQuery2);
    DBGridEh2->setLargeResult();
    PageControl1->setCurrentIndex(0);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    PopupMenu1->addAction(u"导出明细数据到Excel"_s, this,
                          [this] { qm::ExportGridToFile(*DBGridEh1, qm::ExportKind::Excel); });
    PopupMenu1->addAction(u"导出汇总数据到Excel"_s, this,
                          [this] { qm::ExportGridToFile(*DBGridEh2, qm::ExportKind::Excel); });
    ToolButton2->setMenu(PopupMenu1);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(u"PopupMenu2"_s);
    PopupMenu2->addAction(u"打印明细数据报表"_s, this, [this] { qm::showGridPrintPreview(*DBGridEh1); });
    PopupMenu2->addAction(u"打印汇总数据报表"_s, this, [this] { qm::showGridPrintPreview(*DBGridEh2); });
    ToolButton3->setMenu(PopupMenu2);

    connect(ToolButton1, &QToolButton::clicked, this, &TfrmYybb::ToolButton1Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmYybb::ToolButton4Click);
}

TfrmYybb::~TfrmYybb() = default;

void TfrmYybb::FormShow()
{
    QDate from = qm::Clock::today();
    QDate to = from;
    if (frmSelDate) {
        from = frmSelDate->DateTimePicker1->date();
        to = frmSelDate->DateTimePicker2->date();
    }
    Label2->setText(qm::dailyReportPeriodText(from, to));
    const qm::SqlStatement summary = qm::dailyReportSummaryStatement(from, to);
    const qm::SqlStatement detail = qm::dailyReportDetailStatement(from, to);
    ADOQuery1->close();
    ADOQuery2->close();
    const qm::DailySalesFigures zero;
    qm::DailySalesFigures f;
    const bool read = qm::guarded([&] {
        ADOQuery2->setSql(summary.text, summary.values);
        ADOQuery2->open();
        ADOQuery1->setSql(detail.text, detail.values);
        ADOQuery1->open();
        f = qm::dailySalesFigures(qm::db(), from, to);
    });
    if (!read)
        f = zero;
    Label4->setText(qm::formatFixed(f.salesQuantity, 0));
    Label6->setText(qm::formatFixed(f.returnQuantity, 0));
    Label8->setText(qm::formatFixed(f.netQuantity(), 0));
    Label10->setText(f.salesAmount.format2());
    Label12->setText(f.returnAmount.format2());
    Label14->setText(f.netAmount().format2());
}

// 选择输出列
void TfrmYybb::ToolButton1Click()
{
    chooseGridColumns(*DBGridEh1);
}

// 关闭
void TfrmYybb::ToolButton4Click()
{
    reject();
}
