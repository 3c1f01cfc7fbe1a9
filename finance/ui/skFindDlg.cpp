/*
 * Receipts search dialog: the generic register search bound to the receipts register.
 */
#include "finance/ui/skFindDlg.h"

#include "ui_TfrmskFind.h"

TfrmskFind* frmskFind = nullptr;

TfrmskFind::TfrmskFind(QWidget* parent) : RegisterFindDialog(qm::CashRegister::Receipts, parent) {}

TfrmskFind::~TfrmskFind() = default;
