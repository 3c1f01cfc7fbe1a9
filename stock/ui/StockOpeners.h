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

// The picture window behind 放大图片 / 显示图片 of the purchase entry, the purchase register
// and the stock query table. Called once at start-up.
void registerGoodsPictureViewer();

} // namespace qm
