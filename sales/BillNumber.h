#pragma once

#include <QDate>
#include <QString>

namespace qm {

class Database;

// yyyymmdd of the day, "0", then the counter without leading zeros: 2026121401000 for the
// first bill of a day (13 characters, 14 from counter 10000 on).
QString formatBillNumber(const QDate& day, qint64 counter);

// Draws the next free bill number of today (the application clock) from the counter row
// of [单据号] and advances the counter past it. The counter starts again at 1000 on a new
// day; numbers already in [销售汇总] (a wholesale bill, another till) are skipped.
// The counter row is read for update, so inside the caller's transaction two tills
// drawing at once wait for each other instead of getting the same number; without a
// transaction of the caller's the draw runs in one of its own. Throws DbError.
QString DailyBillNumber(Database& db);
// The same for a given day: a save takes one moment for its number, date and time.
QString DailyBillNumber(Database& db, const QDate& today);

} // namespace qm
