/*
 * Builds the SQL statements behind the sales queries and runs two of them directly: the period
 * sums and the reprint of a stored bill. Conditions are assembled with SqlCondition, and
 * whereClause() and values() are passed on together, so each value a person enters is bound rather
 * than spliced into the text. The local helpers give a shared date form, the ordering by the
 * hidden key, and the bill-sign condition. These are reused by the line lists, the cashier and
 * operator-day statements, and the daily report. Line statements read [销售管理]; bill statements read
 * [销售汇总].
 */
#include "sales/SaleQueries.h"

#include "core/base/Format.h"
#include "core/base/NumberLimits.h"
#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// Every date bound in the conditions here goes through this helper, so each is compared in one
// form, e.g. 2024-03-01.
QString dateText(const QDate& d)
{
    return d.toString(u"yyyy-MM-dd"_s);
}

// Lines without an order of their own keep the order they were written in.
QString tableOrder()
{
    return u" order by ["_s + kHiddenKey + u']';
}

// A bill is a sale when its receivable is 0 or more, so a bill receivable of 0 counts as a sale.
// Returns are bills with a receivable below 0. All adds no condition.
SqlCondition billCondition(CashierKind kind)
{
    SqlCondition c;
    if (kind == CashierKind::Sales)
        c.andFixed(u"[应收金额]>=0");
    else if (kind == CashierKind::Returns)
        c.andFixed(u"[应收金额]<0");
    return c;
}

} // namespace

std::optional<SqlCondition> saleLineCondition(const SaleLineQueryInput& in, QString* error)
{
    SqlCondition c;
    // An empty box adds nothing. With fuzzy set, the box matches where its text occurs; otherwise
    // it must equal the column.
    const auto text = [&](Column column, const QString& typed) {
        if (typed.isEmpty())
            return;
        if (in.fuzzy)
            c.andContains(column, typed);
        else
            c.andEquals(column, typed);
    };
    // A quantity or amount reaches the database as a number a box can hold or not at all;
    // a return's figures are negative.
    const auto refuse = [&](const QString& typed, double limit) {
        // The refusal text is written only when error is given. The lambda always returns false,
        // so it ends the chain in quantity and amount.
        if (error)
            *error = isTooLarge(typed, limit) ? numberRefusalMessage(typed, limit)
                                              : u"“%1”不是有效的数字"_s.arg(typedEcho(typed));
        return false;
    };
    const auto quantity = [&](const QString& typed) {
        // This relies on short-circuiting. An empty box passes. A number that the condition
        // accepts passes. Otherwise refuse records why and gives false.
        return typed.isEmpty() || c.andEqualsTypedNumber(u"[数量]", typed, limits::kQuantityPerLine)
            || refuse(typed, limits::kQuantityPerLine);
    };
    const auto amount = [&](const QString& typed) {
        return typed.isEmpty() || c.andEqualsTypedAmount(u"[合计]", typed)
            || refuse(typed, limits::kAmountPerBox.toDouble());
    };
    text(u"[服装编码]", in.goodsCode);
    text(u"[条形码]", in.barcode);
    text(u"[服装名称]", in.goodsName);
    // On a refusal the whole partial condition is discarded and nullopt is returned, even though
    // the first three boxes were already added.
    if (!quantity(in.quantity) || !amount(in.amount))
        return std::nullopt;
    text(u"[会员卡号]", in.cardNo);
    text(u"[单据号]", in.billNo);
    text(u"[季节]", in.season);
    text(u"[颜色]", in.colour);
    text(u"[尺码]", in.size);
    text(u"[所属部门]", in.department);
    text(u"[厂家]", in.maker);
    // The wholesaler box also reads [会员卡号]. When it and the card box are both filled, both
    // conditions apply to that one column.
    text(u"[会员卡号]", in.wholesaler);
    text(u"[品牌]", in.brand);
    text(u"[商品类型]", in.goodsType);
    text(u"[计量单位]", in.unit);
    // Ge and Le make both days inclusive.
    if (in.byDate) {
        c.andCompare(u"[销售日期]", Cmp::Ge, dateText(in.from));
        c.andCompare(u"[销售日期]", Cmp::Le, dateText(in.to));
    }
    return c;
}

