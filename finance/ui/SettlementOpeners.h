#pragma once

namespace qm {

// The main-menu items of money owed and received: 挂帐单据结帐 (N38), the receivables
// summary (N22, N183) and detail (N12, N182), and the registers of receipts (N87),
// payments (N88), deposits (nc) and withdrawals (nq).
void registerSettlementOpeners();

} // namespace qm
