#include "sales/CreditSettlement.h"

#include "core/base/Format.h"
#include "core/base/Gbk.h"
#include "core/base/NumberLimits.h"
#include "core/data/Database.h"
#include "sales/LinePricing.h"
#include "sales/MemberLookup.h"
#include "sales/Wholesale.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

constexpr auto kOpen = u"未结帐";

SqlCondition openBillCondition(const OpenBillFilter& filter)
{
    SqlCondition where;
    where.andEquals(u"[结帐状态]", QString::fromUtf16(kOpen));
    switch (filter.kind) {
    case OpenBillFilter::Kind::All:
        break;
    case OpenBillFilter::Kind::BillNo:
        where.andContains(u"[单号]", filter.text);
        break;
    case OpenBillFilter::Kind::Customer:
        where.andEquals(u"[顾客姓名]", filter.text);
        break;
    case OpenBillFilter::Kind::Day:
        where.andEquals(u"[销售时间]", filter.day.toString(u"yyyy-MM-dd"_s));
        break;
    }
    return where;
}

constexpr qsizetype kChunk = 500;

// The on-account share of the listed bills still open, a chunk of numbers per statement;
// with `lock` the rows stay locked on the server until the transaction ends.
ListedBillsOwed readListedOwed(Database& db, const QStringList& billNos, bool lock)
{
    ListedBillsOwed r;
    for (qsizetype from = 0; from < billNos.size(); from += kChunk) {
        QVariantList values{QString::fromUtf16(kOpen)};
        for (const QString& no : billNos.mid(from, kChunk))
            values << no;
        QSqlQuery q = db.select(u"select [挂帐] from [销售汇总] where [结帐状态]=? and [单号] in ("_s
                                    + placeholders(values.size() - 1) + u')'
                                    + (lock ? db.driver().forUpdate() : QString()),
                                values);
        while (q.next()) {
            ++r.open;
            r.sum += Money::fromVariant(q.value(0));
        }
    }
    return r;
}

void writeReceipt(Database& db, const QString& customer, const Money& amount, const QString& operatorName,
                  const QDate& today)
{
    db.exec(u"insert into [收款管理] ([客户],[金额],[收款账号],[支票号],[日期],[操作员],[备注]) "
            "values (?,?,?,?,?,?,?)"_s,
            {customer, amount.sqlValue(), u"现金"_s, QString(), today.toString(u"yyyy-MM-dd"_s), operatorName,
             QString()});
}

} // namespace

SqlStatement openBillsStatement(const OpenBillFilter& filter)
{
    const SqlCondition where = openBillCondition(filter);
    QString sql = u"SELECT * FROM [销售汇总]"_s + where.whereClause();
    if (filter.kind == OpenBillFilter::Kind::All)
        sql += u" order by [单号]"_s;
    return {sql, where.values()};
}

Money openBillsSum(Database& db, const OpenBillFilter& filter)
{
    const SqlCondition where = openBillCondition(filter);
    return Money::fromVariant(db.scalar(u"SELECT sum([挂帐]) as [金额] FROM [销售汇总]"_s + where.whereClause(),
                                        where.values()));
}

SqlStatement openBillLinesStatement()
{
    return {u"select * from [销售管理] where [单据号] in (select [单号] from [销售汇总] where [结帐状态]=?)"_s,
            {QString::fromUtf16(kOpen)}};
}

QString settlementCustomer(const QString& cardBox, const QString& wholesalerBox)
{
    if (!cardBox.trimmed().isEmpty())
        return cardBox;
    if (!wholesalerBox.trimmed().isEmpty())
        return wholesalerBox;
    return {};
}

QString settlementCustomer(Database& db, const QString& cardBox, const QString& wholesalerBox)
{
    if (!cardBox.trimmed().isEmpty())
        return storedCardNumber(db, cardBox).nameOr(cardBox);
    return settlementCustomer(cardBox, listedWholesaler(db, wholesalerBox).nameOr(wholesalerBox));
}

QString billNotOpenMessage(const QString& billNo)
{
    return u"单据号为:%1 的帐单已结帐，不能再结帐！"_s.arg(billNo);
}

QString lineGoneMessage()
{
    return u"没有找到当前商品明细，它可能已被删除！"_s;
}

QString lineTotalBelowZeroMessage()
{
    return belowZeroMessage(u"合计"_s);
}

