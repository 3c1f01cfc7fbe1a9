#include "stock/TransferQuery.h"

#include "core/base/Format.h"

#include <array>

using namespace Qt::StringLiterals;

namespace qm {

TransferQuery transferQuery(const TransferQueryInput& in)
{
    struct Text {
        Column column;
        const QString* value;
    };
    struct Number {
        Column column;
        const QString* value;
        const char16_t* refusal;
    };
    const std::array<Text, 3> head{{
        {u"[服装编码]", &in.goodsCode},
        {u"[条形码]", &in.barcode},
        {u"[服装名称]", &in.goodsName},
    }};
    const std::array<Number, 2> numbers{{
        {u"[调拨数量]", &in.quantity, u"调拨数量输入错误！"},
        {u"[调拨金额]", &in.amount, u"调拨金额输入错误！"},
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
        const std::optional<double> v = parseNumber(*n.value);
        if (!v)
            return {{}, QString::fromUtf16(n.refusal)};
        where.andEquals(n.column, *v);
    }
    for (const Text& t : tail)
        addText(t);
    if (in.byDate) {
        where.andCompare(u"[调拨时间]", Cmp::Ge, in.from);
        where.andCompare(u"[调拨时间]", Cmp::Le, in.to);
    }
    return {{u"select * from [商品调拨]"_s + where.whereClause(), where.values()}, {}};
}

QString transferRegisterSql()
{
    return u"select * from [商品调拨] order by [调拨部门]"_s;
}

} // namespace qm
