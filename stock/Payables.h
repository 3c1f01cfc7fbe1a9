#pragma once

#include "core/data/SqlText.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qm {

class Database;

// What is owed to suppliers, from the purchase rows of [商品资料]: the sum of 进货金额 (a
// return is negative) over the rows dated in the period, both days included. Payments to
// suppliers are not subtracted: the statement is what was bought, to check against the
// supplier's own.
//
// A listed supplier's purchases are those under its name as listed and those stored
// under that name trimmed before purchases kept the listed name (suppliersStoredTrimmed,
// stock/SupplierNames.h): the summary counts both under the listed name, the detail lists
// both, so that the two agree.

// One row per supplier (厂家, 应付金额), suppliers in descending order of their names.
SqlStatement payablesSummaryStatement(Database& db, const QDate& from, const QDate& to);
// The purchase rows of one supplier in the period, newest first.
SqlStatement payablesDetailStatement(Database& db, const QString& supplier, const QDate& from, const QDate& to);
// The supplier names of the detail's choice, in table order.
QStringList payableSupplierNames(Database& db);

} // namespace qm
