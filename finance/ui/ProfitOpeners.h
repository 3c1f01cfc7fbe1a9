#pragma once

namespace qm {

// The gross profit on "毛利润统计" (N81), and the profit analysis on "本周销售利润分析" (N55),
// "本月销售利润分析" (N70) and "任意时间段利润分析" (N116), each summed for the period the
// main window hands over before it shows.
void registerProfitOpeners();

} // namespace qm
