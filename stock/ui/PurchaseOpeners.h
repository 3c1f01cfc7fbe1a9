#pragma once

namespace qm {

// Lets the main menu open the purchasing windows: 采购进货登记【F5】 (N80), 采购退货登记
// (N66), 采购进货管理 (N159), 采购进货查询 (N161), 采购退货查询 (N52) and 采购进退明细
// (N28). Called once at start-up.
void registerPurchaseOpeners();

// The purchase entry as the main menu and the POS window open it: the register is created
// (not shown) and its list emptied, the entry shows the banner of a purchase or of a
// purchase return and is shown modally.
void openPurchaseEntry(bool isReturn);

} // namespace qm
