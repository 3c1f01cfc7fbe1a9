#pragma once

#include "core/base/Money.h"
#include "sales/BillInProgress.h"
#include "sales/SaleLine.h"

#include <QList>
#include <QString>

#include <optional>

namespace qm {

class Database;

// A bill parked at the till while its customer fetches another size: one [挂单汇总] header
// and one [挂单明细] row per sale line. Only the sale lines are held; the gift lines, the
// tenders and the member's discount box are not. A held bill is never changed, never
// marked as taken, and can be recalled any number of times, by any till, until its header
// is deleted. Its lines are reached only through the 编号 of an existing header, so the
// lines of a deleted header stay in the table unreached (the key is never given again).
struct HeldBill {
    qint64 id = 0;             // 编号
    double quantity = 0;       // 数量: the bill's quantity total at the hold
    Money amount;              // 金额: its receivable at the hold
    QString cardNo;            // 卡号: "无" for a retail bill; a looked-up card as its row stores it
    // A member bill's boxes as they stood at the hold, shown again by the recall without a
    // look-up; empty when the card box did not hold the card looked up. The checkout books
    // the row that still stores the held card exactly, or refuses the bill (saveBill).
    QString name;
    QString type;
    std::optional<Money> storedValue;
    std::optional<double> points;
    QList<SaleLine> lines;     // in hold order; the cashier is the salesman, as held

    bool memberBill() const;
    // The member as the recalled bill shows it: the figures held, with the first line's
    // discount as the member discount. None when the bill held no looked-up member.
    std::optional<MemberFigures> memberFigures() const;
};

// Holds the bill's sale lines: the header and every line, in list order, in one
// transaction, so a failure holds nothing. A member bill holds its member's figures only
// when the card box holds the card they were looked up for: a card typed over since is
// held alone, to be looked up when the recalled bill is sold. Returns the new 编号.
// Throws DbError.
qint64 holdBill(Database& db, const BillInProgress& bill);

// The held bill with that 编号, its lines in the order they were held; nullopt when its
// header is gone.
std::optional<HeldBill> readHeldBill(Database& db, qint64 id);

// Makes the bill (just started afresh) the held one: its mode, card and member as held,
// its lines with the given cashier, and the totals of the header (not added up again).
void recallHeldBill(BillInProgress& bill, const HeldBill& held, const QString& cashier);

// "删除全部": every header goes, the lines stay.
void deleteAllHeldBills(Database& db);

} // namespace qm
