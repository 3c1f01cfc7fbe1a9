/*
 * Deletes old bill headers and gift records by date and empties a fixed list of tables, each call
 * in one transaction that is committed only after every delete has run.
 */
#include "core/maintenance/DataClear.h"

#include "core/data/Database.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QVariantList bounds(const ClearPeriod& p)
{
    // Both bounds are yyyy-MM-dd text used with >= and <=: 2020-01-01 to 2020-12-31 keeps both
    // days in, and a from after to matches no row.
    return {p.from.toString(u"yyyy-MM-dd"_s), p.to.toString(u"yyyy-MM-dd"_s)};
}

} // namespace

void clearOldData(Database& db, const OldDataClearing& clearing)
{
    Transaction tx(db);
    if (clearing.sales)
        db.exec(u"delete from [销售汇总] where [应收金额]>=0 and [销售时间]>=? and [销售时间]<=?"_s,
                bounds(*clearing.sales));
    if (clearing.gifts)
        db.exec(u"delete from [赠品库] where [赠送日期]>=? and [赠送日期]<=?"_s, bounds(*clearing.gifts));
    if (clearing.returns)
        db.exec(u"delete from [销售汇总] where [应收金额]<0 and [销售时间]>=? and [销售时间]<=?"_s,
                bounds(*clearing.returns));
    tx.commit();
}

const QStringList& initialisedTables()
{
    static const QStringList tables = {
        u"部门设置"_s, u"尺码汇总"_s, u"存款管理"_s, u"兑换商品"_s, u"服装颜色"_s, u"付款管理"_s,
        u"供应商"_s,   u"挂单汇总"_s, u"挂单明细"_s, u"会员充值"_s, u"会员兑换"_s, u"会员类型"_s,
        u"会员消费"_s, u"会员资料"_s, u"计量单位"_s, u"品牌"_s,     u"取款管理"_s, u"商品调拨"_s,
        u"商品类型"_s, u"商品资料"_s, u"收款管理"_s, u"收支管理"_s, u"收支类型"_s, u"推销员"_s,
        u"销售汇总"_s, u"销售管理"_s, u"销售库存"_s, u"赠品库"_s,   u"账号管理"_s, u"库存变动"_s,
    };
    return tables;
}

void initialiseTables(Database& db)
{
    Transaction tx(db);
    for (const QString& table : initialisedTables())
        db.exec(u"delete from ["_s + table + u']');
    tx.commit();
}

} // namespace qm
