/*
 * Builds a preview window around a ReportPreview widget and drives its QPrintPreviewWidget. It
 * offers a popup zoom menu of fixed percentages plus one-page and facing-page fits, a page-width
 * fit, page turning clamped to the page range, page set-up, and printing on the preview's own
 * printer. showPreparedReport creates a window for each call, publishes it in frmYulan only while
 * the modal loop runs, then deletes it. showReportPreview prepares the report first and shows
 * nothing when that fails.
 */
#include "core/ui/dialogs/yulandlg.h"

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
    ZoomMenu = new QMenu(this);
    ZoomMenu->setObjectName(u"ZoomMenu"_s);
    // Each action captures its own percent: choosing 75% sets a custom zoom factor of 0.75.
    for (const int percent : {200, 150, 100, 75, 50, 25, 10}) {
        QAction* a = ZoomMenu->addAction(QString::number(percent) + u'%');
        connect(a, &QAction::triggered, this, [this, percent] { setZoom(percent); });
        ZoomActions.append(a);
    }
    ZoomMenu->addSeparator();
    OnePageAction = ZoomMenu->addAction(u"一页"_s);
    TwoPagesAction = ZoomMenu->addAction(u"双页"_s);
    // The page modes refit the view so that one or two whole pages fill it.
    connect(OnePageAction, &QAction::triggered, this, [this] {
        ui->frPreview1->view()->setViewMode(QPrintPreviewWidget::SinglePageView);
        ui->frPreview1->view()->fitInView();
    });
    connect(TwoPagesAction, &QAction::triggered, this, [this] {
        ui->frPreview1->view()->setViewMode(QPrintPreviewWidget::FacingPagesView);
        ui->frPreview1->view()->fitInView();
    });

    connect(ui->ZoomBtn, &QPushButton::clicked, this, &TfrmYulan::ZoomBtnClick);
    connect(ui->PageWidthBtn, &QPushButton::clicked, this, &TfrmYulan::PageWidthBtnClick);
    connect(ui->FirstBtn, &QPushButton::clicked, this, &TfrmYulan::FirstBtnClick);
    connect(ui->PrevBtn, &QPushButton::clicked, this, &TfrmYulan::PrevBtnClick);
    connect(ui->NextBtn, &QPushButton::clicked, this, &TfrmYulan::NextBtnClick);
    connect(ui->LastBtn, &QPushButton::clicked, this, &TfrmYulan::LastBtnClick);
    connect(ui->PgSetupBtn, &QPushButton::clicked, this, &TfrmYulan::PgSetupBtnClick);
    connect(ui->PrintBtn, &QPushButton::clicked, this, &TfrmYulan::PrintBtnClick);
    connect(ui->ExitBtn, &QPushButton::clicked, this, &TfrmYulan::ExitBtnClick);
}

TfrmYulan::~TfrmYulan() = default;

double TfrmYulan::zoomPercent() const
{
    return ui->frPreview1->view()->zoomFactor() * 100.0;
}

void TfrmYulan::setZoom(int percent)
{
    QPrintPreviewWidget* view = ui->frPreview1->view();
    // Leaves any fit mode set by the page-width or page buttons, so the factor set next is the one
    // shown.
    view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    view->setZoomFactor(percent / 100.0);
}

// 100%: the zoom menu under the button's lower left corner.
void TfrmYulan::ZoomBtnClick()
{
    ZoomMenu->popup(ui->ZoomBtn->mapToGlobal(ui->ZoomBtn->rect().bottomLeft()));
}

void TfrmYulan::PageWidthBtnClick()
{
    ui->frPreview1->view()->fitToWidth();
}

void TfrmYulan::FirstBtnClick()
{
    ui->frPreview1->view()->setCurrentPage(1);
}

void TfrmYulan::PrevBtnClick()
{
    QPrintPreviewWidget* view = ui->frPreview1->view();
    // Clamped at page 1: pressing it on the first page stays there.
    view->setCurrentPage(std::max(1, view->currentPage() - 1));
}

void TfrmYulan::NextBtnClick()
{
    QPrintPreviewWidget* view = ui->frPreview1->view();
    // Clamped at the last page: with five pages and page 5 shown, it stays on 5.
    view->setCurrentPage(std::min(view->pageCount(), view->currentPage() + 1));
}

void TfrmYulan::LastBtnClick()
{
    QPrintPreviewWidget* view = ui->frPreview1->view();
    view->setCurrentPage(view->pageCount());
}

// 设置: the paper and printer for this preview and its printing.
void TfrmYulan::PgSetupBtnClick()
{
    QPageSetupDialog dialog(ui->frPreview1->printer(), this);
    // The pages are laid out again only when the set-up was accepted; a cancelled dialog leaves
    // the preview untouched.
    if (qm::services().showModal(&dialog) == QDialog::Accepted)
        ui->frPreview1->refresh();
}

// 打印: the print dialog, then the pages as prepared on the chosen printer.
void TfrmYulan::PrintBtnClick()
{
    QPrinter* printer = ui->frPreview1->printer();
    QPrintDialog dialog(printer, this);
    dialog.setWindowTitle(u"打印"_s);
    if (qm::services().showModal(&dialog) != QDialog::Accepted)
        return;
    // the printer chosen may have coarser dots than the one the pages were laid out for
    QString error;
    // Checks the prepared barcodes against the chosen printer's resolution before anything is
    // sent; on a refusal nothing is printed.
    if (!qm::barcodesFit(ui->frPreview1->report(), printer->resolution(), &error)) {
        qm::showError(error);
        return;
    }
    ui->frPreview1->view()->print();
    // Checked after printing: only an error state of the printer is reported, and any other state
    // passes silently.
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
    // frmYulan points at the window only during the modal show and is cleared before the delete,
    // so it never refers to a freed window after return.
    frmYulan = preview;
    preview->ui->frPreview1->setReport(report);
    qm::services().showModal(preview);
    frmYulan = nullptr;
    delete preview;
}

bool showReportPreview(qm::Report& report)
{
    // A failed preparation is reported through showReportFailure, and no window is created.
    if (!report.prepare()) {
        qm::showReportFailure(report);
        return false;
    }
    showPreparedReport(report.prepared());
    return true;
}
