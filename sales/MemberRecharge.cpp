/*
 * Finds a member for the recharge window, books a recharge on that member row, and builds both
 * tickets and the register's statement. findMemberOnCard turns findMember's figures into box
 * texts. bookRecharge first fills empty boxes via rechargeWithZeros and parses them, then changes
 * the member row by key and stored card before logging, all in one transaction that is rolled back
 * when no row changes. The ticket builders only format the texts they are given and read no
 * database.
 */
#include "sales/MemberRecharge.h"

#include "core/base/Format.h"
#include "core/base/Gbk.h"
#include "core/base/NumberLimits.h"
#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"
#include "sales/MemberLookup.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// With no AM/PM marker, hh gives the hour 00 to 23.
QString dateTimeText(const QDateTime& t)
{
    return t.toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

} // namespace

std::optional<MemberOnCard> findMemberOnCard(Database& db, const QString& cardNo, NameMatch* match)
{
    const std::optional<MemberFigures> found = findMember(db, cardNo, match);
    if (!found)
        return std::nullopt;
    MemberOnCard m;
    m.cardNo = found->cardNo;
    m.key = found->key;
    m.name = found->name;
    m.type = found->type;
    m.storedValue = found->storedValueText();
    // Unlike MemberFigures::pointsText, a row holding no points shows "0" here rather than empty
    // text.
    m.points = found->points ? shortestText(*found->points) : u"0"_s;
    return m;
}

RechargeTexts rechargeWithZeros(RechargeTexts texts)
{
    // Only the three number boxes are filled in; cardNo and memberKey pass through unchanged.
    for (QString* box : {&texts.amount, &texts.bonus, &texts.points}) {
        if (box->isEmpty())
            *box = u"0"_s;
    }
    return texts;
}

RechargeResult bookRecharge(Database& db, const RechargeTexts& typed, const QString& operatorName,
                            const QDate& today)
{
    const RechargeTexts texts = rechargeWithZeros(typed);
    RechargeResult r;
    const std::optional<Money> amount = Money::parse(texts.amount, limits::kAmountPerBox);
    const std::optional<Money> bonus = Money::parse(texts.bonus, limits::kAmountPerBox);
    const std::optional<double> points = parseQuantity(texts.points, limits::kPoints);
    if (!amount || !bonus || !points) {
        r.outcome = RechargeOutcome::NotANumber;
        // The first bad box in the order amount, bonus, points is reported: a good amount with
        // bonus "abc" gives badText "abc" and the kAmountPerBox limit.
        r.badText = !amount ? texts.amount : !bonus ? texts.bonus : texts.points;
        r.badLimit = !amount || !bonus ? limits::kAmountPerBox.toDouble() : limits::kPoints;
        return r;
    }
    Transaction tx(db);
    // The row booked is the one the window found, by its key and its card as stored; without
    // a key, the one the card names as every desk finds a card. The member row is changed
    // first: no row (or no longer the row found) means nothing to log, and the row stays
    // locked for the log that follows. The log names the card as its member row stores it:
    // the register joins the two.
    qint64 key = texts.memberKey;
    QString card = texts.cardNo;
    // The key is 0 when the window found no row, so the card is found by the shared rule; if
    // findMember finds nothing, key stays 0 and the update below is skipped.
    if (key == 0) {
        const std::optional<MemberFigures> found = findMember(db, texts.cardNo);
        key = found ? found->key : 0;
        card = found ? found->cardNo : QString();
    }
    // The stored value grows by amount plus bonus, so 100 and 20 add 120, and points grow by P. If
    // fewer than one row changes, the transaction is rolled back and nothing is logged.
    if (key == 0
        || db.exec(u"update [会员资料] set [押金]=round(coalesce([押金],0)+?,4),[积分]=coalesce([积分],0)+? "
                   "where ["_s
                       + kHiddenKey + u"]=? and [卡号]=?"_s,
                   {(*amount + *bonus).sqlValue(), *points, key, card})
               < 1) {
        tx.rollback();
        r.outcome = RechargeOutcome::NoMember;
        return r;
    }
    // The log keeps amount and bonus apart rather than their sum, under the card as the member row
    // stores it.
    r.id = db.insertReturning(u"insert into [会员充值] ([会员卡号],[充值金额],[奖励金额],[奖励积分],[充值日期],"
                              "[操作员]) values (?,?,?,?,?,?)"_s,
                              {card, amount->sqlValue(), bonus->sqlValue(), *points,
                               today.toString(u"yyyy-MM-dd"_s), operatorName},
                              u"ID"_s);
    tx.commit();
    return r;
}

QList<QByteArray> rechargePortLines(const RechargeTicketData& t)
{
    // Unparsable texts count as 0, so points "120" with bonus points "30" print a card total of
    // 150.
    const double before = parseNumber(t.points).value_or(0);
    const double added = parseNumber(t.bonusPoints).value_or(0);
    const QStringList lines{
        u"       会员开户充值明细单"_s,
        QString(32, u'='),
        u"会员卡号: "_s + t.cardNo,
        u"会员姓名: "_s + t.name,
        u"会员类型: "_s + t.type,
        u"奖励积分: "_s + t.bonusPoints,
        u"上次积分: "_s + t.points,
        u"卡内积分: "_s + shortestText(before + added),
        u"充值日期: "_s + dateTimeText(t.printedAt),
        u"营业员:   "_s + t.operatorName,
    };
    QList<QByteArray> out;
    for (const QString& l : lines)
        out << Gbk::encode(l);
    // Four lines holding only a newline follow the text lines.
    for (int i = 0; i < 4; ++i)
        out << QByteArray("\n");
    return out;
}

QList<QString> rechargePrinterLines(const RechargeTicketData& t)
{
    // The card total is before + amount + bonus, with each unparsable text counting as 0: 50, 100
    // and 20 print 170.
    const Money stored = Money::parse(t.storedValue).value_or(Money());
    const Money amount = Money::parse(t.amount).value_or(Money());
    const Money bonus = Money::parse(t.bonus).value_or(Money());
    const QString rule = u"  "_s + QString(48, u'-');
    return {
        u"      "_s + t.firm + u"      "_s,
        u"          会员开户充值明细单"_s,
        rule,
        u"  会员卡号: "_s + t.cardNo,
        u"  会员姓名: "_s + t.name,
        u"  会员类型: "_s + t.type,
        u"  充值金额: "_s + t.amount,
        u"  奖励金额: "_s + t.bonus,
        u"  卡内金额: "_s + shortestText((stored + amount + bonus).toDouble()),
        u"  充值日期: "_s + dateTimeText(t.printedAt),
        u"  营业员:   "_s + t.operatorName,
        rule,
        u"  地  址:   "_s + t.address,
        u"  电  话:   "_s + t.phone,
    };
}

SqlStatement rechargeListStatement(const RechargeQueryTexts& q)
{
    SqlCondition where;
    where.andFixed(u"[会员资料].[卡号]=[会员充值].[会员卡号]");
    // The join condition always stands first; each filled box adds a filter, and with none every
    // recharge is listed in ID order.
    if (!q.cardNo.isEmpty())
        where.andContains(u"[会员充值].[会员卡号]", q.cardNo);
    if (!q.name.isEmpty())
        where.andContains(u"[姓名]", q.name);
    if (q.day.isValid())
        where.andEquals(u"[充值日期]", q.day.toString(u"yyyy-MM-dd"_s));
    return {u"select * from [会员资料],[会员充值]"_s + where.whereClause() + u" order by [会员充值].[ID]"_s,
            where.values()};
}

} // namespace qm
