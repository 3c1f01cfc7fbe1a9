#pragma once

#include "core/data/SqlText.h"
#include "finance/CashRegisters.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace qm {

// The boxes the receipts and payments query dialogs share: the party and the account
// (their pick lists read from the register, free text allowed), the date switch and the
// period.
struct RegisterFindBoxes {
    QComboBox* party = nullptr;
    QComboBox* account = nullptr;
    QCheckBox* byDate = nullptr;
    QDateEdit* from = nullptr;
    QDateEdit* to = nullptr;

    // Empty boxes with fresh pick lists, the period on today, at each showing.
    void reset(CashRegister kind) const;
    // The register's statement for what is filled in.
    SqlStatement statement(CashRegister kind) const;
};

} // namespace qm
