/*
 * Describes the four hand-kept money registers and builds their SQL. makeSpec fills one
 * RegisterSpec per register, and registerSpec keeps those four and hands them out by enum
 * position. The statement builders and pick-list readers all take that spec, so table and column
 * names come only from the fixed text here. registerCellValue turns a typed grid cell into the
 * value that is stored.
 */
#include "finance/CashRegisters.h"

#include "core/base/Format.h"
#include "core/base/Money.h"
#include "core/base/NumberLimits.h"
#include "core/data/Database.h"
#include "sales/MemberCard.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

using F = RegisterColumn::Footer;

RegisterSpec makeSpec(CashRegister kind)
{
    RegisterSpec s;
    switch (kind) {
    case CashRegister::Receipts:
        // Fields go in struct order: table, caption, Excel title, columns, party field, party
        // table, party name field, account field, cash account, operator on new row. The party
        // column footer counts the rows and the amount column footer sums them.
        s = {u"收款管理"_s, u"收款管理"_s, u"收款管理表"_s,
             {{u"客户"_s, 200, F::Count}, {u"金额"_s, 70, F::Sum}, {u"收款账号"_s, 150}, {u"支票号"_s, 100},
              {u"日期"_s, 100}, {u"操作员"_s, 70}, {u"备注"_s, 200}},
             u"客户"_s, u"批发商"_s, u"批发商名称"_s, u"收款账号"_s, true, true};
        break;
    case CashRegister::Payments:
        s = {u"付款管理"_s, u"付款管理"_s, u"付款管理表"_s,
             {{u"供应商"_s, 200, F::Count}, {u"金额"_s, 70, F::Sum}, {u"付款账号"_s, 150}, {u"支票号"_s, 100},
              {u"日期"_s, 100}, {u"操作员"_s, 70}, {u"备注"_s, 200}},
             u"供应商"_s, u"供应商"_s, u"供应商名称"_s, u"付款账号"_s, true, true};
        break;
    case CashRegister::Deposits:
        s = {u"存款管理"_s, u"存款管理"_s, u"存款管理表"_s,
             {{u"金额"_s, 80, F::Sum}, {u"存入账号"_s, 150}, {u"存款人"_s, 80}, {u"日期"_s, 100}, {u"备注"_s, 200}},
             {}, {}, {}, u"存入账号"_s, false, false};
        break;
    case CashRegister::Withdrawals:
        s = {u"取款管理"_s, u"取款管理"_s, u"取款管理表"_s,
             {{u"金额"_s, 80, F::Sum}, {u"取款账号"_s, 150}, {u"取款人"_s, 80}, {u"日期"_s, 100}, {u"备注"_s, 200}},
             {}, {}, {}, u"取款账号"_s, false, false};
        break;
    }
    return s;
}

QString dateText(const QDate& d)
{
    return d.toString(u"yyyy-MM-dd"_s);
}

QStringList column(Database& db, const QString& sql)
{
    QStringList out;
    QSqlQuery q = db.select(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

const RegisterSpec& registerSpec(CashRegister kind)
{
    // The array order must match the enum order, because the element is picked by int(kind). It is
    // built once, on the first call.
    static const RegisterSpec specs[] = {makeSpec(CashRegister::Receipts), makeSpec(CashRegister::Payments),
                                         makeSpec(CashRegister::Deposits), makeSpec(CashRegister::Withdrawals)};
    return specs[int(kind)];
}

SqlStatement registerAllStatement(const RegisterSpec& spec)
{
    return {u"select * from ["_s + spec.table + u"] order by [日期] desc"_s, {}};
}

SqlStatement registerQueryStatement(const RegisterSpec& spec, const RegisterQuery& q)
{
    SqlCondition where;
    // The party and account columns come from the fixed description above, never from input.
    if (!q.party.isEmpty())
        where.andContains(spec.partyField == u"客户"_s ? Column(u"[客户]") : Column(u"[供应商]"), q.party);
    if (!q.account.isEmpty())
        where.andEquals(spec.accountField == u"收款账号"_s ? Column(u"[收款账号]") : Column(u"[付款账号]"),
                        q.account);
    // Both bounds are inclusive and are compared as yyyy-MM-dd text.
    if (q.byDate) {
        where.andCompare(u"[日期]", Cmp::Ge, dateText(q.from));
        where.andCompare(u"[日期]", Cmp::Le, dateText(q.to));
    }
    return {u"select * from ["_s + spec.table + u"]"_s + where.whereClause() + u" order by [日期] desc"_s,
            where.values()};
}

SqlStatement registerPeriodStatement(const RegisterSpec& spec, const QDate& from, const QDate& to)
{
    return {u"select * from ["_s + spec.table + u"] where [日期]>=? and [日期]<=? order by [日期] desc"_s,
            {dateText(from), dateText(to)}};
}

QStringList registerParties(Database& db, const RegisterSpec& spec)
{
    if (spec.partyTable.isEmpty())
        return {};
    // Ordered by [qm_key], so the list keeps the table's own order.
    return column(db, u"select ["_s + spec.partyNameField + u"] from ["_s + spec.partyTable + u"] order by [qm_key]"_s);
}

QStringList registerAccounts(Database& db, const RegisterSpec& spec)
{
    QStringList out;
    // Only receipts and payments have cashAccount set, so only they get the cash entry before the
    // bank names.
    if (spec.cashAccount)
        out << u"现金"_s;
    return out + column(db, u"select [开户行] from [账号管理] order by [qm_key]"_s);
}

std::optional<QVariant> registerCellValue(const QString& field, const QString& text, QString* refusal)
{
    const QString t = text.trimmed();
    // A blank amount is stored as a null QVariant. A refused amount sets *refusal, so the caller
    // must pass a valid pointer.
    if (field == u"金额"_s) {
        if (t.isEmpty())
            return QVariant();
        const std::optional<Money> m = Money::parse(t, limits::kAmountPerBox);
        if (!m) {
            *refusal = numberRefusalMessage(text, limits::kAmountPerBox.toDouble());
            return std::nullopt;
        }
        return m->sqlValue();
    }
    if (field == u"日期"_s) {
        if (t.isEmpty())
            return QVariant();
        QDate d = QDate::fromString(t, u"yyyy-MM-dd"_s);
        // Also takes a month or day typed without its leading zero. Both forms are stored as
        // zero-padded yyyy-MM-dd text.
        if (!d.isValid())
            d = QDate::fromString(t, u"yyyy-M-d"_s);
        if (!d.isValid()) {
            *refusal = u"“%1”不是有效的日期！"_s.arg(typedEcho(text));
            return std::nullopt;
        }
        return QVariant(dateText(d));
    }
    // Other fields keep the untrimmed text.
    return QVariant(text);
}

} // namespace qm
