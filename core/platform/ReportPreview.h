#pragma once

#include "core/platform/Report.h"

#include <QWidget>

#include <memory>

class QPrinter;
class QPrintPreviewWidget;

namespace qm {

// The pages of a prepared report on screen: a print preview over a printer of its own
// whose paper is the report's first page. Zoom, page turning and printing act on
// view() and printer(); a paper chosen in a page set-up on printer() stays for the
// preview and for printing until the next report is set.
class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget* parent = nullptr);
    ~ReportPreview() override;

    void setReport(const PreparedReport& report);
    const PreparedReport& report() const { return m_report; }

    QPrintPreviewWidget* view() const { return m_view; }
    QPrinter* printer() const { return m_printer.get(); }

    int pageCount() const;
    int currentPage() const;   // 1-based
    // Draws the pages again on the printer's paper as it stands now.
    void refresh();

private:
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_view;
    PreparedReport m_report;
};

// The printer a preview starts on, before anyone picks another: the system's default
// printer at its own resolution.
std::unique_ptr<QPrinter> newPreviewPrinter();

} // namespace qm
