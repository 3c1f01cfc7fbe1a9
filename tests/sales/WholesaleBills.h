#pragma once

// Wholesale bills as the wholesale checkout stores them: one [销售汇总] header with the
// wholesaler in 顾客姓名 and the cash computed from the other tenders, one [销售管理] line
// per sold line with the wholesaler in 会员卡号.

#include "core/base/Money.h"
#include "core/data/Database.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qm::test {

using namespace Qt::StringLiterals;

struct WholesaleLine {
    QString goodsCode;
    Money amount;
    double quantity = 1;
};

inline void addWholesaler(Database& db, const QString& name)
{
    db.exec(u"insert into [批发商] ([编号],[批发商名称],[联系人],[电话],[地址],[备注],[简拼],[开户行],[账号],"
            "[发货折扣]) values (?,?,?,?,?,?,?,?,?,?)"_s,
            {name.right(2), name, QString(), QString(), QString(), QString(), QString(), QString(), QString(), 1.0});
}

// The receivable is the sum of the lines; what is neither bank card nor on account is cash.
inline void addWholesaleBill(Database& db, const QString& billNo, const QString& wholesaler, const QDate& day,
                             const QList<WholesaleLine>& lines, const Money& bankCard, const Money& onAccount)
{
    Money receivable;
    for (const WholesaleLine& l : lines)
        receivable += l.amount;
    const Money cash = receivable - bankCard - onAccount;
    db.exec(u"insert into [销售汇总] ([单号],[应收金额],[卡内扣除],[刷银联卡],[挂帐],[优惠券],[现金],[操作员],"
            "[顾客姓名],[销售时间],[时间],[结帐状态],[备注]) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"_s,
            {billNo, receivable.toDouble(), 0.0, bankCard.toDouble(), onAccount.toDouble(), 0.0, cash.toDouble(),
             u"批发员"_s, wholesaler, day.toString(u"yyyy-MM-dd"_s), u"10:15:00"_s,
             onAccount > Money() ? u"未结帐"_s : u"已结帐"_s, QString()});
    int id = 1;
    for (const WholesaleLine& l : lines) {
        db.exec(u"insert into [销售管理] ([单据号],[服装编码],[服装名称],[条形码],[颜色],[尺码],[尺码号],[定价],"
                "[数量],[折扣],[合计],[营业员],[ID],[销售日期],[时间],[会员卡号],[推销员],[商品类型],[所属部门],"
                "[计量单位],[品牌],[季节],[厂家],[进货价格]) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s,
                {billNo, l.goodsCode, u"批发货"_s + l.goodsCode, l.goodsCode + u"01"_s, u"无"_s, u"无"_s, 0,
                 l.amount.toDouble(), l.quantity, 1.0, l.amount.toDouble(), u"批发员"_s, id++,
                 day.toString(u"yyyy-MM-dd"_s), u"10:15:00"_s, wholesaler, QString(), u"上衣"_s, u"门店"_s,
                 u"件"_s, u"岚禾"_s, u"春季"_s, u"一厂"_s, 10.0});
    }
}

} // namespace qm::test
