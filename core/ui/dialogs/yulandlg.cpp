#include "core/ui/dialogs/yulandlg.h"

#include "core/base/FailureText.h"
#include "core/base/Services.h"
#include "core/platform/Report.h"
#include "core/platform/ReportPreview.h"
#include "ui_TfrmYulan.h"

#include <QAction>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmYulan* frmYulan = nullptr;

TfrmYulan::TfrmYulan(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    frPreview1 = ui->frPreview1;
    ZoomBtn = ui->ZoomBtn;
    PageWidthBtn = ui->PageWidthBtn;
    FirstBtn = ui->FirstBtn;
    PrevBtn = ui->PrevBtn;
    NextBtn = ui->NextBtn;
    LastBtn = ui->LastBtn;
    PgSetupBtn = ui->PgSetupBtn;
    PrintBtn = ui->PrintBtn;
    ExitBtn = ui->ExitBtn;
    OpenBtn = ui->OpenBtn;
    SaveBtn = ui->SaveBtn;
    FindBtn = ui->FindBtn;

    ZoomMenu = new QMenu(this);
    ZoomMenu->setObjectName(u"ZoomMenu"_s);
    for (const int percent : {200, 150, 100, 75, 50, 25, 10}) {
        QAction* a = ZoomMenu->addAction(QString::number(percent) + u'%');
        connect(a, &QAction::triggered, this, [this, percent] { setZoom(percent); });
        ZoomActions.append(a);
    }
    ZoomMenu->addSeparator();
    OnePageAction = ZoomMenu->addAction(u"一页"_s);
    TwoPagesAction = ZoomMenu->addAction(u"双页"_s);
    connect(OnePageAction, &QAction::triggered, this, [this] {
        frPreview1->view()->setViewMode(QPrintPreviewWidget::SinglePageView);
        frPreview1->view()->fitInView();
    });
    connect(TwoPagesAction, &QAction::triggered, this, [this] {
        frPreview1->view()->setViewMode(QPrintPreviewWidget::FacingPagesView);
        frPreview1->view()->fitInView();
    });

    connect(ZoomBtn, &QPushButton::clicked, this, &TfrmYulan::ZoomBtnClick);
    connect(PageWidthBtn, &QPushButton::clicked, this, &TfrmYulan::PageWidthBtnClick);
    connect(FirstBtn, &QPushButton::clicked, this, &TfrmYulan::FirstBtnClick);
    connect(PrevBtn, &QPushButton::clicked, this, &TfrmYulan::PrevBtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &TfrmYulan::NextBtnClick);
    connect(LastBtn, &QPushButton::clicked, this, &TfrmYulan::LastBtnClick);
    connect(PgSetupBtn, &QPushButton::clicked, this, &TfrmYulan::PgSetupBtnClick);
    connect(PrintBtn, &QPushButton::clicked, this, &TfrmYulan::PrintBtnClick);
    connect(ExitBtn, &QPushButton::clicked, this, &TfrmYulan::ExitBtnClick);
}

TfrmYulan::~TfrmYulan() = default;

double TfrmYulan::zoomPercent() const
{
    return frPreview1->view()->zoomFactor() * 100.0;
}

void TfrmYulan::setZoom(int percent)
{
    QPrintPreviewWidget* view = frPreview1->view();
    view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    view->setZoomFactor(percent / 100.0);
}

// 100%: the zoom menu under the button's lower left corner.
void TfrmYulan::ZoomBtnClick()
{
    ZoomMenu->popup(ZoomBtn->mapToGlobal(ZoomBtn->rect().bottomLeft()));
}

void TfrmYulan::PageWidthBtnClick()
{
    frPreview1->view()->fitToWidth();
}

void TfrmYulan::FirstBtnClick()
{
    frPreview1->view()->setCurrentPage(1);
}

void TfrmYulan::PrevBtnClick()
{
    QPrintPreviewWidget* view = frPreview1->view();
    view->setCurrentPage(std::max(1, view->currentPage() - 1));
}

void TfrmYulan::NextBtnClick()
{
    QPrintPreviewWidget* view = frPreview1->view();
    view->setCurrentPage(std::min(view->pageCount(), view->currentPage() + 1));
}

void TfrmYulan::LastBtnClick()
{
    QPrintPreviewWidget* view = frPreview1->view();
    view->setCurrentPage(view->pageCount());
}

// 设置: the paper and printer for this preview and its printing.
void TfrmYulan::PgSetupBtnClick()
{
    QPageSetupDialog dialog(frPreview1->printer(), this);
    if (qm::services().showModal(&dialog) == QDialog::Accepted)
        frPreview1->refresh();
}

// 打印: the print dialog, then the pages as prepared on the chosen printer.
void TfrmYulan::PrintBtnClick()
{
    QPrinter* printer = frPreview1->printer();
    QPrintDialog dialog(printer, this);
    dialog.setWindowTitle(u"打印"_s);
    if (qm::services().showModal(&dialog) != QDialog::Accepted)
        return;
    // the printer chosen may have coarser dots than the one the pages were laid out for
    QString error;
    if (!qm::barcodesFit(frPreview1->report(), printer->resolution(), &error)) {
        qm::showError(error);
        return;
    }
    frPreview1->view()->print();
    if (printer->printerState() == QPrinter::Error)
        qm::showError(u"打印失败，请检查打印机。"_s);
}

void TfrmYulan::ExitBtnClick()
{
    accept();
}

void showPreparedReport(const qm::PreparedReport& report)
{
    // The one window made for each use: not kept, not skinned.
    auto* preview = new TfrmYulan();
    frmYulan = preview;
    preview->frPreview1->setReport(report);
    qm::services().showModal(preview);
    frmYulan = nullptr;
    delete preview;
}

bool showReportPreview(qm::Report& report)
{
    if (!report.prepare()) {
        qm::showFailure(report.errorString(), report.errorDetails());
        return false;
    }
    showPreparedReport(report.prepared());
    return true;
}
