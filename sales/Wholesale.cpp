/*
 * Looks up wholesalers in the [批发商] dictionary and adds one typed at the wholesale window; it also
 * builds a wholesale return line and pads an amount to two integer digits. addTypedWholesaler
 * trims the typed name and asks listedWholesaler, which tries the text as it stands through
 * wholesalerExists and then its blank-padded look-alikes. Only after that does it check the
 * discount and insert. Every query binds the name as a parameter and compares it exactly, blanks
 * included.
 */
#include "sales/Wholesale.h"

#include "core/base/DbError.h"
#include "core/base/Format.h"
#include "core/base/NumberLimits.h"
#include "core/base/TypedName.h"
#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/data/DictionaryNames.h"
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
    // No such row and a null 发货折扣 both end as nullopt; the stored value is read as text before it
    // is parsed.
    if (!row.next() || row.value(0).isNull())
        return std::nullopt;
    return parseNumber(row.value(0).toString());
}

StoredName listedWholesaler(Database& db, const QString& boxText)
{
    return storedNameFor(boxText, [&db](const QString& n) { return wholesalerExists(db, n); },
                         [&db](const QString& trimmed) { return wholesalerLookAlikes(db, trimmed); });
}

QStringList wholesalerLookAlikes(Database& db, const QString& trimmed)
{
    return namesWithBlanksAround(db, u"批发商"_s, u"[批发商名称]", trimmed);
}

QString ambiguousWholesalerMessage(const QString& boxText)
{
    return u"批发商列表中有多个名称与“%1”只差前后的空格，请从列表中选择批发商！"_s.arg(typedEcho(typedName(boxText)));
}

TypedWholesaler addTypedWholesaler(Database& db, const QString& typed, const QString& discountText)
{
    const QString name = typedName(typed);
    // A box holding only blanks trims to an empty name and is never stored.
    if (name.isEmpty())
        return TypedWholesaler::NotStored;
    // "东方" beside a listed "东方 " would split the wholesaler's bills between two names.
    const StoredName listed = listedWholesaler(db, typed);
    if (listed.found())
        return TypedWholesaler::Listed;
    if (listed.match == NameMatch::Ambiguous)
        return TypedWholesaler::Ambiguous;
    // The wholesaler's factor prices every line sold to it: from 0 to 1, as its dictionary takes it.
    const std::optional<double> discount = parseQuantity(discountText, limits::kDiscount);
    // Refused examples: "1.5" (above one), "-0.1" (below zero) and any text parseQuantity does not
    // take; "0.85" passes.
    if (!discount || isDiscountAboveOne(discountText) || isDiscountBelowZero(discountText))
        return TypedWholesaler::NotStored;
    try {
        // The trimmed name fills both 编号 and 批发商名称. If another desk stored the same name after the
        // check above, the conflict clause inserts nothing, exec reports 0 rather than 1 and the
        // result is NotStored.
        return db.exec(u"insert into [批发商] ([编号],[批发商名称],[发货折扣]) values (?,?,?) "
                       "on conflict ([批发商名称]) do nothing"_s,
                       {name, name, *discount})
                       == 1
                   ? TypedWholesaler::Added
                   : TypedWholesaler::NotStored;
    } catch (const DbError&) {
        return TypedWholesaler::NotStored;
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
    // Integer digits are the characters before the point, less the sign: "5.50" has 1 and becomes
    // "05.50", "-5.50" has 1 and becomes "-05.50" with the zero after the sign, and "12.00" stays
    // as it is.
    const qsizetype digits = text.indexOf(u'.') - (negative ? 1 : 0);
    if (digits < 2)
        text.insert(negative ? 1 : 0, u'0');
    return text;
}

} // namespace qm