QString noListedBillOpenMessage()
{
    return u"列表中的帐单都已结帐，不能再结帐！"_s;
}

QString balanceChangedMessage(const QString& billNo, const Money& owed)
{
    if (billNo.isEmpty())
        return u"所列帐单的挂帐总额已变为%1，请重新结帐！"_s.arg(owed.toString());
    return u"单据号为:%1 的帐单挂帐金额已变为%2，请重新结帐！"_s.arg(billNo, owed.toString());
}

std::optional<Money> openBillOwed(Database& db, const QString& billNo)
{
    QSqlQuery q = db.select(u"select [挂帐] from [销售汇总] where [单号]=? and [结帐状态]=?"_s,
                            {billNo, QString::fromUtf16(kOpen)});
    if (!q.next())
        return std::nullopt;
    return Money::fromVariant(q.value(0));
}

ListedBillsOwed listedBillsOwed(Database& db, const QStringList& billNos)
{
    return readListedOwed(db, billNos, false);
}

SettleResult settleBill(Database& db, const QString& billNo, const QString& amountText, const Money& shownOwed,
                        const QString& customer, const QString& operatorName, const QDate& today)
{
    SettleResult r;
    const std::optional<Money> amount = Money::parse(amountText, limits::kAmountPerBox);
    if (!amount)
        return r;
    r.amount = *amount;
    Transaction tx(db);
    // The row stays locked from this read to the commit: a second desk settling the same
    // bill waits and then reads what this one left.
    QSqlQuery q = db.select(u"select [挂帐],[结帐状态] from [销售汇总] where [单号]=?"_s + db.driver().forUpdate(),
                            {billNo});
    if (!q.next() || q.value(1).toString() != QString::fromUtf16(kOpen)) {
        tx.rollback();
        r.outcome = SettleOutcome::NotOpen;
        return r;
    }
    const Money owed = Money::fromVariant(q.value(0));
    q.finish();
    r.owed = owed;
    // The amount shown, accepted, means "what the bill owes": on a balance that moved since
    // it was shown (a part payment on the same list, another desk) it would take the part
    // path and leave the bill open with the difference, below zero after a part payment.
    if (*amount == shownOwed && owed != shownOwed) {
        tx.rollback();
        r.outcome = SettleOutcome::BalanceChanged;
        return r;
    }
    if (*amount == owed) {
        db.exec(u"update [销售汇总] set [结帐状态]='已结帐',[现金]=round(coalesce([现金],0)+coalesce([挂帐],0),4),"
                "[挂帐]=0 where [单号]=?"_s,
                {billNo});
        r.outcome = SettleOutcome::Settled;
    } else {
        db.exec(u"update [销售汇总] set [现金]=round(coalesce([现金],0)+?,4),[挂帐]=round(coalesce([挂帐],0)-?,4) "
                "where [单号]=?"_s,
                {amount->sqlValue(), amount->sqlValue(), billNo});
        r.outcome = SettleOutcome::PartPaid;
    }
    writeReceipt(db, customer, *amount, operatorName, today);
    tx.commit();
    return r;
}

SettleAllResult settleAllBills(Database& db, const QStringList& billNos, const QString& amountText,
                               const Money& shownSum, const QString& customer, const QString& operatorName,
                               const QDate& today)
{
    SettleAllResult r;
    const std::optional<Money> amount = Money::parse(amountText, limits::kAmountPerBox);
    if (!amount)
        return r;
    r.amount = *amount;
    Transaction tx(db);
    // A list left as it was after settlements may hold no open bill at all: the money
    // would then reach no bill.
    const ListedBillsOwed open = readListedOwed(db, billNos, true);
    r.owed = open.sum;
    if (open.open == 0) {
        tx.rollback();
        r.outcome = SettleOutcome::NotOpen;
        return r;
    }
    if (*amount == shownSum && open.sum != shownSum) {
        tx.rollback();
        r.outcome = SettleOutcome::BalanceChanged;
        return r;
    }
    for (qsizetype from = 0; from < billNos.size(); from += kChunk) {
        const QStringList part = billNos.mid(from, kChunk);
        QVariantList values;
        for (const QString& no : part)
            values << no;
        r.settled += db.exec(u"update [销售汇总] set [结帐状态]='已结帐',"
                             "[现金]=round(coalesce([现金],0)+coalesce([挂帐],0),4),[挂帐]=0 "
                             "where [结帐状态]='未结帐' and [单号] in ("_s
                                 + placeholders(values.size()) + u')',
                             values);
    }
    writeReceipt(db, customer, *amount, operatorName, today);
    tx.commit();
    r.outcome = SettleOutcome::Settled;
    return r;
}

