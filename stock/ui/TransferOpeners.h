#pragma once

namespace qm {

// Lets the main menu open the transfer and stock-change windows: 库存调拨管理 (N68),
// 库存调拨查询 (N69) and 库存变动管理 (N119). Called once at start-up.
void registerTransferOpeners();

} // namespace qm
