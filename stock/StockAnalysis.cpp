/*
 * Builds the statements of the stock analysis views. Only sizesAcrossTitles reads the database: it
 * folds the labels of every size set into column titles. The other functions return statement
 * text, or SqlStatement with values that are bound separately, and conditions are built through
 * SqlCondition. stockRankingStatement writes its count into the text as a number.
 */
#include "stock/StockAnalysis.h"

#include "core/base/Format.h"
#include "core/data/Database.h"

#include <QSqlQuery>

#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {

SizesAcrossTitles sizesAcrossTitles(Database& db)
{
    SizesAcrossTitles out;
    // Every title starts as "尺码". A slot that no set labels keeps only that, and its visible flag
    // stays false.
    out.titles.fill(u"尺码"_s);
    QString columns;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        columns += u",["_s + sizeSlotColumn(slot) + u']';
    // table order, so that the title levels come in the order the sets were made
    QSqlQuery q = db.select(u"select [尺码名称]"_s + columns + u" from [服装尺码] where [尺码名称]<>'无' order by ["_s
                            + kHiddenKey + u']');
    while (q.next()) {
        for (int slot = 1; slot <= kSizeSlots; ++slot) {
            const QVariant label = q.value(slot);
            // A null label and an empty label both leave the slot untouched.
            if (label.isNull() || label.toString().isEmpty())
                continue;
            // Each set that labels the slot adds one level: sets labelling slot 1 "36" and then
            // "S" give "尺码|36|S".
            out.titles[slot - 1] += u'|' + label.toString();
            out.visible[slot - 1] = true;
        }
    }
    return out;
}

SqlStatement sizesAcrossStatement(const SqlCondition& where, const QString& department)
{
    SqlCondition terms;
    // The join term comes first, and the query's condition and the department are added to it.
    // Without it, every item would be paired with every colour row.
    terms.andFixed(u"[销售库存].[ID]=[尺码汇总].[编号]");
    if (!where.isEmpty())
        terms.andCondition(where);
    if (!department.isEmpty())
        terms.andEquals(u"[销售库存].[所属部门]", department);
    return {u"SELECT * FROM [销售库存],[尺码汇总]"_s + terms.whereClause() + u" order by [服装编码],[销售库存].[ID],[尺码汇总].[颜色]"_s,
            terms.values()};
}

QString lockedDepartment(const QString& saleStore)
{
    // Both an empty store and "全部" give an empty string, which sizesAcrossStatement reads as no
    // department filter.
    return (saleStore.isEmpty() || saleStore == u"全部") ? QString() : saleStore;
}

std::optional<int> parseCount(const QString& text)
{
    const std::optional<int> n = parseInteger(text);
    // A negative number is refused like text that is not a number.
    if (!n || *n < 0)
        return std::nullopt;
    return n;
}

SqlStatement stockAgeStatement(double days, const QDate& today)
{
    // today - 进货日期 >= days  <=>  进货日期 <= today - ceil(days): a bound date, so the
    // engines compare dates alike and the purchase-date index serves. Ages past the
    // calendar's ends are held to its first and last day.
    const double whole = std::ceil(days);
    const QDate first(1, 1, 1);
    const QDate last(9999, 12, 31);
    QDate limit;
    // The bound is compared with the days left in the calendar before addDays, so a huge days
    // never reaches the qint64 cast. A negative days moves the limit after today.
    if (whole > double(today.toJulianDay() - first.toJulianDay()))
        limit = first;
    else if (-whole > double(last.toJulianDay() - today.toJulianDay()))
        limit = last;
    else
        limit = today.addDays(qint64(-whole));
    SqlCondition where;
    where.andCompare(u"[进货日期]", Cmp::Le, limit.toString(u"yyyy-MM-dd"_s));
    return {u"select * from [销售库存]"_s + where.whereClause() + u" order by [进货日期],[服装编码]"_s,
            where.values()};
}

QString lowStockStatement()
{
    return u"select [库存总量],[库存下限],([库存下限]-[库存总量]) as [报警数量],[服装编码],[服装名称],[商品类型],"
           "[计量单位],[品牌],[季节],[所属部门],[厂家] from [销售库存] where [库存总量]<[库存下限] order by [服装编码]"_s;
}

QString overstockStatement()
{
    return u"select [库存总量],[库存上限],([库存总量]-[库存上限]) as [积压数量],[服装编码],[服装名称],[商品类型],"
           "[计量单位],[品牌],[季节],[所属部门],[厂家] from [销售库存] where [库存总量]>[库存上限] order by [服装编码]"_s;
}

QString stockRankingStatement(int top)
{
    // The count is written into the text, not bound, as a number formatted by QString::number.
    return u"select top "_s + QString::number(top) + u" * from [销售库存] order by [库存总量] desc"_s;
}

} // namespace qm
