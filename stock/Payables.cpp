#include "stock/Payables.h"

#include "core/data/Database.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QString day(const QDate& d)
{
    return d.toString(u"yyyy-MM-dd"_s);
}

} // namespace

SqlStatement payablesSummaryStatement(const QDate& from, const QDate& to)
{
    return {u"select [厂家],sum([进货金额]) as [应付金额] from [商品资料] where [进货日期]>=? and [进货日期]<=? "
            "group by [厂家] order by [厂家] desc"_s,
            {day(from), day(to)}};
}

SqlStatement payablesDetailStatement(const QString& supplier, const QDate& from, const QDate& to)
{
    return {u"select * from [商品资料] where [厂家]=? and [进货日期]>=? and [进货日期]<=? "
            "order by [进货日期] desc"_s,
            {supplier, day(from), day(to)}};
}

QStringList payableSupplierNames(Database& db)
{
    QStringList names;
    QSqlQuery q = db.select(u"select [供应商名称] from [供应商] order by [qm_key]"_s);
    while (q.next())
        names << q.value(0).toString();
    return names;
}

} // namespace qm