SqlStatement saleLineListStatement(SaleLineList list, const SqlCondition& where)
{
    SqlCondition c;
    switch (list) {
    case SaleLineList::Sales:
        c.andFixed(u"[合计]>0");
        break;
    case SaleLineList::Returns:
        c.andFixed(u"[合计]<0");
        break;
    case SaleLineList::Gifts:
        c.andFixed(u"[合计]=0");
        break;
    case SaleLineList::All:
        break;
    }
    // The caller's condition is added after the list's own sign condition on [合计].
    c.andCondition(where);
    // The All list is sorted by bill number. The other lists keep the order in which lines were
    // written.
    const QString order = list == SaleLineList::All ? u" order by [单据号]"_s : tableOrder();
    return {u"select * from [销售管理]"_s + c.whereClause() + order, c.values()};
}

SqlStatement billLinesStatement(const QString& billNo)
{
    return {u"select * from [销售管理] where [单据号]=?"_s + tableOrder(), {billNo}};
}

std::optional<CashierKind> cashierKindOf(const QString& text)
{
    if (text == u"全部")
        return CashierKind::All;
    if (text == u"销售")
        return CashierKind::Sales;
    if (text == u"退货")
        return CashierKind::Returns;
    return std::nullopt;
}

SqlStatement cashierBillsStatement(CashierKind kind, const QString& operatorName, const QDate& from,
                                   const QDate& to)
{
    // Bills are bounded by [销售时间], while line conditions use [销售日期].
    SqlCondition c = billCondition(kind);
    if (!operatorName.isEmpty())
        c.andEquals(u"[操作员]", operatorName);
    c.andCompare(u"[销售时间]", Cmp::Ge, dateText(from));
    c.andCompare(u"[销售时间]", Cmp::Le, dateText(to));
    // With an empty operator name, only the kind and the dates restrict the bills.
    return {u"select * from [销售汇总]"_s + c.whereClause() + u" order by [单号]"_s, c.values()};
}

SqlStatement allBillsStatement()
{
    return {u"select * from [销售汇总] order by [单号]"_s, {}};
}

namespace {

SqlCondition operatorDay(CashierKind kind, const QString& operatorName, const QDate& day)
{
    SqlCondition c = billCondition(kind);
    c.andEquals(u"[操作员]", operatorName);
    c.andEquals(u"[销售时间]", dateText(day));
    return c;
}

} // namespace

SqlStatement operatorDayBillsStatement(CashierKind kind, const QString& operatorName, const QDate& day)
{
    const SqlCondition c = operatorDay(kind, operatorName, day);
    return {u"select * from [销售汇总]"_s + c.whereClause() + u" order by [单号]"_s, c.values()};
}

SqlStatement operatorDayLinesStatement(CashierKind kind, const QString& operatorName, const QDate& day)
{
    const SqlCondition c = operatorDay(kind, operatorName, day);
    // This selects the lines of the bills that the operator-day condition matches. The condition's
    // values are bound inside the subquery.
    return {u"select * from [销售管理] where [单据号] in (select [单号] from [销售汇总]"_s + c.whereClause()
                + u')' + tableOrder(),
            c.values()};
}

DailySalesFigures dailySalesFigures(Database& db, const QDate& from, const QDate& to)
{
    DailySalesFigures f;
    // sign is fixed text given by the two calls below; only the dates are bound. A period with no
    // matching lines leaves both figures at their defaults.
    const auto sums = [&](const QString& sign, double& quantity, Money& amount) {
        QSqlQuery q = db.select(u"select sum([数量]),sum([合计]) from [销售管理] where [数量]"_s + sign
                                    + u" and [销售日期]>=? and [销售日期]<=?"_s,
                                {dateText(from), dateText(to)});
        // no lines: the sums are null and count as 0
        if (q.next()) {
            // A null sum means there were no lines and is read as 0.
            quantity = q.value(0).isNull() ? 0.0 : q.value(0).toDouble();
            amount = Money::fromVariant(q.value(1));
        }
    };
    sums(u">=0"_s, f.salesQuantity, f.salesAmount);
    // Lines with a quantity of 0 or more go to sales and the rest to returns, so each line is
    // counted exactly once. The net figures add the two.
    sums(u"<0"_s, f.returnQuantity, f.returnAmount);
    return f;
}

