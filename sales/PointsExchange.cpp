#include "sales/PointsExchange.h"

#include "core/base/Format.h"
#include "core/base/NumberLimits.h"
#include "core/data/Database.h"
#include "core/data/DeskRows.h"
#include "core/schema/SchemaModel.h"
#include "sales/BillSave.h"
#include "sales/MemberLookup.h"

#include <QSqlQuery>
#include <QVariantList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {

SqlStatement memberExchangesStatement(const QString& cardNo)
{
    return {u"select * from [会员兑换] where [会员卡号]=? order by [兑换日期] desc"_s, {cardNo}};
}

SqlStatement exchangeCatalogueStatement()
{
    return {u"select * from [兑换商品]"_s, {}};
}

SqlStatement exchangeCatalogueSearch(Database& db, const QString& text)
{
    SqlCondition byCode;
    byCode.andContains(u"[商品编号]", text);
    const SqlStatement codes{u"select * from [兑换商品]"_s + byCode.whereClause(), byCode.values()};
    if (db.scalar(u"select count(*) from [兑换商品]"_s + byCode.whereClause(), byCode.values()).toLongLong() > 0)
        return codes;
    SqlCondition byName;
    byName.andContains(u"[商品名称]", text);
    return {u"select * from [兑换商品]"_s + byName.whereClause(), byName.values()};
}

namespace {

DeskRows basketRows(Database& db, const QString& operatorName)
{
    return DeskRows(db, u"临时兑换"_s, operatorName);
}

} // namespace

SqlStatement exchangeBasketStatement(Database& db, const QString& operatorName)
{
    return basketRows(db, operatorName).select(u"*"_s);
}

void clearExchangeBasket(Database& db, const QString& operatorName)
{
    basketRows(db, operatorName).removeAll();
}

BasketAdd addToExchangeBasket(Database& db, const QString& operatorName, qint64 itemId,
                              const QString& quantity, bool byPoints)
{
    const std::optional<int> q = parseInteger(quantity, limits::kQuantityPerLine);
    if (!q)
        return BasketAdd::BadQuantity;
    if (*q <= 0)
        return BasketAdd::NotPositive;
    // A transaction of its own, begun as every booking's is: on the file database the
    // insert would otherwise follow the read of the item on a read snapshot, which SQLite
    // cannot turn into a write while another program writes, and it fails at once with
    // "database is locked" instead of waiting for the other program.
    Transaction tx(db);
    QSqlQuery item = db.select(u"select [商品编号],[商品名称],[库存总量],[兑换积分],[兑换金额] from [兑换商品] "
                                "where [id]=?"_s,
                               {itemId});
    if (!item.next())
        return BasketAdd::NoSuchItem;
    if (*q > item.value(2).toDouble())
        return BasketAdd::OutOfStock;
    // An item priced below 0 would pay the member for taking it.
    if (byPoints && item.value(3).toDouble() < 0)
        return BasketAdd::PointsBelowZero;
    if (!byPoints && Money::fromVariant(item.value(4)) < Money())
        return BasketAdd::AmountBelowZero;
    const double points = byPoints ? item.value(3).toDouble() * *q : 0.0;
    const Money amount = byPoints ? Money() : Money::fromVariant(item.value(4)).times(*q);
    basketRows(db, operatorName)
        .insert(u"[商品编号],[商品名称],[兑换数量],[兑换积分],[兑换金额],[spid]"_s,
                {item.value(0).toString(), item.value(1).toString(), *q, points, amount.toDouble(), itemId});
    item.finish();
    tx.commit();
    return BasketAdd::Added;
}

QString basketAddMessage(BasketAdd outcome, const QString& quantityText)
{
    switch (outcome) {
    case BasketAdd::Added:
    case BasketAdd::NoSuchItem:
        return {};
    case BasketAdd::BadQuantity:
        return numberRefusalMessage(quantityText, limits::kQuantityPerLine);
    case BasketAdd::NotPositive:
        return u"兑换数量必须大于零！"_s;
    case BasketAdd::OutOfStock:
        return u"库存量不足，无法完成兑换！"_s;
    case BasketAdd::PointsBelowZero:
        return belowZeroMessage(u"兑换积分"_s);
    case BasketAdd::AmountBelowZero:
        return belowZeroMessage(u"兑换金额"_s);
    }
    return {};
}

QString exchangeMessage(ExchangeOutcome outcome, const QString& cardNo)
{
    switch (outcome) {
    case ExchangeOutcome::Booked:
        return u"商品兑换成功！"_s;
    case ExchangeOutcome::EmptyBasket:
        return u"请选择要兑换的商品！"_s;
    case ExchangeOutcome::NotEnoughPoints:
        return u"会员积分不够，无法完成兑换！"_s;
    case ExchangeOutcome::NotEnoughSpend:
        return u"累计消费金额不够，无法完成兑换！"_s;
    case ExchangeOutcome::OutOfStock:
        return u"库存量不足，无法完成兑换！"_s;
    case ExchangeOutcome::MemberGone:
        return memberCardGoneMessage(cardNo);
    case ExchangeOutcome::CardRefused:
        return cardNotFoundMessage();
    }
    return {};
}

