/*
 * Reads the first row of the shop settings table into a ShopSettings, keeping the defaults when
 * there is no row.
 */
#include "core/data/ShopSettings.h"

#include "core/data/Database.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace qm {

ShopSettings readShopSettings(Database& db)
{
    ShopSettings s;
    QSqlQuery q = db.select(u"select [店铺名称],[打印票据次数],[默认折扣],[消费金额],[打印票据],[四舍五入] "
                            "from [系统信息]"_s);
    if (!q.next())
        return s;
    const QString yes = u"是"_s;
    s.found = true;
    s.shopName = q.value(0).isNull() ? QString() : q.value(0).toString();
    // Copies are truncated, so 2.7 reads as 2; the points rate below is rounded instead, so 2.5
    // reads as 3.
    s.receiptCopies = q.value(1).isNull() ? 0 : int(q.value(1).toDouble());
    if (!q.value(2).isNull())
        s.defaultDiscount = q.value(2).toDouble();
    s.pointsRate = qRound(q.value(3).toDouble());
    // Only the exact text 是 turns a switch on; null or any other text leaves it off.
    s.stackedDiscount = q.value(4).toString() == yes;
    s.roundAmounts = q.value(5).toString() == yes;
    return s;
}

} // namespace qm
