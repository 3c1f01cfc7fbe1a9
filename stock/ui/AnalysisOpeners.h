#pragma once

namespace qm {

// Lets the main menu open the stock analysis and stocktaking windows: 尺码横向显示 (N129),
// 库龄时间统计 (N29), 库存报警查询 (N165), 库存积压查询 (N163), 库存商品排行榜 (N34),
// 新建盘点任务 (N170) and 库存盘点管理 (N171); and the goods list open the stock with sizes
// across ("KcHeng.goodsList"). Called once at start-up.
void registerStockAnalysisOpeners();

// Where the stock with sizes across is opened from; each prepares it its own way.
enum class SizesAcrossFrom {
    MainMenu,     // "全部列" shown; the list as it was last opened
    GoodsList,    // "全部列" shown; the list closed, set to every item unopened
    StockQuery,   // trimmed to its short columns, "全部列" hidden, the list closed
};
void openSizesAcross(SizesAcrossFrom from);

} // namespace qm
