#pragma once

// The books of a load run: what the database held when the run began, and the check at
// its end of the bills, stock, members and bill counters against that snapshot and the
// processes' logs.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace qm {
class Database;
}

namespace qm::bench {

struct MemberFigures4 {
    double storedValue = 0, points = 0, spent = 0, visits = 0;
};

struct BooksSnapshot {
    qint64 lastHeader = 0, lastLine = 0, lastSpend = 0, lastRecharge = 0;   // keys before the run
    QHash<qint64, double> stock;                      // 库存总量 by stock item
    QHash<QString, std::vector<double>> colourSlots;        // "id|colour": the size colourSlots
    QHash<QString, MemberFigures4> members;           // by card
};

BooksSnapshot takeSnapshot(Database& db);

// A bill as its process logged it.
struct LoggedBill {
    QString process;
    QString number;
    QString receivable, fromCard, card;
    int lines = 0;
    double quantity = 0;
    QString amount;
    bool uncertain = false;
};

struct LoggedRecharge {
    QString process;
    QString card;
    double amount = 0, bonus = 0, points = 0;
    bool uncertain = false;
};

struct BooksResult {
    QStringList faults;     // empty when the books check exactly
    QStringList notes;      // counts worth saying
    int bills = 0, lines = 0, lost = 0, doubled = 0, unlogged = 0, uncertainFound = 0, uncertainAbsent = 0;
};

BooksResult checkBooks(Database& db, const BooksSnapshot& start, const QList<LoggedBill>& bills,
                       const QList<LoggedRecharge>& recharges);

} // namespace qm::bench
