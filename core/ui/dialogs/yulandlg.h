#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QAction;
class QMenu;

namespace Ui {
class TfrmYulan;
}

namespace qm {
class Report;
class ReportPreview;
struct PreparedReport;
} // namespace qm

// The print preview of a report ("打印预览"): the prepared pages with zoom, page turning,
// page set-up and printing. Unlike the other windows it is created by its caller for
// one showing and freed after it (showReportPreview does both).
class TfrmYulan : public qm::FormWindow<QDialog, Ui::TfrmYulan> {
    Q_OBJECT
public:
    explicit TfrmYulan(QWidget* parent = nullptr);
    ~TfrmYulan() override;

    QMenu* ZoomMenu = nullptr;
    // 200% 150% 100% 75% 50% 25% 10%, then 一页 and 双页
    QList<QAction*> ZoomActions;
    QAction* OnePageAction = nullptr;
    QAction* TwoPagesAction = nullptr;

    void ZoomBtnClick();
    void PageWidthBtnClick();
    void FirstBtnClick();
    void PrevBtnClick();
    void NextBtnClick();
    void LastBtnClick();
    void PgSetupBtnClick();
    void PrintBtnClick();
    void ExitBtnClick();

    // The preview's zoom in percent (100: the paper's real size on the screen).
    double zoomPercent() const;

private:
    void setZoom(int percent);
};

// Set only while a preview is showing.
extern TfrmYulan* frmYulan;

// Creates the preview for these pages, shows it modally and frees it.
void showPreparedReport(const qm::PreparedReport& report);
// Prepares the report and previews it; a report that cannot be prepared says why instead
// (Report::failureText). False when nothing was shown.
bool showReportPreview(qm::Report& report);