ExchangeResult bookExchange(Database& db, const ExchangeMember& member, const QString& operatorName,
                            const QDate& today)
{
    struct Row {
        QString code;
        QString name;
        double quantity = 0;
        double points = 0;
        Money amount;
        qint64 spid = 0;
    };
    ExchangeResult r;
    Transaction tx(db);
    QList<Row> rows;
    double pointsSum = 0;
    const SqlStatement basket =
        basketRows(db, operatorName).select(u"[商品编号],[商品名称],[兑换数量],[兑换积分],[兑换金额],[spid]"_s);
    QSqlQuery q = db.select(basket.text, basket.values);
    while (q.next()) {
        Row row{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                Money::fromVariant(q.value(4)), q.value(5).toLongLong()};
        pointsSum += row.points;
        r.amount += row.amount;
        rows << row;
    }
    if (rows.isEmpty()) {
        r.outcome = ExchangeOutcome::EmptyBasket;
        return r;
    }
    // The row booked is the one the till's look-up showed, by its key and its card as found,
    // as a bill books it: a card renumbered or deleted since books nobody, never the member
    // who holds the number now. Locked here, so that it stays for the updates below.
    qint64 key = member.key;
    const QString card = member.cardNo;
    if (key == 0) {
        // A held bill's member: its card as the row gave it, never a look-alike added since
        // nor another member who holds the card now.
        bool typeGone = false;
        const std::optional<MemberFigures> found = findHeldMember(db, {card, member.name, member.type}, &typeGone);
        if (!found) {
            r.outcome = typeGone ? ExchangeOutcome::CardRefused : ExchangeOutcome::MemberGone;
            return r;
        }
        key = found->key;
    }
    const QString row = u" where ["_s + kHiddenKey + u"]=? and [卡号]=?"_s;
    {
        QSqlQuery held = db.select(u"select ["_s + kHiddenKey + u"] from [会员资料]"_s + row
                                       + db.driver().forUpdate(),
                                   {key, card});
        if (!held.next()) {
            r.outcome = ExchangeOutcome::MemberGone;
            return r;
        }
    }
    // the sum's decimal text, so that binary noise does not decide a half
    r.points = std::nearbyint(parseNumber(shortestText(pointsSum)).value_or(0));
    if (r.points > member.points) {
        r.outcome = ExchangeOutcome::NotEnoughPoints;
        return r;
    }
    if (r.amount > member.spent) {
        r.outcome = ExchangeOutcome::NotEnoughSpend;
        return r;
    }
    // The balances are tested again in the statements themselves: what the panel showed may
    // already have been spent at another till.
    if (r.points > 0
        && db.exec(u"update [会员资料] set [积分]=coalesce([积分],0)-?"_s + row + u" and coalesce([积分],0)>=?"_s,
                   {r.points, key, card, r.points}) < 1) {
        r.outcome = ExchangeOutcome::NotEnoughPoints;
        return r;
    }
    if (r.amount > Money()
        && db.exec(u"update [会员资料] set [累计消费]=round(coalesce([累计消费],0)-?,4)"_s + row
                       + u" and round(coalesce([累计消费],0),4)>=?"_s,
                   {r.amount.sqlValue(), key, card, r.amount.sqlValue()}) < 1) {
        r.outcome = ExchangeOutcome::NotEnoughSpend;
        return r;
    }
    const QString day = today.toString(u"yyyy-MM-dd"_s);
    for (const Row& row : rows) {
        db.exec(u"insert into [会员兑换] ([会员卡号],[会员姓名],[商品编号],[商品名称],[兑换数量],[兑换积分],"
                "[兑换金额],[spid],[兑换日期],[操作员]) values (?,?,?,?,?,?,?,?,?,?)"_s,
                {card, member.name, row.code, row.name, row.quantity, row.points, row.amount.sqlValue(), row.spid,
                 day, operatorName});
        // Several additions of one item were each compared with the stock alone: together
        // they may exceed it.
        if (db.exec(u"update [兑换商品] set [库存总量]=coalesce([库存总量],0)-? where [id]=? "
                    "and coalesce([库存总量],0)>=?"_s,
                    {row.quantity, row.spid, row.quantity}) < 1) {
            r.outcome = ExchangeOutcome::OutOfStock;
            return r;
        }
    }
    clearExchangeBasket(db, operatorName);
    tx.commit();
    return r;
}

std::optional<SqlStatement> exchangeQueryStatement(const ExchangeQueryTexts& q, QString* refusal)
{
    SqlCondition where;
    if (!q.cardNo.isEmpty())
        where.andContains(u"[会员卡号]", q.cardNo);
    if (!q.name.isEmpty())
        where.andContains(u"[会员姓名]", q.name);
    if (!q.goodsCode.isEmpty())
        where.andContains(u"[商品编号]", q.goodsCode);
    if (!q.goodsName.isEmpty())
        where.andContains(u"[商品名称]", q.goodsName);
    const struct {
        const QString& text;
        Column column;
        double limit;
        bool money;
    } numbers[] = {{q.quantity, u"[兑换数量]", double(limits::kQuantityPerLine), false},
                   {q.amount, u"[兑换金额]", limits::kAmountPerBox.toDouble(), true},
                   {q.points, u"[兑换积分]", double(limits::kPoints), false}};
    for (const auto& n : numbers) {
        if (n.text.isEmpty())
            continue;
        const bool added = n.money ? where.andEqualsTypedAmount(n.column, n.text)
                                   : where.andEqualsTypedNumber(n.column, n.text, n.limit);
        if (!added) {
            if (refusal)
                *refusal = numberRefusalMessage(n.text, n.limit);
            return std::nullopt;
        }
    }
    if (q.byDate) {
        where.andCompare(u"[兑换日期]", Cmp::Ge, q.from.toString(u"yyyy-MM-dd"_s));
        where.andCompare(u"[兑换日期]", Cmp::Le, q.to.toString(u"yyyy-MM-dd"_s));
    }
    if (where.isEmpty())
        return allExchangesStatement();
    return SqlStatement{u"select * from [会员兑换]"_s + where.whereClause(), where.values()};
}

SqlStatement allExchangesStatement()
{
    return {u"select * from [会员兑换] order by [会员卡号]"_s, {}};
}

} // namespace qm
