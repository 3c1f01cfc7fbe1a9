/*
 * Checks a load run against the books as they stood before it. takeSnapshot records the highest
 * hidden key of headers, lines and member spending, the highest recharge ID, every item's stock
 * total, every colour row's size slots and the four figures of every member. After the run,
 * checkBooks reads only the rows keyed above the snapshot and compares them with the bills and
 * recharges the processes logged, and the stock and member figures with the snapshot less or plus
 * those rows. takeSnapshot must therefore run before the load starts and checkBooks after it ends.
 * The result gathers counters, notes and at most 200 fault texts.
 */
#include "bench/LoadBooks.h"

#include "core/base/Money.h"
#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"

#include <QDate>
#include <QSqlQuery>

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace qm::bench {
namespace {

// Builds one bracketed column per slot from 1 to kSizeSlots, each led by a comma so the text can
// follow a select list directly.
QString slotColumns()
{
    QString cols;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        cols += u",["_s + sizeSlotColumn(slot) + u']';
    return cols;
}

// Gives 0 for an empty table, so a later "key > last" read takes every row.
qint64 lastKey(Database& db, const QString& table, const QString& key)
{
    return db.scalar(u"select coalesce(max(["_s + key + u"]),0) from ["_s + table + u']').toLongLong();
}

// The tolerance is half a ten-thousandth: figures 0.00004 apart count as the same, while figures
// 0.0001 apart do not.
bool same(double a, double b)
{
    return std::abs(a - b) < 0.00005;
}

// Formats through Money so stored and logged amounts match as the same text in the recharge keys.
QString money(double v)
{
    return Money::fromVariant(v).toString();
}

QHash<qint64, double> stockTotals(Database& db)
{
    QHash<qint64, double> stock;
    QSqlQuery q = db.select(u"select [ID],[库存总量] from [销售库存]"_s);
    while (q.next())
        stock.insert(q.value(0).toLongLong(), q.value(1).toDouble());
    return stock;
}

// Keyed "id|colour" by 编号 and 颜色; each vector has kSizeSlots entries with slot 1 at index 0, and
// null slots read as 0.
QHash<QString, std::vector<double>> colourRows(Database& db)
{
    QHash<QString, std::vector<double>> rows;
    QSqlQuery q = db.select(u"select [编号],[颜色]"_s + slotColumns() + u" from [尺码汇总]"_s);
    while (q.next()) {
        std::vector<double> colourSlots(kSizeSlots);
        for (int s = 0; s < kSizeSlots; ++s)
            colourSlots[size_t(s)] = q.value(2 + s).toDouble();
        rows.insert(q.value(0).toString() + u'|' + q.value(1).toString(), std::move(colourSlots));
    }
    return rows;
}

QHash<QString, MemberFigures4> memberFigures(Database& db)
{
    QHash<QString, MemberFigures4> members;
    QSqlQuery q = db.select(u"select [卡号],[押金],[积分],[累计消费],[消费次数] from [会员资料]"_s);
    while (q.next())
        members.insert(q.value(0).toString(), {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                                               q.value(4).toDouble()});
    return members;
}

} // namespace

BooksSnapshot takeSnapshot(Database& db)
{
    BooksSnapshot s;
    s.lastHeader = lastKey(db, u"销售汇总"_s, kHiddenKey);
    s.lastLine = lastKey(db, u"销售管理"_s, kHiddenKey);
    s.lastSpend = lastKey(db, u"会员消费"_s, kHiddenKey);
    s.lastRecharge = lastKey(db, u"会员充值"_s, u"ID"_s);
    s.stock = stockTotals(db);
    s.colourSlots = colourRows(db);
    s.members = memberFigures(db);
    return s;
}

BooksResult checkBooks(Database& db, const BooksSnapshot& start, const QList<LoggedBill>& bills,
                       const QList<LoggedRecharge>& recharges)
{
    BooksResult r;
    // Only the first 200 fault texts are kept, but the counters such as lost and doubled keep
    // counting past that.
    const auto fault = [&](const QString& text) {
        if (r.faults.size() < 200)
            r.faults << text;
    };

    // Bill numbers stay distinct over the whole table.
    QSqlQuery twice = db.select(u"select [单号],count(*) from [销售汇总] group by [单号] having count(*)>1"_s);
    // Counts each number stored more than once anywhere in the table, not only among the run's
    // rows.
    while (twice.next()) {
        ++r.doubled;
        fault(u"bill %1 stored %2 times"_s.arg(twice.value(0).toString()).arg(twice.value(1).toInt()));
    }

    // The run's headers and lines.
    struct Stored {
        int headers = 0;
        Money receivable, fromCard;
        QString customer;
        QDate day;
        int lines = 0;
        double quantity = 0;
        Money amount;
    };
    std::map<QString, Stored> stored;
    QSqlQuery h = db.select(u"select [单号],[应收金额],[卡内扣除],[顾客姓名],[销售时间] from [销售汇总] where ["_s
                                + kHiddenKey + u"]>?"_s,
                            {start.lastHeader});
    while (h.next()) {
        // Keyed by bill number; a number with several new headers keeps the figures of the last
        // row read, and headers counts them all.
        Stored& s = stored[h.value(0).toString()];
        ++s.headers;
        s.receivable = Money::fromVariant(h.value(1));
        s.fromCard = Money::fromVariant(h.value(2));
        s.customer = h.value(3).toString();
        s.day = h.value(4).toDate();
    }
    // The number of distinct bill numbers among the new headers.
    r.bills = int(stored.size());
    QHash<qint64, double> soldOfItem;
    QHash<QString, std::vector<double>> soldOfSlot;
    QSqlQuery l = db.select(u"select [单据号],[ID],[颜色],[尺码号],[数量],[合计] from [销售管理] where ["_s + kHiddenKey
                                + u"]>?"_s,
                            {start.lastLine});
    while (l.next()) {
        ++r.lines;
        const QString number = l.value(0).toString();
        auto it = stored.find(number);
        // A new line whose number has no new header is faulted and left out of every sum below.
        if (it == stored.end()) {
            fault(u"a line of bill %1 has no header"_s.arg(number));
            continue;
        }
        it->second.lines += 1;
        it->second.quantity += l.value(4).toDouble();
        it->second.amount = it->second.amount + Money::fromVariant(l.value(5));
        const qint64 id = l.value(1).toLongLong();
        soldOfItem[id] += l.value(4).toDouble();
        const int slot = l.value(3).toInt();
        const QString rowKey = QString::number(id) + u'|' + l.value(2).toString();
        // Slot sums are taken only for slots from 1 to kSizeSlots and for colour rows present at
        // the snapshot; every line still counts in soldOfItem.
        if (slot >= 1 && slot <= kSizeSlots && start.colourSlots.contains(rowKey)) {
            std::vector<double>& v = soldOfSlot[rowKey];
            // The first use creates kSizeSlots zeros; later resizes keep the values already there.
            v.resize(kSizeSlots);
            v[size_t(slot - 1)] += l.value(4).toDouble();
        }
    }
    // Lines of earlier bills do not gain lines either.
    const qint64 orphans = db.scalar(u"select count(*) from [销售管理] l where not exists (select 1 from [销售汇总] h "
                                     "where h.[单号]=l.[单据号])"_s)
                               .toLongLong();
    // Counts, over the whole table, lines whose number matches no header at all, so lines added to
    // earlier bills are caught too.
    if (orphans > 0)
        fault(u"%1 sale lines have no header"_s.arg(orphans));

    // Every logged bill stored once, whole, as logged; every stored bill logged.
    QSet<QString> logged;
    for (const LoggedBill& b : bills) {
        logged.insert(b.number);
        auto it = stored.find(b.number);
        if (it == stored.end()) {
            // A bill logged as uncertain may be absent without a fault; it is counted as absent or
            // found instead.
            if (b.uncertain) {
                ++r.uncertainAbsent;
            } else {
                ++r.lost;
                fault(u"bill %1 of %2 is not stored"_s.arg(b.number, b.process));
            }
            continue;
        }
        if (b.uncertain)
            ++r.uncertainFound;
        const Stored& s = it->second;
        // Line counts must match exactly, quantity within the tolerance, and money as Money's
        // text.
        if (s.lines != b.lines || !same(s.quantity, b.quantity) || s.amount.toString() != b.amount
            || s.receivable.toString() != b.receivable || s.fromCard.toString() != b.fromCard)
            fault(u"bill %1 of %2: stored %3 lines, quantity %4, amount %5, receivable %6, from card %7; logged %8, %9, "
                  "%10, %11, %12"_s.arg(b.number, b.process)
                      .arg(s.lines)
                      .arg(s.quantity)
                      .arg(s.amount.toString(), s.receivable.toString(), s.fromCard.toString())
                      .arg(b.lines)
                      .arg(b.quantity)
                      .arg(b.amount, b.receivable, b.fromCard));
    }
    // A new header that no process logged.
    for (const auto& [number, s] : stored) {
        if (!logged.contains(number)) {
            ++r.unlogged;
            fault(u"bill %1 is stored but no process logged it"_s.arg(number));
        }
    }

    // Stock: the start less the run's lines, item by item and slot by slot.
    const QHash<qint64, double> stockNow = stockTotals(db);
    for (auto it = start.stock.cbegin(); it != start.stock.cend(); ++it) {
        // For example, a start of 10 with new lines of 3 and 2 expects 5. Items created after the
        // snapshot are not checked, and an item gone since then reads as 0.
        const double expected = it.value() - soldOfItem.value(it.key());
        if (!same(stockNow.value(it.key()), expected))
            fault(u"stock item %1: 库存总量 %2, expected %3"_s.arg(it.key()).arg(stockNow.value(it.key())).arg(expected));
    }
    const QHash<QString, std::vector<double>> slotsNow = colourRows(db);
    for (auto it = start.colourSlots.cbegin(); it != start.colourSlots.cend(); ++it) {
        // A colour row gone since the snapshot gives an empty vector, so the slot loop runs zero
        // times and the row is not checked.
        const std::vector<double>& now = slotsNow.value(it.key());
        const std::vector<double> sold = soldOfSlot.value(it.key(), std::vector<double>(kSizeSlots));
        for (int s = 0; s < kSizeSlots && size_t(s) < now.size(); ++s) {
            const double expected = it.value()[size_t(s)] - sold[size_t(s)];
            if (!same(now[size_t(s)], expected))
                fault(u"colour row %1 slot %2: %3, expected %4"_s.arg(it.key()).arg(s + 1).arg(now[size_t(s)]).arg(expected));
        }
    }
    r.notes << u"stock items touched: %1, colour rows touched: %2"_s.arg(soldOfItem.size()).arg(soldOfSlot.size());

    // Members: stored value, points, spending and visits follow the run's rows.
    QHash<QString, MemberFigures4> change;
    QSqlQuery rc = db.select(u"select [会员卡号],[充值金额],[奖励金额],[奖励积分] from [会员充值] where [ID]>?"_s,
                             {start.lastRecharge});
    int rechargeRows = 0;
    std::map<QString, int> rechargeCount;
    while (rc.next()) {
        ++rechargeRows;
        // Stored value rises by 充值金额 plus 奖励金额, and points rise by 奖励积分.
        MemberFigures4& c = change[rc.value(0).toString()];
        c.storedValue += rc.value(1).toDouble() + rc.value(2).toDouble();
        c.points += rc.value(3).toDouble();
        // Counts stored recharges by card, amount, bonus and points as text; each logged recharge
        // below uses up one match.
        rechargeCount[rc.value(0).toString() + u' ' + money(rc.value(1).toDouble()) + u' '
                      + money(rc.value(2).toDouble()) + u' ' + QString::number(rc.value(3).toDouble())] += 1;
    }
    int rechargesUncertain = 0;
    for (const LoggedRecharge& x : recharges) {
        const QString key = x.card + u' ' + money(x.amount) + u' ' + money(x.bonus) + u' ' + QString::number(x.points);
        auto it = rechargeCount.find(key);
        // A logged recharge without a remaining match is faulted unless it is marked uncertain.
        if (it != rechargeCount.end() && it->second > 0) {
            --it->second;
        } else if (x.uncertain) {
            ++rechargesUncertain;
        } else {
            fault(u"recharge %1 of %2 is not stored"_s.arg(key, x.process));
        }
    }
    // A count still above zero means that key was stored more often than it was logged.
    for (const auto& [key, left] : rechargeCount)
        if (left > 0)
            fault(u"recharge %1 stored %2 times more than logged"_s.arg(key).arg(left));
    r.notes << u"recharges: %1 stored"_s.arg(rechargeRows);

    // Card deductions of the run's bills lower stored value for customers who were members at the
    // snapshot, with 顾客姓名 matched against the card numbers.
    for (const auto& [number, s] : stored)
        if (start.members.contains(s.customer))
            change[s.customer].storedValue -= s.fromCard.toDouble();
    QSqlQuery sp = db.select(u"select [卡号],[消费金额],[所得积分] from [会员消费] where ["_s + kHiddenKey + u"]>?"_s,
                             {start.lastSpend});
    while (sp.next()) {
        MemberFigures4& c = change[sp.value(0).toString()];
        const double spent = sp.value(1).toDouble();
        c.spent += spent;
        c.points += sp.value(2).toDouble();
        // A negative spend takes a visit away: spends of 50, 30 and -30 add one visit in all.
        c.visits += spent >= 0 ? 1 : -1;
    }
    const QHash<QString, MemberFigures4> membersNow = memberFigures(db);
    int touched = 0;
    for (auto it = start.members.cbegin(); it != start.members.cend(); ++it) {
        // Members untouched by the run get zero change; members added since the snapshot are not
        // checked.
        const MemberFigures4 c = change.value(it.key());
        const MemberFigures4 now = membersNow.value(it.key());
        if (change.contains(it.key()))
            ++touched;
        const MemberFigures4& was = it.value();
        if (!same(now.storedValue, was.storedValue + c.storedValue) || !same(now.points, was.points + c.points)
            || !same(now.spent, was.spent + c.spent) || !same(now.visits, was.visits + c.visits))
            fault(u"member %1: stored value %2 points %3 spent %4 visits %5; expected %6 %7 %8 %9"_s.arg(it.key())
                      .arg(now.storedValue)
                      .arg(now.points)
                      .arg(now.spent)
                      .arg(now.visits)
                      .arg(was.storedValue + c.storedValue)
                      .arg(was.points + c.points)
                      .arg(was.spent + c.spent)
                      .arg(was.visits + c.visits));
    }
    r.notes << u"members touched: %1"_s.arg(touched);

    // The day's counter is above the number of every bill stored on its day.
    QSqlQuery counter = db.select(u"select [日期],[号码] from [单据号]"_s);
    QHash<QDate, qint64> counters;
    while (counter.next())
        counters.insert(counter.value(0).toDate(), counter.value(1).toLongLong());
    for (const auto& [number, s] : stored) {
        // A number must be the day as yyyyMMdd, then '0', then the digits that are compared with
        // the counter.
        const QString prefix = s.day.toString(u"yyyyMMdd"_s) + u'0';
        if (!number.startsWith(prefix)) {
            fault(u"bill %1 does not carry the date of its day %2"_s.arg(number, s.day.toString(Qt::ISODate)));
            continue;
        }
        const qint64 digits = number.mid(prefix.size()).toLongLong();
        // The counter must be above the digits (43 passes 42, 42 fails it); a day with no counter
        // is faulted and printed as -1.
        if (!counters.contains(s.day) || counters.value(s.day) <= digits)
            fault(u"bill %1: the counter of %2 stands at %3"_s.arg(number, s.day.toString(Qt::ISODate))
                      .arg(counters.value(s.day, -1)));
    }
    return r;
}

} // namespace qm::bench
