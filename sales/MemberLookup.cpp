#include "sales/MemberLookup.h"

#include "core/base/Format.h"
#include "core/data/Database.h"
#include "core/data/DictionaryNames.h"
#include "core/schema/SchemaModel.h"

#include <QSqlQuery>
#include <QVariant>

#include <functional>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// The columns both look-ups read, in this order; the POS adds the type's name and discount.
const QString kMemberColumns =
    u"[会员资料].[姓名],[会员资料].[类型],[会员资料].[押金],[会员资料].[积分],"
    "[会员资料].[消费次数],[会员资料].[累计消费],[会员资料].[卡号],[会员资料].["_s
    + kHiddenKey + u']';

std::optional<double> numberOrNone(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

MemberFigures figuresOf(const QSqlQuery& q)
{
    MemberFigures m;
    m.name = q.value(0).toString();
    m.type = q.value(1).toString();
    m.storedValue = q.value(2).isNull() ? Money() : Money::fromVariant(q.value(2));
    m.points = numberOrNone(q.value(3));
    m.visits = q.value(4).toDouble();
    m.spent = Money::fromVariant(q.value(5));
    m.cardNo = q.value(6).toString();
    m.key = q.value(7).toLongLong();
    return m;
}

bool isCardNumber(Database& db, const QString& cardNo)
{
    QSqlQuery q = db.select(u"select [卡号] from [会员资料] where [卡号]=?"_s, {cardNo});
    return q.next();
}

// A member row read by its card number as stored: its figures when a row stores the card,
// and whether the till may sell to it (its type exists).
struct CardRow {
    std::optional<MemberFigures> row;
    bool typeFound = false;

    bool exists() const { return row.has_value(); }
    std::optional<MemberFigures> member() const { return typeFound ? row : std::nullopt; }
};

CardRow posMemberRow(Database& db, const QString& card)
{
    // The type is joined, not required: a card whose type is gone is found, and refused
    // as such, rather than passed over for a card that only looks like it.
    QSqlQuery q = db.select(u"select "_s + kMemberColumns + u",[会员类型].[类型名称],[会员类型].[会员折扣] "
                            "from [会员资料] left join [会员类型] on [会员资料].[类型]=[会员类型].[类型名称] "
                            "where [会员资料].[卡号]=?"_s,
                            {card});
    if (!q.next())
        return {};
    CardRow row{figuresOf(q), !q.value(8).isNull()};
    row.row->discount = numberOrNone(q.value(9));
    return row;
}

std::optional<MemberFigures> plainMemberRow(Database& db, const QString& card)
{
    QSqlQuery q = db.select(u"select "_s + kMemberColumns + u" from [会员资料] where [卡号]=?"_s, {card});
    if (!q.next())
        return std::nullopt;
    return figuresOf(q);
}

// One look-up by the shared rule, with the look-up itself as the test of the number as it
// stands: a card typed as stored costs no statement more. The row of the card found, or
// nullopt.
template <class Row, class Exists>
std::optional<Row> lookUp(Database& db, const QString& cardNo, NameMatch* match,
                          const std::function<Row(const QString&)>& read, Exists&& exists)
{
    std::optional<Row> row;
    const StoredName card = storedNameFor(
        cardNo,
        [&](const QString& c) {
            row = read(c);
            return exists(*row);
        },
        [&](const QString& trimmed) { return cardLookAlikes(db, trimmed); });
    if (match)
        *match = card.match;
    if (!card.found())
        return std::nullopt;
    if (!row || !exists(*row))
        row = read(card.name);
    return row;
}

} // namespace

StoredName storedCardNumber(Database& db, const QString& cardNo)
{
    return storedNameFor(cardNo, [&db](const QString& n) { return isCardNumber(db, n); },
                         [&db](const QString& trimmed) { return cardLookAlikes(db, trimmed); });
}

QStringList cardLookAlikes(Database& db, const QString& trimmed)
{
    return namesWithBlanksAround(db, u"会员资料"_s, u"[卡号]", trimmed);
}

std::optional<MemberFigures> findPosMember(Database& db, const QString& cardNo, NameMatch* match)
{
    const std::optional<CardRow> row = lookUp<CardRow>(
        db, cardNo, match, [&](const QString& c) { return posMemberRow(db, c); },
        [](const CardRow& r) { return r.exists(); });
    if (!row || !row->typeFound) {
        // a card whose type is gone is not found either
        if (match && *match == NameMatch::Found)
            *match = NameMatch::NotFound;
        return std::nullopt;
    }
    return row->member();
}

std::optional<MemberFigures> findHeldMember(Database& db, const HeldMember& held, bool* typeGone)
{
    const CardRow found = posMemberRow(db, held.cardNo);
    // The held card on a row under another name or type is another member's card now: two
    // cards renumbered crosswise, or a member deleted and its card given to someone else.
    const bool same = found.exists() && found.row->name == held.name && found.row->type == held.type;
    if (typeGone)
        *typeGone = same && !found.typeFound;
    return same ? found.member() : std::nullopt;
}

std::optional<MemberFigures> findMember(Database& db, const QString& cardNo, NameMatch* match)
{
    const auto row = lookUp<std::optional<MemberFigures>>(
        db, cardNo, match, [&](const QString& c) { return plainMemberRow(db, c); },
        [](const std::optional<MemberFigures>& r) { return r.has_value(); });
    return row ? *row : std::nullopt;
}

QString cardNotFoundMessage()
{
    return u"会员卡号输入错误！请检查重新输入！"_s;
}

QString ambiguousCardMessage(const QString& cardNo)
{
    return u"有多张会员卡的卡号与“%1”只差前后的空格，请按卡号原样输入！"_s.arg(typedEcho(typedName(cardNo)));
}

} // namespace qm
