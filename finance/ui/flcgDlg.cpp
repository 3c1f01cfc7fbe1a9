/*
 * Purchases category statistics window; every showing starts on the first tab.
 */
#include "finance/ui/flcgDlg.h"

#include "ui_TfrmFlCg.h"

TfrmFlCg* frmFlCg = nullptr;

TfrmFlCg::TfrmFlCg(QWidget* parent)
    : CategoryStatWindow(qm::StatSource::Purchases, qm::ShowingTab::First, parent) {}

TfrmFlCg::~TfrmFlCg() = default;
