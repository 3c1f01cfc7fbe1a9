#pragma once

namespace qm {

// Lets the main menu open the stock windows: each item creates its window on first use
// (registered with the skin) and shows it modally. Called once at start-up.
void registerStockOpeners();

// The stock query table as the main menu and the POS window open it (the POS window
// checks the user's right first).
void openStockQueryTable();

// 库存资料管理: the goods list, created on first use and shown modally.
void openGoodsList();

} // namespace qm
