/*
 * Stock category statistics window; every showing starts on the tab last chosen.
 */
#include "finance/ui/flkcDlg.h"

#include "ui_TfrmflKc.h"

TfrmflKc* frmflKc = nullptr;

TfrmflKc::TfrmflKc(QWidget* parent)
    : CategoryStatWindow(qm::StatSource::Stock, qm::ShowingTab::LastChosen, parent) {}

TfrmflKc::~TfrmflKc() = default;
