#pragma once

#include "core/base/Money.h"
#include "core/data/SqlText.h"

#include <QDate>
#include <QString>

#include <optional>

namespace qm {

class Database;

// Members take goods of the exchange catalogue [兑换商品] for points, or for an amount taken
// from their accumulated spend (累计消费, never the stored value 押金). The goods are first
// gathered in the exchange basket [临时兑换], one basket per operator and till
// (core/data/DeskRows.h) so that two tills never share or empty each other's, also on one
// login; the booking then lowers the member's balances and the catalogue stock and logs
// every basket row in [会员兑换], all in one transaction.

// The member an exchange is for, as the POS member panel showed it.
struct ExchangeMember {
    QString cardNo;        // 会员卡号, as its member row stores it (storedCardNumber)
    // The member row the till's look-up found (MemberFigures::key): the exchange books that
    // very row. 0 (figures kept with a held bill): the row that stores the held card exactly,
    // still under the name and type below, of a type the till sells to, as the bill save
    // books it (findHeldMember).
    qint64 key = 0;
    QString name;          // 会员姓名
    QString type;          // 会员类型
    QString storedValue;   // 卡内金额, as shown
    double points = 0;     // 会员积分 shown
    Money spent;           // 累计消费 shown
    double visits = 0;     // 消费次数
};

// The member's past exchanges, newest first.
SqlStatement memberExchangesStatement(const QString& cardNo);
// The catalogue, and the catalogue narrowed by the picker's search text: the items whose
// code contains it, or when there is none, whose name contains it.
SqlStatement exchangeCatalogueStatement();
SqlStatement exchangeCatalogueSearch(Database& db, const QString& text);

// The operator's basket at this till.
SqlStatement exchangeBasketStatement(Database& db, const QString& operatorName);
void clearExchangeBasket(Database& db, const QString& operatorName);

enum class BasketAdd {
    Added,
    NoSuchItem,     // the catalogue row is gone
    BadQuantity,    // not a whole number within limits::kQuantityPerLine: numberRefusalMessage
    NotPositive,    // 0 or below
    OutOfStock,     // "库存量不足，无法完成兑换！"
    // the item's points or amount, whichever the exchange is priced in, stored below 0
    // (older data): "兑换积分不能小于0！", "兑换金额不能小于0！"
    PointsBelowZero,
    AmountBelowZero,
};

// Puts `quantity` (the box text, a whole number above 0) of catalogue item `itemId` in the
// operator's basket, priced in points (byPoints) or in money: the catalogue's price per
// unit times the quantity. Each addition is compared with the catalogue stock alone.
BasketAdd addToExchangeBasket(Database& db, const QString& operatorName, qint64 itemId,
                              const QString& quantity, bool byPoints);

// The message of a refused addition (empty for Added).
QString basketAddMessage(BasketAdd outcome, const QString& quantityText);

enum class ExchangeOutcome {
    Booked,
    EmptyBasket,       // "请选择要兑换的商品！"
    NotEnoughPoints,   // "会员积分不够，无法完成兑换！"
    NotEnoughSpend,    // "累计消费金额不够，无法完成兑换！"
    OutOfStock,        // "库存量不足，无法完成兑换！"
    MemberGone,        // the member was deleted, or its card renumbered, since the look-up
                       // (a held card now under another name or type included)
    CardRefused,       // a held card whose type is gone: the till sells it nothing
};

struct ExchangeResult {
    ExchangeOutcome outcome = ExchangeOutcome::Booked;
    double points = 0;   // P: the basket's points, rounded to a whole number halves to even
    Money amount;        // A: the basket's amounts
};

// The message of an outcome for the member of that card number.
QString exchangeMessage(ExchangeOutcome outcome, const QString& cardNo);

// Books the operator's basket at this till for the member: refused when it is empty, when
// the member row the till found is gone or holds another card now, or when P or A exceed
// the balances shown; then, in one transaction, takes P from 积分 and A from 累计消费 of that
// row by relative updates that refuse to go below zero (balances shown earlier cannot be
// overspent), writes one [会员兑换] row per basket row dated today, lowers the catalogue
// stock by each row's quantity (refused when that would go below zero) and empties the
// basket. Any refusal writes nothing.
ExchangeResult bookExchange(Database& db, const ExchangeMember& member, const QString& operatorName,
                            const QDate& today);

// The exchange query dialog's boxes as typed.
struct ExchangeQueryTexts {
    QString cardNo;
    QString name;
    QString goodsCode;
    QString goodsName;
    QString quantity;
    QString amount;
    QString points;
    bool byDate = false;
    QDate from;
    QDate to;
};

// The query of the exchange records: each filled box a condition (texts contained,
// numbers equal), the period when ticked; all records by card number when nothing is
// filled. nullopt with the refusal in *refusal when a number box holds no number as the
// box reads one (no exponent), or one beyond its size (core/base/NumberLimits.h).
std::optional<SqlStatement> exchangeQueryStatement(const ExchangeQueryTexts& q, QString* refusal = nullptr);
SqlStatement allExchangesStatement();

} // namespace qm
