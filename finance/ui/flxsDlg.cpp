/*
 * Sales category statistics window; every showing starts on the first tab.
 */
#include "finance/ui/flxsDlg.h"

#include "ui_TfrmFlXs.h"

TfrmFlXs* frmFlXs = nullptr;

TfrmFlXs::TfrmFlXs(QWidget* parent)
    : CategoryStatWindow(qm::StatSource::Sales, qm::ShowingTab::First, parent) {}

TfrmFlXs::~TfrmFlXs() = default;
