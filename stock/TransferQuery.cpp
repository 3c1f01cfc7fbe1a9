/*
 * Builds the query over the transfer log from the dialog's boxes. Text boxes become equality or
 * contains terms, depending on fuzzy. The quantity and amount boxes become numeric equality terms,
 * read as the boxes that write those columns read them, and an optional date range closes the
 * condition. Terms are added in a fixed order (head texts, numbers, tail texts, dates), which is
 * also the order of the bound values. A number that cannot be read ends the build with a refusal
 * and an empty statement.
 */
#include "stock/TransferQuery.h"

#include "core/base/Format.h"
#include "core/base/NumberLimits.h"

#include <array>

using namespace Qt::StringLiterals;

namespace qm {

TransferQuery transferQuery(const TransferQueryInput& in)
{
    // The tables hold pointers into `in` rather than copies, so they are valid only within this
    // call.
    struct Text {
        Column column;
        const QString* value;
    };
    struct Number {
        Column column;
        const QString* value;
        bool money;
        const char16_t* caption;
        const char16_t* refusal;
    };
    const std::array<Text, 3> head{{
        {u"[服装编码]", &in.goodsCode},
        {u"[条形码]", &in.barcode},
        {u"[服装名称]", &in.goodsName},
    }};
    const std::array<Number, 2> numbers{{
        {u"[调拨数量]", &in.quantity, false, u"调拨数量", u"调拨数量输入错误！"},
        {u"[调拨金额]", &in.amount, true, u"调拨金额", u"调拨金额输入错误！"},
    }};
    const std::array<Text, 8> tail{{
        {u"[调拨部门]", &in.toDepartment},
        {u"[所属部门]", &in.fromDepartment},
        {u"[服装颜色]", &in.colour},
        {u"[服装尺码]", &in.size},
        {u"[厂家]", &in.supplier},
        {u"[品牌]", &in.brand},
        {u"[商品类型]", &in.goodsType},
        {u"[计量单位]", &in.unit},
    }};

    SqlCondition where;
    const auto addText = [&](const Text& t) {
        if (t.value->isEmpty())
            return;
        if (in.fuzzy)
            where.andContains(t.column, *t.value);
        else
            where.andEquals(t.column, *t.value);
    };
    for (const Text& t : head)
        addText(t);
    for (const Number& n : numbers) {
        if (n.value->isEmpty())
            continue;
        // read as the boxes that write these columns read them: one line's quantity, one amount
        const double limit = n.money ? limits::kAmountPerBox.toDouble() : limits::kQuantityPerLine;
        // The amount goes through the money parser and the quantity through the number parser with
        // its limit.
        const bool added = n.money ? where.andEqualsTypedAmount(n.column, *n.value)
                                   : where.andEqualsTypedNumber(n.column, *n.value, limit);
        // A failed number is either too large for its limit, giving the limit message with the
        // box's caption, or not a number, giving the box's own refusal.
        if (!added)
            return {{}, isTooLarge(*n.value, limit) ? limitMessage(QString::fromUtf16(n.caption), limit)
                                                    : QString::fromUtf16(n.refusal)};
    }
    for (const Text& t : tail)
        addText(t);
    // The dates are compared with Ge and Le, so both end days are included.
    if (in.byDate) {
        where.andCompare(u"[调拨时间]", Cmp::Ge, in.from);
        where.andCompare(u"[调拨时间]", Cmp::Le, in.to);
    }
    // An empty refusal marks success.
    return {{u"select * from [商品调拨]"_s + where.whereClause(), where.values()}, {}};
}

QString transferRegisterSql()
{
    return u"select * from [商品调拨] order by [调拨部门]"_s;
}

} // namespace qm