QString dailyReportPeriodText(const QDate& from, const QDate& to)
{
    const auto day = [](const QDate& d) { return d.toString(u"yyyy年MM月dd"_s); };
    return day(from) + u"日 到 "_s + day(to) + u"日"_s;
}

namespace {

SqlCondition period(const QDate& from, const QDate& to)
{
    SqlCondition c;
    c.andCompare(u"[销售日期]", Cmp::Ge, dateText(from));
    c.andCompare(u"[销售日期]", Cmp::Le, dateText(to));
    return c;
}

} // namespace

SqlStatement dailyReportSummaryStatement(const QDate& from, const QDate& to)
{
    const SqlCondition c = period(from, to);
    // Gives one row per goods code and name. "order by 1" sorts on the first selected column, the
    // goods code.
    return {u"select [服装编码],[服装名称],sum([数量]) as [销售数量],sum([合计]) as [销售合计] from [销售管理]"_s
                + c.whereClause() + u" group by [服装编码],[服装名称] order by 1"_s,
            c.values()};
}

SqlStatement dailyReportDetailStatement(const QDate& from, const QDate& to)
{
    const SqlCondition c = period(from, to);
    // Largest quantity first; lines with equal quantities are ordered by goods code.
    return {u"select * from [销售管理]"_s + c.whereClause() + u" order by [数量] desc,[服装编码]"_s, c.values()};
}

ReprintReceiptData storedBillReceipt(Database& db, const QString& billNo, const QString& reprintedBy)
{
    ReprintReceiptData r;
    r.billNo = billNo;
    r.operatorName = reprintedBy;
    {
        // The totals come from a separate sum query. A bill with no lines has no row or a null
        // sum, and its quantity total is then "0".
        QSqlQuery q = db.select(u"select sum([数量]),sum([合计]) from [销售管理] where [单据号]=?"_s, {billNo});
        const bool any = q.next();
        r.quantityTotal = shortestText(any && !q.value(0).isNull() ? q.value(0).toDouble() : 0.0);
        r.amountTotal = (any ? Money::fromVariant(q.value(1)) : Money()).toString();
    }
    const SqlStatement lines = billLinesStatement(billNo);
    QSqlQuery q = db.select(lines.text, lines.values);
    // In these readers, a null column gives an empty text or 0.
    const auto text = [&q](const char16_t* field) {
        const QVariant v = q.value(QString::fromUtf16(field));
        return v.isNull() ? QString() : v.toString();
    };
    const auto number = [&q](const char16_t* field) {
        const QVariant v = q.value(QString::fromUtf16(field));
        return v.isNull() ? 0.0 : v.toDouble();
    };
    while (q.next()) {
        SaleLine l;
        l.barcode = text(u"条形码");
        l.goodsCode = text(u"服装编码");
        l.goodsName = text(u"服装名称");
        l.colour = text(u"颜色");
        l.size = text(u"尺码");
        l.unit = text(u"计量单位");
        l.price = Money::fromVariant(q.value(u"定价"_s));
        l.quantity = number(u"数量");
        l.discount = number(u"折扣");
        l.amount = Money::fromVariant(q.value(u"合计"_s));
        // The salesman and the date come from the first line only.
        if (r.lines.isEmpty()) {
            // a bill sold without a salesman stores empty text, as every text column does
            const QString salesman = text(u"推销员");
            r.salesman = salesman.trimmed().isEmpty() ? u"无"_s : salesman;
            // If the column does not convert to a date, the text is empty. The fallback then takes
            // the first 10 characters of the stored text.
            r.saleDate = q.value(u"销售日期"_s).toDate().toString(u"yyyy-MM-dd"_s);
            if (r.saleDate.isEmpty())
                r.saleDate = text(u"销售日期").left(10);
        }
        r.lines << l;
    }
    return r;
}

} // namespace qm
