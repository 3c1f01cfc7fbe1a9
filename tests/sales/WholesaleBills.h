#pragma once

// Wholesale bills as the wholesale checkout stores them: one [销售汇总] header with the
// wholesaler in 顾客姓名 and the cash computed from the other tenders, one [销售管理] line
// per sold line with the wholesaler in 会员卡号.

#include "core/base/Money.h"
#include "core/data/Database.h"
#include "tests/support/SaleRows.h"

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
    SaleBillRow(billNo)
        .receivable(receivable.toDouble())
        .cardDeduction(0.0)
        .bankCard(bankCard.toDouble())
        .onAccount(onAccount.toDouble())
        .coupon(0.0)
        .cash(cash.toDouble())
        .operatorName(u"批发员"_s)
        .customer(wholesaler)
        .day(day.toString(u"yyyy-MM-dd"_s))
        .time(u"10:15:00"_s)
        .state(onAccount > Money() ? u"未结帐"_s : u"已结帐"_s)
        .note(QString())
        .insert(db);
    int id = 1;
    for (const WholesaleLine& l : lines) {
        SaleLineRow(billNo)
            .code(l.goodsCode)
            .name(u"批发货"_s + l.goodsCode)
            .barcode(l.goodsCode + u"01"_s)
            .colour(u"无"_s)
            .size(u"无"_s)
            .sizeSlot(0)
            .price(l.amount.toDouble())
            .quantity(l.quantity)
            .discount(1.0)
            .amount(l.amount.toDouble())
            .clerk(u"批发员"_s)
            .itemId(id++)
            .day(day.toString(u"yyyy-MM-dd"_s))
            .time(u"10:15:00"_s)
            .card(wholesaler)
            .salesman(QString())
            .type(u"上衣"_s)
            .department(u"门店"_s)
            .unit(u"件"_s)
            .brand(u"岚禾"_s)
            .season(u"春季"_s)
            .maker(u"一厂"_s)
            .cost(10.0)
            .insert(db);
    }
}

} // namespace qm::test
