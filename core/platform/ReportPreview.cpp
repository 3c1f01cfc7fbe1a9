/*
 * Shows a prepared report in a print preview whose printer belongs to this widget. setReport
 * copies the report, takes the paper from its first page and the document name from its title,
 * then redraws. Each redraw makes the view emit paintRequested, and the lambda paints the stored
 * copy onto the printer the view hands over. Because the report is held by value, a later change
 * to the caller's report shows only after setReport is called again.
 */
#include "core/platform/ReportPreview.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

namespace qm {

ReportPreview::ReportPreview(QWidget* parent)
    : QWidget(parent), m_printer(newPreviewPrinter())
{
    // Full-page mode puts the painter's origin at the paper's corner rather than at the printable
    // area's, so item positions are measured from the paper's edge.
    m_printer->setFullPage(true);
    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    m_view->setObjectName(QStringLiteral("PreviewView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { paintReport(m_report, *printer); });
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setReport(const PreparedReport& report)
{
    m_report = report;
    if (!m_report.pages.isEmpty())
        m_printer->setPageLayout(reportPageLayout(m_report.pages.first()));
    if (!m_report.title.isEmpty())
        m_printer->setDocName(m_report.title);
    refresh();
}

int ReportPreview::pageCount() const
{
    return m_view->pageCount();
}

int ReportPreview::currentPage() const
{
    return m_view->currentPage();
}

void ReportPreview::refresh()
{
    m_view->updatePreview();
}

std::unique_ptr<QPrinter> newPreviewPrinter()
{
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

} // namespace qm
