#pragma once

#include "core/data/SqlText.h"

namespace qm {

// The fund summary on the main menu ("资金汇总" N178: this month; "当前营业账目" N44:
// today; both for all operators) and the POS button 【当前账目】 (today, fixed to the
// cashier); the income and expense register on "现金收支" (N85) and its add dialog on the
// POS button 【现金收支】.
void registerFundOpeners();

// Shows the income and expense register on the entries of the condition, ordered by
// kind and item (the drill-down of another window).
void showIncomeExpenseRegister(const SqlCondition& where);

} // namespace qm
