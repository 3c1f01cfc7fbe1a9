#include "sales/Wholesale.h"

#include "core/base/DbError.h"
#include "core/base/Format.h"
#include "core/base/NumberLimits.h"
#include "core/base/TypedName.h"
#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "stock/GoodsLookup.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace qm {

bool wholesalerExists(Database& db, const QString& name)
{
    return db.scalar(u"select count(*) from [批发商] where [批发商名称]=?"_s, {name}).toLongLong() > 0;
}

std::optional<double> wholesalerDiscount(Database& db, const QString& name)
{
    QSqlQuery row = db.select(u"select [发货折扣] from [批发商] where [批发商名称]=?"_s, {name});
    if (!row.next() || row.value(0).isNull())
        return std::nullopt;
    return parseNumber(row.value(0).toString());
}

std::optional<QString> listedWholesaler(Database& db, const QString& boxText)
{
    return storedNameFor(boxText, [&db](const QString& n) { return wholesalerExists(db, n); });
}

QString billWholesaler(Database& db, const QString& boxText)
{
    return listedWholesaler(db, boxText).value_or(typedName(boxText));
}

bool addTypedWholesaler(Database& db, const QString& typed, const QString& discountText)
{
    const QString name = typedName(typed);
    const std::optional<double> discount = parseQuantity(discountText, limits::kDiscount);
    if (name.isEmpty() || !discount || *discount > 1)
        return false;
    // "东方" beside a listed "东方 " would split the wholesaler's bills between two names.
    if (listedWholesaler(db, typed))
        return false;
    try {
        return db.exec(u"insert into [批发商] ([编号],[批发商名称],[发货折扣]) values (?,?,?) "
                       "on conflict ([批发商名称]) do nothing"_s,
                       {name, name, *discount})
            == 1;
    } catch (const DbError&) {
        return false;
    }
}

SaleLine wholesaleReturnLine(const SoldLine& sold, double q, const StockValues& stock, const QString& cashier)
{
    return returnSaleLine(sold, q, stock, cashier, false);
}

QString twoDigitAmount(Money amount)
{
    QString text = amount.format2();
    const bool negative = text.startsWith(u'-');
    const qsizetype digits = text.indexOf(u'.') - (negative ? 1 : 0);
    if (digits < 2)
        text.insert(negative ? 1 : 0, u'0');
    return text;
}

} // namespace qm
