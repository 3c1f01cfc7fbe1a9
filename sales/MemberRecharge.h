#pragma once

#include "core/base/Money.h"
#include "core/base/TypedName.h"
#include "core/data/SqlText.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace qm {

class Database;

// What the recharge window shows of a member after the look-up.
struct MemberOnCard {
    QString cardNo;       // 卡号, as the member row stores it
    qint64 key = 0;       // the member row's hidden key
    QString name;         // 姓名
    QString type;         // 类型
    QString storedValue;  // 押金, shortest text
    QString points;       // 积分, shortest text
};

// The member of a card number, found as every desk finds a card (storedCardNumber,
// sales/MemberLookup.h); nullopt when there is no such row or several cards stand for
// the number (`match` says which).
std::optional<MemberOnCard> findMemberOnCard(Database& db, const QString& cardNo, NameMatch* match = nullptr);

// One recharge as the window's boxes hold it.
struct RechargeTexts {
    QString cardNo;   // the card: as the look-up found it, with its key; else as typed
    QString amount;   // 充值金额 (A)
    QString bonus;    // 奖励金额 (B)
    QString points;   // 奖励积分 (P)
    // The member row the window's look-up found (MemberOnCard::key, with cardNo as the row
    // stores it): the recharge books that very row. 0: the card is found by the rule.
    qint64 memberKey = 0;
};

enum class RechargeOutcome {
    Booked,
    NoMember,     // "会员卡号输入错误！": no such row (or no longer the row found, or
                  // several cards stand for the number): nothing written
    NotANumber,   // a box holds no number: nothing written
};

struct RechargeResult {
    RechargeOutcome outcome = RechargeOutcome::Booked;
    QString badText;   // the box text that is no number or too large
    double badLimit = 0; // that box's limit: numberRefusalMessage(badText, badLimit)
    qint64 id = 0;     // the [会员充值] row
};

// An empty box counts as "0"; the numbers are taken as typed, a negative one included.
RechargeTexts rechargeWithZeros(RechargeTexts texts);

// Logs the recharge in [会员充值] (dated today) and adds A + B to the member's stored
// value and P to the points by a relative update, in one transaction, on the member row
// found (memberKey), or the one the card number names, and logged under the card as its
// member row stores it: a card without a member row books nothing, nor does a row found
// whose card was renumbered or deleted since.
RechargeResult bookRecharge(Database& db, const RechargeTexts& texts, const QString& operatorName,
                            const QDate& today);

// What both tickets print: the boxes as the look-up filled them and the amounts as typed.
struct RechargeTicketData {
    QString cardNo;        // trimmed
    QString name;
    QString type;
    QString storedValue;   // before the recharge
    QString points;        // before the recharge
    QString amount;
    QString bonus;
    QString bonusPoints;
    QString operatorName;
    QDateTime printedAt;
    // The Windows-printer copy's fixed lines.
    QString firm;
    QString address;
    QString phone;
};

// The lines of the receipt port's ticket, GBK, without line ends.
QList<QByteArray> rechargePortLines(const RechargeTicketData& t);
// The lines of the Windows printer's ticket, without the two empty lines at the end.
QList<QString> rechargePrinterLines(const RechargeTicketData& t);

// The register's statement: members joined to their recharges, with the query dialog's
// conditions (card and name contained, the day equal), or all of them.
struct RechargeQueryTexts {
    QString cardNo;
    QString name;
    QDate day;   // null: any day
};
SqlStatement rechargeListStatement(const RechargeQueryTexts& q = {});

} // namespace qm
