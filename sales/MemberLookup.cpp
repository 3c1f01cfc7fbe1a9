#include "sales/MemberLookup.h"

#include "core/base/TypedName.h"
#include "core/data/Database.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// The columns both look-ups read, in this order; the POS adds the type's discount.
const QString kMemberColumns =
    u"[会员资料].[姓名],[会员资料].[类型],[会员资料].[押金],[会员资料].[积分],"
    "[会员资料].[消费次数],[会员资料].[累计消费]"_s;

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
    return m;
}

bool isCardNumber(Database& db, const QString& cardNo)
{
    QSqlQuery q = db.select(u"select [卡号] from [会员资料] where [卡号]=?"_s, {cardNo});
    return q.next();
}

} // namespace

std::optional<QString> storedCardNumber(Database& db, const QString& cardNo)
{
    return storedNameFor(cardNo, [&db](const QString& n) { return isCardNumber(db, n); });
}

// Each look-up is itself the test of storedNameFor: a card typed as it is stored costs no
// statement more than before.
std::optional<MemberFigures> findPosMember(Database& db, const QString& cardNo)
{
    std::optional<MemberFigures> found;
    storedNameFor(cardNo, [&](const QString& card) {
        QSqlQuery q = db.select(u"select "_s + kMemberColumns + u",[会员类型].[会员折扣] "
                                "from [会员资料],[会员类型] where [会员资料].[类型]=[会员类型].[类型名称] "
                                "and [会员资料].[卡号]=?"_s,
                                {card});
        if (!q.next())
            return false;
        found = figuresOf(q);
        found->discount = numberOrNone(q.value(6));
        return true;
    });
    return found;
}

std::optional<MemberFigures> findMember(Database& db, const QString& cardNo)
{
    std::optional<MemberFigures> found;
    storedNameFor(cardNo, [&](const QString& card) {
        QSqlQuery q = db.select(u"select "_s + kMemberColumns + u" from [会员资料] where [卡号]=?"_s, {card});
        if (q.next())
            found = figuresOf(q);
        return found.has_value();
    });
    return found;
}

} // namespace qm
