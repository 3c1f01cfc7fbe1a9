/*
 * Sums the purchase amounts of [商品资料] per supplier within a date range, and lists the purchases of
 * one supplier. Both read the hash from suppliersStoredTrimmed. Its keys are [厂家] texts that count
 * as the supplier in its value, so purchases stored under either text fall under the same
 * supplier.
 */
#include "stock/Payables.h"

#include "core/data/Database.h"
#include "stock/SupplierNames.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// Dates are bound as yyyy-MM-dd text.
QString day(const QDate& d)
{
    return d.toString(u"yyyy-MM-dd"_s);
}

} // namespace

SqlStatement payablesSummaryStatement(Database& db, const QDate& from, const QDate& to)
{
    const QHash<QString, QString> owners = suppliersStoredTrimmed(db);
    QStringList trimmed = owners.keys();
    trimmed.sort();   // the same statement text for the same list
    QString supplier = u"[厂家]"_s;
    QVariantList values;
    if (!trimmed.isEmpty()) {
        supplier = u"case [厂家]"_s;
        for (const QString& name : trimmed) {
            // Each when takes two bound values in placeholder order, the key and then its
            // supplier; the two dates follow them.
            supplier += u" when ? then ?"_s;
            values << name << owners.value(name);
        }
        supplier += u" else [厂家] end"_s;
    }
    values << day(from) << day(to);
    return {u"select [厂家],sum([进货金额]) as [应付金额] from (select "_s + supplier
                + u" as [厂家],[进货金额] from [商品资料] where [进货日期]>=? and [进货日期]<=?) as [应付] "
                  "group by [厂家] order by [厂家] desc"_s,
            values};
}

SqlStatement payablesDetailStatement(Database& db, const QString& supplier, const QDate& from, const QDate& to)
{
    QVariantList names{supplier};
    // QHash::key gives one key whose value is this supplier, or an empty string when there is
    // none.
    const QString trimmed = suppliersStoredTrimmed(db).key(supplier);
    if (!trimmed.isEmpty())
        names << trimmed;
    SqlCondition where;
    where.andIn(u"[厂家]", names).andCompare(u"[进货日期]", Cmp::Ge, day(from)).andCompare(u"[进货日期]", Cmp::Le, day(to));
    return {u"select * from [商品资料]"_s + where.whereClause() + u" order by [进货日期] desc"_s, where.values()};
}

QStringList payableSupplierNames(Database& db)
{
    QStringList names;
    // The names come back in [qm_key] order, not in name order.
    QSqlQuery q = db.select(u"select [供应商名称] from [供应商] order by [qm_key]"_s);
    while (q.next())
        names << q.value(0).toString();
    return names;
}

} // namespace qm
