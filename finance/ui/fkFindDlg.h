/*
 * Declares the payments search dialog as a register search over the TfrmfkFind form.
 */
#pragma once

#include "finance/ui/RegisterFindDialog.h"

namespace Ui {
class TfrmfkFind;
}

// 付款查询
class TfrmfkFind : public qm::RegisterFindDialog<Ui::TfrmfkFind> {
    Q_OBJECT
public:
    explicit TfrmfkFind(QWidget* parent = nullptr);
    ~TfrmfkFind() override;
};

extern TfrmfkFind* frmfkFind;
