/*
 * Sums the money of a period's sales, member recharges, order deposits and income and expense
 * entries into the texts of the fund summary boxes. The totals are then added back from those
 * texts, so the totals and the ticket use the same figures the boxes show. The ticket lines are
 * built from those texts as well. The data passes through three steps in order: sumFundSummary
 * fills FundSummaryBoxes, fundSummaryTotals parses them into FundSummaryTotals, and both are
 * packed into the ticket data that fundSummaryTicketLines lays out and fundSummaryPortLines
 * encodes in GBK.
 */
#include "finance/FundSummary.h"

#include "core/base/Gbk.h"
#include "core/data/Database.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

std::optional<Money> moneyOf(const QVariant& v)
{
    // A SQL sum over no rows comes back null. It is kept as nullopt so that boxText can show it as
    // "0.0" instead of a formatted zero.
    if (v.isNull())
        return std::nullopt;
    return Money::fromVariant(v);
}

QString boxText(const std::optional<Money>& sum)
{
    return sum ? sum->toString() : u"0.0"_s;
}

// One aggregate statement over a table's rows of the period (and the operator), each
// column summed; nullopt for a sum over no rows.
QList<std::optional<Money>> sums(Database& db, QStringView table, QStringView dateColumn,
                                 const QStringList& columns, const QString& fixedCondition,
                                 const QDate& from, const QDate& to, const QString& operatorText)
{
    // Exact sums: a month of bills added as binary fractions can drift in the last decimal.
    QStringList parts;
    // Each column becomes one driver money sum, in the order given. Callers index the result by
    // that order, so sales[0] to sales[4] follow the five columns they pass.
    for (const QString& c : columns)
        parts << db.driver().moneySum(u"["_s + c + u']');
    QString sql = u"select "_s + parts.join(u',') + u" from ["_s + table.toString() + u"] where "_s;
    QVariantList values;
    // The fixed condition is pasted in as SQL text, not bound. Every caller passes a literal
    // condition.
    if (!fixedCondition.isEmpty())
        sql += fixedCondition + u" and "_s;
    // The all-operators choice drops the operator filter. Any other text is bound and compared
    // exactly, so an operator text with a trailing space matches no rows.
    if (operatorText != allOperatorsText()) {
        sql += u"[操作员]=? and "_s;
        values << operatorText;
    }
    sql += u"["_s + dateColumn.toString() + u"]>=? and ["_s + dateColumn.toString() + u"]<=?"_s;
    // The two days are bound as yyyy-MM-dd text, and >= with <= keeps both days. A from equal to
    // to sums that single day.
    values << from.toString(u"yyyy-MM-dd"_s) << to.toString(u"yyyy-MM-dd"_s);
    // The same six statements run each time the window sums: kept prepared.
    QSqlQuery& q = db.selectPrepared(sql, values);
    QList<std::optional<Money>> out;
    // An aggregate without group by gives one row. If no row comes, every column is nullopt.
    const bool row = q.next();
    for (int i = 0; i < columns.size(); ++i)
        out << (row ? moneyOf(q.value(i)) : std::nullopt);
    // Finishing releases the result so the same prepared statement can run again on the next sum.
    q.finish();
    return out;
}

Money boxValue(const QString& text)
{
    // A text that does not parse counts as 0, as in the totals' contract.
    return Money::parse(text).value_or(Money());
}

} // namespace

QString allOperatorsText()
{
    return u"全部"_s;
}

