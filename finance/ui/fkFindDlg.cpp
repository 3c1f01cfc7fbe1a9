/*
 * Payments search dialog: the generic register search bound to the payments register.
 */
#include "finance/ui/fkFindDlg.h"

#include "ui_TfrmfkFind.h"

TfrmfkFind* frmfkFind = nullptr;

TfrmfkFind::TfrmfkFind(QWidget* parent) : RegisterFindDialog(qm::CashRegister::Payments, parent) {}

TfrmfkFind::~TfrmfkFind() = default;
