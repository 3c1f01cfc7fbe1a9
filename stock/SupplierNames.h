#pragma once

#include "core/base/TypedName.h"

#include <QHash>
#include <QString>

namespace qm {

class Database;

// The supplier a purchase goes under. The supplier list keeps names as they were typed
// into it ("一厂 " among them), so the text of the supplier box as it stands comes first: a
// name picked from the list is that name. Otherwise the one listed name that differs from
// the text only by blanks at its ends ("一厂" names "一厂 "); several such names ("一厂 "
// and " 一厂") are for the person to pick from (storedNameFor, core/base/TypedName.h).
StoredName listedSupplier(Database& db, const QString& boxText);
// The refusal of a supplier name that several listed names stand for.
QString ambiguousSupplierMessage(const QString& boxText);

// Purchases used to be stored under the supplier's name trimmed, whatever the list held:
// "一厂 " bought under "一厂". Such a trimmed name still belongs to the one listed name
// it stands for as listedSupplier finds it, when that name is not listed itself. Gives
// each such stored name with the listed name it belongs to ("一厂" -> "一厂 "); a trimmed
// name that several listed names stand for belongs to none of them.
QHash<QString, QString> suppliersStoredTrimmed(Database& db);

} // namespace qm
