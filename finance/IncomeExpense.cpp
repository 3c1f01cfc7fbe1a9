/*
 * Checks and writes entries of [收支管理], lists the items of a kind from [收支类型], and builds the
 * select statements of the register views. It also turns a cell edited in place into the value to
 * store. The add dialog must call checkIncomeExpenseEntry before addIncomeExpense. Every view
 * statement goes through incomeExpenseStatement, which adds the condition's where clause and, when
 * asked, the kind-and-item order.
 */
#include "finance/IncomeExpense.h"

#include "core/base/Format.h"
#include "core/base/Money.h"
#include "core/base/NumberLimits.h"
#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"
#include "sales/MemberCard.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// The leading space is needed because the text is appended directly after the table name or the
// where clause.
const QString kOrderByKindAndItem = u" order by [收支类型],[收支项目]"_s;

// The text is trimmed, then parsed in the strict yyyy-MM-dd form. Any other form, or a day that
// does not exist, gives nullopt.
std::optional<QDate> dayOf(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), u"yyyy-MM-dd"_s);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

QString incomeKindText()
{
    return u"收入"_s;
}

QString expenseKindText()
{
    return u"支出"_s;
}

std::optional<IncomeExpenseRefusal> checkIncomeExpenseEntry(const IncomeExpenseEntry& e)
{
    // The checks run in order and the first failure wins. Its focus names the box to put the
    // cursor in.
    if (e.kind.isEmpty())
        return IncomeExpenseRefusal{u"请选择收支类型！"_s, u"ComboBox1"_s};
    if (e.item.isEmpty())
        return IncomeExpenseRefusal{u"请选择收支项目！"_s, u"ComboBox2"_s};
    if (e.amount.isEmpty())
        return IncomeExpenseRefusal{u"请输入收支金额！"_s, u"Edit1"_s};
    // Only the amount that is no number, or is past the box limit, is flagged as an error. The
    // empty-field cases stay warnings.
    if (!Money::parse(e.amount, limits::kAmountPerBox))
        return IncomeExpenseRefusal{numberRefusalMessage(e.amount, limits::kAmountPerBox.toDouble()), u"Edit1"_s, true};
    return std::nullopt;
}

void addIncomeExpense(Database& db, const IncomeExpenseEntry& e, const QString& operatorName)
{
    // If the entry was checked first, the parse cannot fail. The value_or zero is reached only for
    // an unchecked entry.
    const Money amount = Money::parse(e.amount, limits::kAmountPerBox).value_or(Money());
    db.exec(u"insert into [收支管理] ([收支项目],[收支类型],[收支金额],[日期],[操作员],[备注]) "
            "values (?,?,?,?,?,?)"_s,
            {e.item, e.kind, amount.sqlValue(), e.day.toString(u"yyyy-MM-dd"_s), operatorName, e.memo});
}

QStringList incomeExpenseItems(Database& db, const QString& kind)
{
    // Ordering by the hidden key gives the items in the order they were inserted.
    QSqlQuery q = db.select(u"select [类型名称] from [收支类型] where [所属项目]=? order by ["_s + kHiddenKey + u']',
                            {kind});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

SqlStatement incomeExpenseNodeStatement(const QString& nodeText)
{
    SqlCondition where;
    // A node text equal to either kind filters by kind. An item that happened to be named like a
    // kind would therefore select the whole kind.
    if (nodeText == incomeKindText() || nodeText == expenseKindText())
        where.andEquals(u"[收支类型]", nodeText);
    else
        where.andEquals(u"[收支项目]", nodeText);
    return incomeExpenseStatement(where, false);
}

SqlStatement incomeExpenseAllStatement()
{
    return incomeExpenseStatement({}, true);
}

// The days are compared as yyyy-MM-dd text, both ends inclusive, matching how addIncomeExpense
// stores them.
SqlStatement incomeExpensePeriodStatement(const QString& kind, const QDate& from, const QDate& to,
                                          bool orderedByKindAndItem)
{
    SqlCondition where;
    where.andEquals(u"[收支类型]", kind)
        .andCompare(u"[日期]", Cmp::Ge, from.toString(u"yyyy-MM-dd"_s))
        .andCompare(u"[日期]", Cmp::Le, to.toString(u"yyyy-MM-dd"_s));
    return incomeExpenseStatement(where, orderedByKindAndItem);
}

SqlStatement incomeExpenseStatement(const SqlCondition& where, bool orderedByKindAndItem)
{
    return {u"select * from [收支管理]"_s + where.whereClause()
                + (orderedByKindAndItem ? kOrderByKindAndItem : QString()),
            where.values()};
}

std::optional<QVariant> incomeExpenseCellValue(const QString& field, const QString& text, QString* refusal)
{
    // refusal is written only on a failure, so it must point at a string whenever the text can
    // fail.
    if (field == u"收支金额"_s) {
        const std::optional<Money> amount = Money::parse(text, limits::kAmountPerBox);
        if (!amount) {
            *refusal = numberRefusalMessage(text, limits::kAmountPerBox.toDouble());
            return std::nullopt;
        }
        return amount->sqlValue();
    }
    if (field == u"日期"_s) {
        const std::optional<QDate> day = dayOf(text);
        if (!day) {
            *refusal = u"“%1”不是有效的日期！"_s.arg(typedEcho(text));
            return std::nullopt;
        }
        // A valid date is stored in the same yyyy-MM-dd form that addIncomeExpense writes,
        // whatever spacing was typed.
        return day->toString(u"yyyy-MM-dd"_s);
    }
    // Any other field is stored exactly as typed, without trimming.
    return text;
}

} // namespace qm