LineTotalOutcome changeLineTotal(Database& db, const QVariant& lineKey, const Money& total)
{
    Transaction tx(db);
    QVariant billNo;
    double quantity = 0;
    {
        QSqlQuery line = db.select(u"select [单据号],[数量] from [销售管理] where [qm_key]=?"_s, {lineKey});
        if (line.next()) {
            billNo = line.value(0);
            quantity = line.value(1).toDouble();
        }
    }
    if (billNo.isNull()) {
        tx.rollback();
        return LineTotalOutcome::LineGone;
    }
    // A line's quantity is never changed after its sale, so it is read before the lock.
    if (isTotalBelowZero(quantity, total)) {
        tx.rollback();
        return LineTotalOutcome::BelowZero;
    }
    // The header is locked before the line is written and stays locked to the commit, as
    // the settlement locks it: a second desk changing another line of the same bill waits
    // here, and then sums the lines with this change in them rather than writing a sum
    // without it over this one's. A settlement that got the lock first has closed the bill
    // by then; its list, or another desk's, may still show it open.
    const QVariant state =
        db.scalar(u"select [结帐状态] from [销售汇总] where [单号]=?"_s + db.driver().forUpdate(), {billNo});
    if (state.isNull() || state.toString() != QString::fromUtf16(kOpen)) {
        tx.rollback();
        return LineTotalOutcome::BillNotOpen;
    }
    if (db.exec(u"update [销售管理] set [合计]=? where [qm_key]=?"_s, {total.sqlValue(), lineKey}) == 0) {
        tx.rollback();
        return LineTotalOutcome::LineGone;
    }
    const Money sum =
        Money::fromVariant(db.scalar(u"select sum([合计]) as [合计] from [销售管理] where [单据号]=?"_s, {billNo}));
    db.exec(u"update [销售汇总] set [应收金额]=?,[挂帐]=round(?-coalesce([卡内扣除],0)-coalesce([刷银联卡],0)"
            "-coalesce([优惠券],0)-coalesce([现金],0),4) where [单号]=?"_s,
            {sum.sqlValue(), sum.sqlValue(), billNo});
    tx.commit();
    return LineTotalOutcome::Changed;
}

QList<QByteArray> settlementPortLines(const SettlementTicketData& t)
{
    QList<QByteArray> out;
    for (const QString& line : settlementPrinterLines(t))
        out << Gbk::encode(line);
    out << QByteArray("\n") << QByteArray("\n");
    return out;
}

QStringList settlementPrinterLines(const SettlementTicketData& t)
{
    QStringList lines{u"     "_s + t.title, QString(32, u'='),
                      u"打印时间:"_s + t.printedAt.toString(u"yyyy-MM-dd hh:mm"_s)};
    if (!t.cardNo.trimmed().isEmpty())
        lines << u"客户名称:"_s + t.cardNo;
    if (!t.wholesaler.trimmed().isEmpty())
        lines << u"客户名称:"_s + t.wholesaler;
    lines << u"结账金额:"_s + t.amount;
    return lines;
}

SqlStatement receivablesSummaryStatement(const QDate& from, const QDate& to)
{
    return {u"select [顾客姓名],sum([应收金额]) as [应收金额],sum(coalesce([刷银联卡],0)+coalesce([现金],0)) as [已付金额],"
            "sum([挂帐]) as [应付余额] from [销售汇总] where [顾客姓名] in (select [批发商名称] from [批发商]) "
            "and [销售时间]>=? and [销售时间]<=? group by [顾客姓名]"_s,
            {from.toString(u"yyyy-MM-dd"_s), to.toString(u"yyyy-MM-dd"_s)}};
}

SqlStatement receivablesDetailStatement(const QString& wholesaler, const QDate& from, const QDate& to)
{
    return {u"select * from [销售汇总] where [顾客姓名]=? and [销售时间]>=? and [销售时间]<=? "
            "order by [销售时间] desc"_s,
            {wholesaler, from.toString(u"yyyy-MM-dd"_s), to.toString(u"yyyy-MM-dd"_s)}};
}

} // namespace qm
