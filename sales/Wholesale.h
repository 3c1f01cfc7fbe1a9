#pragma once

#include "core/base/Money.h"
#include "core/base/TypedName.h"
#include "sales/SaleLine.h"
#include "sales/SaleReturn.h"

#include <QString>
#include <QStringList>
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
// they were typed into it ("东方 " among them), so the text as it stands comes first: a
// name picked from the list is that name. Otherwise the one listed name that differs from
// the text only by blanks at its ends ("东方" names "东方 "); several such names ("南山 "
// and " 南山") are for the person to pick from (storedNameFor, core/base/TypedName.h).
// The lists of a wholesaler's bills and lines take the name as listed, else as it stands
// (StoredName::nameOr).
StoredName listedWholesaler(Database& db, const QString& boxText);
// The listed names that are `trimmed` with blanks around it (namesWithBlanksAround).
QStringList wholesalerLookAlikes(Database& db, const QString& trimmed);
// "请从列表中选择批发商！"-style refusal of a name that several listed names stand for.
QString ambiguousWholesalerMessage(const QString& boxText);

// What Enter on a typed wholesaler did.
enum class TypedWholesaler {
    Added,       // a new wholesaler joined the list
    Listed,      // the list holds it (as typed, or the one name that differs only in blanks)
    Ambiguous,   // several listed names differ from it only in blanks: nothing added
    NotStored,   // blanks only, a discount the list would not take, or a failed insert
};
// A wholesaler typed at the wholesale window that is not on the list yet: stored with the
// name (trimmed, core/base/TypedName.h) as its 编号 and the discount box as its 发货折扣,
// but only when the name is not empty, the list does not hold it already (listedWholesaler)
// and the discount is a factor from 0 to 1 (as the wholesaler list itself accepts).
// Anything else, and a wholesaler another desk added a moment ago, is not stored and not
// reported (NotStored): the typed name still goes on the bill.
TypedWholesaler addTypedWholesaler(Database& db, const QString& typed, const QString& discountText);

// ---- Wholesale returns ----------------------------------------------------------------

// The line that returns q pieces of a sold line: minus the sold amount when the whole
// quantity comes back; otherwise (-q) x price, then x discount, each to 0.0001 with
// halves to even and never to whole units.
SaleLine wholesaleReturnLine(const SoldLine& sold, double q, const StockValues& stock, const QString& cashier);

// ---- Texts ------------------------------------------------------------------------------

// "00.00": at least two integer digits, two decimals (5.5 -> "05.50", -5.5 -> "-05.50").
QString twoDigitAmount(Money amount);

} // namespace qm
