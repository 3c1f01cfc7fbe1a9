#pragma once

namespace qm {

// The member services beside the till: the exchange records (N111), a new customer order
// (N26), the order list (N27) and the POS points exchange (【积分兑换】).
void registerExchangeOpeners();

// 【积分兑换】 after the till's checks: the exchange window on the bill's member; when it
// closes, by any means, the till looks the member up again so that its panel shows the
// balances as they now stand.
void openPointsExchange();

} // namespace qm
