#pragma once

namespace qm {

// The main-menu items of the sales queries: 日销售报表 (N176, the period first), 收银记录查询
// (N4), 销售记录查询 (N9), 退货记录查询 (N113), 全部记录明细 (N114), 赠送记录查询 (N16) and
// 补打销售票据 (N99, also the POS button 【补打票据】); and the POS button 【销售明细】
// (SpeedButton14), the operator's own day.
void registerSaleQueryOpeners();

} // namespace qm
