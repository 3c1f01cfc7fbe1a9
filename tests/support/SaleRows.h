/*
 * Gives tests two row builders built on NamedRow: one for a bill's head table and one for its sale
 * lines. Each setter passes its value to NamedRow::set, which stores it under one column and hands
 * the builder back, so calls chain. The row is then written with the insert() or
 * insertReturningId() inherited from NamedRow. Only the columns a test names reach the insert
 * statement, in the order they were first set.
 */
#pragma once

#include "tests/support/TableRow.h"

namespace qm::test {

using namespace Qt::StringLiterals;

// A bill's head ([销售汇总]) a test writes by hand; columns not named keep the defaults.
class SaleBillRow : public NamedRow<SaleBillRow> {
public:
    // The number is set first, so it leads the column list of the insert. A later set of the same
    // column replaces the value without moving it.
    explicit SaleBillRow(const QVariant& number) : NamedRow(u"销售汇总"_s) { set(u"单号"_s, number); }

    SaleBillRow& receivable(const QVariant& v) { return set(u"应收金额"_s, v); }
    SaleBillRow& cash(const QVariant& v) { return set(u"现金"_s, v); }
    SaleBillRow& cardDeduction(const QVariant& v) { return set(u"卡内扣除"_s, v); }
    SaleBillRow& bankCard(const QVariant& v) { return set(u"刷银联卡"_s, v); }
    SaleBillRow& onAccount(const QVariant& v) { return set(u"挂帐"_s, v); }
    SaleBillRow& coupon(const QVariant& v) { return set(u"优惠券"_s, v); }
    SaleBillRow& operatorName(const QVariant& v) { return set(u"操作员"_s, v); }
    SaleBillRow& customer(const QVariant& v) { return set(u"顾客姓名"_s, v); }
    // day() and time() fill two separate columns, so a test that wants both must call both.
    SaleBillRow& day(const QVariant& v) { return set(u"销售时间"_s, v); }
    SaleBillRow& time(const QVariant& v) { return set(u"时间"_s, v); }
    SaleBillRow& state(const QVariant& v) { return set(u"结帐状态"_s, v); }
    SaleBillRow& note(const QVariant& v) { return set(u"备注"_s, v); }
};

// A sale line ([销售管理]) a test writes by hand; columns not named keep the defaults.
class SaleLineRow : public NamedRow<SaleLineRow> {
public:
    // The bill value goes in first. It is the only column every line carries, since the other
    // setters run only when a test calls them.
    explicit SaleLineRow(const QVariant& bill) : NamedRow(u"销售管理"_s) { set(u"单据号"_s, bill); }

    // Writes the "ID" column explicitly. insertReturningId reads back a column of that same name.
    SaleLineRow& itemId(const QVariant& v) { return set(u"ID"_s, v); }
    SaleLineRow& code(const QVariant& v) { return set(u"服装编码"_s, v); }
    SaleLineRow& barcode(const QVariant& v) { return set(u"条形码"_s, v); }
    SaleLineRow& name(const QVariant& v) { return set(u"服装名称"_s, v); }
    SaleLineRow& colour(const QVariant& v) { return set(u"颜色"_s, v); }
    SaleLineRow& size(const QVariant& v) { return set(u"尺码"_s, v); }
    SaleLineRow& sizeSlot(const QVariant& v) { return set(u"尺码号"_s, v); }
    SaleLineRow& price(const QVariant& v) { return set(u"定价"_s, v); }
    SaleLineRow& quantity(const QVariant& v) { return set(u"数量"_s, v); }
    SaleLineRow& discount(const QVariant& v) { return set(u"折扣"_s, v); }
    SaleLineRow& amount(const QVariant& v) { return set(u"合计"_s, v); }
    SaleLineRow& cost(const QVariant& v) { return set(u"进货价格"_s, v); }
    SaleLineRow& clerk(const QVariant& v) { return set(u"营业员"_s, v); }
    SaleLineRow& salesman(const QVariant& v) { return set(u"推销员"_s, v); }
    SaleLineRow& card(const QVariant& v) { return set(u"会员卡号"_s, v); }
    SaleLineRow& day(const QVariant& v) { return set(u"销售日期"_s, v); }
    SaleLineRow& time(const QVariant& v) { return set(u"时间"_s, v); }
    SaleLineRow& type(const QVariant& v) { return set(u"商品类型"_s, v); }
    SaleLineRow& department(const QVariant& v) { return set(u"所属部门"_s, v); }
    SaleLineRow& unit(const QVariant& v) { return set(u"计量单位"_s, v); }
    SaleLineRow& brand(const QVariant& v) { return set(u"品牌"_s, v); }
    SaleLineRow& season(const QVariant& v) { return set(u"季节"_s, v); }
    SaleLineRow& maker(const QVariant& v) { return set(u"厂家"_s, v); }
};

} // namespace qm::test
