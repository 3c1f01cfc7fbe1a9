#pragma once

namespace qm {

// Lets the main menu open the category statistics 采购进货分类统计 (N122), 库存商品分类统计
// (N123) and 销售记录分类统计 (N124), and the rankings 畅销商品排行榜 (N21), 畅销分类排行榜
// (N117), 未卖商品排行榜 (N94), 会员消费排行榜 (N82), 推销员推销汇总 (N84) and 推销员推销明细
// (N53). Called once at start-up.
void registerStatisticsOpeners();

} // namespace qm
