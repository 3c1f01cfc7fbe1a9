/*
 * Declares the receipts search dialog as a register search over the TfrmskFind form.
 */
#pragma once

#include "finance/ui/RegisterFindDialog.h"

namespace Ui {
class TfrmskFind;
}

// 收款查询
class TfrmskFind : public qm::RegisterFindDialog<Ui::TfrmskFind> {
    Q_OBJECT
public:
    explicit TfrmskFind(QWidget* parent = nullptr);
    ~TfrmskFind() override;
};

extern TfrmskFind* frmskFind;