std::optional<FundSummaryBoxes> sumFundSummary(Database& db, const QDate& from, const QDate& to,
                                               const QString& operatorText)
{
    // An empty operator text returns before any query runs.
    if (operatorText.isEmpty())
        return std::nullopt;
    const auto sum = [&](QStringView table, QStringView dateColumn, const QStringList& columns,
                         const QString& condition) {
        return sums(db, table, dateColumn, columns, condition, from, to, operatorText);
    };
    FundSummaryBoxes b;
    // Sale and return bills share one table and are split by the sign of the receivable. A
    // receivable of 0 counts as a sale.
    const auto sales = sum(u"销售汇总", u"销售时间", {u"现金"_s, u"卡内扣除"_s, u"刷银联卡"_s, u"挂帐"_s, u"优惠券"_s},
                           u"[应收金额]>=0"_s);
    b.cash = boxText(sales[0]);
    b.cardDeduction = boxText(sales[1]);
    b.bankCard = boxText(sales[2]);
    b.onAccount = boxText(sales[3]);
    b.coupon = boxText(sales[4]);
    b.recharges = boxText(sum(u"会员充值", u"充值日期", {u"充值金额"_s}, {})[0]);
    b.deposits = boxText(sum(u"顾客订货", u"订货日期", {u"定金"_s}, {})[0]);
    b.extraIncome = boxText(sum(u"收支管理", u"日期", {u"收支金额"_s}, u"[收支类型]='收入'"_s)[0]);

    // Only cash, card deduction and coupon are read for returns. Bank-card and on-account shares
    // of return bills are not read.
    const auto returns = sum(u"销售汇总", u"销售时间", {u"现金"_s, u"卡内扣除"_s, u"优惠券"_s}, u"[应收金额]<0"_s);
    b.returnCash = boxText(returns[0]);
    b.returnCard = boxText(returns[1]);
    b.returnCoupon = boxText(returns[2]);
    // Entered as positive amounts; shown negated so that every expense figure is 0 or
    // below. No rows negate to a plain 0.
    const auto expense = sum(u"收支管理", u"日期", {u"收支金额"_s}, u"[收支类型]='支出'"_s)[0];
    // Expense entries of 30 and 20 sum to 50 and show as -50. With no rows, the default Money is
    // negated.
    b.extraExpense = (-expense.value_or(Money())).toString();
    return b;
}

FundSummaryTotals fundSummaryTotals(const FundSummaryBoxes& b)
{
    FundSummaryTotals t;
    Money income;
    // The income total adds eight boxes. The expense boxes are already 0 or below, so the balance
    // adds the two totals rather than subtracting them.
    for (const QString* box : {&b.cash, &b.cardDeduction, &b.bankCard, &b.onAccount, &b.coupon,
                               &b.extraIncome, &b.deposits, &b.recharges})
        income += boxValue(*box);
    Money expense;
    for (const QString* box : {&b.returnCash, &b.returnCard, &b.returnCoupon, &b.extraExpense})
        expense += boxValue(*box);
    t.income = income.format2();
    t.expense = expense.format2();
    // The balance is parsed from the two formatted totals, so it always equals what the two labels
    // show added.
    t.balance = (boxValue(t.income) + boxValue(t.expense)).format2();
    Money cash;
    // Card deduction, bank card, on-account and coupons stay out. For example, cash 100, return
    // cash -20 and extra expense -30, with the rest 0, leave 50.
    for (const QString* box : {&b.cash, &b.extraIncome, &b.returnCash, &b.extraExpense, &b.recharges,
                               &b.deposits})
        cash += boxValue(*box);
    t.cashLeft = cash.format2();
    return t;
}

QList<QString> fundSummaryTicketLines(const FundSummaryTicketData& t)
{
    // Each rule is 32 characters wide, the same width as the double rule under the title.
    const QString rule(32, u'-');
    const FundSummaryBoxes& b = t.boxes;
    // The list order is the printed order, with 25 entries.
    return {
        u"     "_s + t.title,
        QString(32, u'='),
        u"汇总时间: "_s + t.from.toString(u"yyyy-MM-dd"_s) + u"至"_s + t.to.toString(u"yyyy-MM-dd"_s),
        u"打印时间: "_s + t.printedAt.time().toString(u"hh:mm:ss"_s),
        rule,
        u"收入总额: "_s + t.totals.income,
        rule,
        u"收取现金: "_s + b.cash,
        u"卡内扣除: "_s + b.cardDeduction,
        u"刷银联卡: "_s + b.bankCard,
        u"挂帐金额: "_s + b.onAccount,
        u"优惠券:   "_s + b.coupon,
        u"收取定金: "_s + b.deposits,
        u"会员充值: "_s + b.recharges,
        u"额外收入: "_s + b.extraIncome,
        rule,
        u"支出总额: "_s + t.totals.expense,
        rule,
        u"退回现金: "_s + b.returnCash,
        u"返还卡内: "_s + b.returnCard,
        u"返优惠券: "_s + b.returnCoupon,
        u"额外支出: "_s + b.extraExpense,
        rule,
        u"剩余总额: "_s + t.totals.balance,
        u"剩余现金: "_s + t.totals.cashLeft,
    };
}

QList<QByteArray> fundSummaryPortLines(const FundSummaryTicketData& t)
{
    QList<QByteArray> out;
    for (const QString& line : fundSummaryTicketLines(t))
        out << Gbk::encode(line);
    // The four one-LF lines come after the 25 encoded lines, so the port list holds 29 entries.
    for (int i = 0; i < 4; ++i)
        out << QByteArray("\n");
    return out;
}

} // namespace qm
