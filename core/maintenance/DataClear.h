#pragma once

#include <QDate>
#include <QStringList>

#include <optional>

namespace qm {

class Database;

// A period of the clearing window, both ends included; a "from" after "to" is empty.
struct ClearPeriod {
    QDate from;
    QDate to;
};

// The kinds of old records the clearing window removes, each for its own period; a kind
// without a period is left alone.
struct OldDataClearing {
    std::optional<ClearPeriod> sales;     // 销售纪录: bill headers with a receivable of 0 or more
    std::optional<ClearPeriod> gifts;     // 赠品记录
    std::optional<ClearPeriod> returns;   // 退货记录: bill headers with a negative receivable
};

// Deletes in the order sales, gifts, returns, all in one transaction: a failure rolls every
// delete back and is thrown as DbError. Only bill headers go; their sale lines stay.
void clearOldData(Database& db, const OldDataClearing& clearing);

// The 30 tables data initialisation empties, in the order it empties them.
const QStringList& initialisedTables();
// Empties every one of them in one transaction: all or nothing. Users, settings, size
// sets, the bill counter and the other tables keep their rows. Throws DbError.
void initialiseTables(Database& db);

} // namespace qm
