#pragma once

#include "core/base/Money.h"
#include "sales/SaleLine.h"
#include "sales/SaleReturn.h"

#include <QString>
#include <optional>

namespace qm {

class Database;
class DataSet;

// ---- Wholesalers ----------------------------------------------------------------------

// Whether [批发商] has a wholesaler of that name.
bool wholesalerExists(Database& db, const QString& name);
// The wholesaler's delivery discount 发货折扣; nullopt when there is no such wholesaler
// or it has none.
std::optional<double> wholesalerDiscount(Database& db, const QString& name);
// The listed wholesaler the text of the wholesaler box names. The list keeps names as
// they were typed into it ("东方 " among them), so the text as it stands comes first:
// a name picked from the list is that name. Otherwise the text without the blanks around
// it (core/base/TypedName.h), as a typed wholesaler is stored. nullopt when the list holds
// neither, or the text is blanks only.
std::optional<QString> listedWholesaler(Database& db, const QString& boxText);
// The name a wholesale bill goes under: the listed wholesaler the box names, else the
// text without the blanks around it (empty for blanks only), so that the bill is found
// under the name its wholesaler has in the list.
QString billWholesaler(Database& db, const QString& boxText);
// A wholesaler typed at the wholesale window that is not on the list yet: stored with the
// name (trimmed, core/base/TypedName.h) as its 编号 and the discount box as its 发货折扣,
// but only when the name is not empty, the list does not hold it already (as it stands
// or trimmed, listedWholesaler) and the discount is a number of at most 1 (as the
// wholesaler list itself accepts). Anything else, and a wholesaler another desk added a
// moment ago, is not stored and not reported: the typed name still goes on the bill.
// True when stored.
bool addTypedWholesaler(Database& db, const QString& typed, const QString& discountText);

// ---- Wholesale returns ----------------------------------------------------------------

// The line that returns q pieces of a sold line: minus the sold amount when the whole
// quantity comes back; otherwise (-q) x price, then x discount, each to 0.0001 with
// halves to even and never to whole units.
SaleLine wholesaleReturnLine(const SoldLine& sold, double q, const StockValues& stock, const QString& cashier);

// ---- Texts ------------------------------------------------------------------------------

// "00.00": at least two integer digits, two decimals (5.5 -> "05.50", -5.5 -> "-05.50").
QString twoDigitAmount(Money amount);

} // namespace qm
