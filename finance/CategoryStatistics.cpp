/*
 * Describes, for sales, stock and purchases, the tabs that group the statistics and the measures
 * they sum, and builds the grouped query. statTabs pairs each tab caption with its column, and
 * statGroupField looks a caption up, giving an empty string when none matches. categoryStatement
 * accepts only a column found in the source's tabs, because the column goes into the SQL text. It
 * then sums per group, and for sales and purchases it filters by direction and by an inclusive
 * date range.
 */
#include "finance/CategoryStatistics.h"

#include "core/base/DbError.h"

using namespace Qt::StringLiterals;

namespace qm {

const QList<StatTab>& statTabs(StatSource source)
{
    static const QList<StatTab> sales = {
        {u"产品货号"_s, u"服装编码"_s}, {u"产品名称"_s, u"服装名称"_s}, {u"商品类型"_s, u"商品类型"_s},
        {u"颜色"_s, u"颜色"_s},         {u"尺码"_s, u"尺码"_s},         {u"品牌"_s, u"品牌"_s},
        {u"季节"_s, u"季节"_s},         {u"部门"_s, u"所属部门"_s},     {u"厂家"_s, u"厂家"_s}};
    // Stock and purchases have no colour or size tabs.
    static const QList<StatTab> others = {
        {u"产品货号"_s, u"服装编码"_s}, {u"产品名称"_s, u"服装名称"_s}, {u"商品类型"_s, u"商品类型"_s},
        {u"品牌"_s, u"品牌"_s},         {u"季节"_s, u"季节"_s},         {u"部门"_s, u"所属部门"_s},
        {u"厂家"_s, u"厂家"_s}};
    return source == StatSource::Sales ? sales : others;
}

QString statGroupField(StatSource source, const QString& caption)
{
    for (const StatTab& t : statTabs(source))
        if (t.caption == caption)
            return t.field;
    return {};
}

const QList<StatMeasure>& statMeasures(StatSource source)
{
    static const QList<StatMeasure> sales = {{u"销售数量"_s, u"销售数量图表"_s, u"销售数量"_s, false},
                                             {u"销售合计"_s, u"销售合计图表"_s, u"销售合计"_s, true},
                                             {u"销售利润"_s, u"销售利润图表"_s, u"销售利润"_s, true}};
    static const QList<StatMeasure> stock = {{u"库存数量"_s, u"库存数量图表"_s, u"库存数量"_s, false},
                                             {u"商品总价"_s, u"商品总价图表"_s, u"商品总价"_s, true},
                                             {u"应售总价"_s, u"应售总价图表"_s, u"应售总价"_s, true},
                                             {u"利润金额"_s, u"利润金额图表"_s, u"利润金额"_s, true}};
    static const QList<StatMeasure> purchases = {{u"进货数量"_s, u"进货数量图表"_s, u"进货数量"_s, false},
                                                 {u"进货金额"_s, u"进货金额图表"_s, u"进货金额"_s, true}};
    // Purchases leaves the switch and falls through to the return below it.
    switch (source) {
    case StatSource::Sales:
        return sales;
    case StatSource::Stock:
        return stock;
    case StatSource::Purchases:
        break;
    }
    return purchases;
}

QStringList statGridFields(StatSource source)
{
    // The sales grid also shows the cost column, which is not one of the charted measures.
    if (source == StatSource::Sales)
        return {u"销售数量"_s, u"销售合计"_s, u"销售成本"_s, u"销售利润"_s};
    QStringList out;
    for (const StatMeasure& m : statMeasures(source))
        out << m.field;
    return out;
}

SqlStatement categoryStatement(StatSource source, const QString& field, StatChoice choice, const QDate& from,
                               const QDate& to)
{
    // The field is spliced into the SQL as [field], so a column outside the source's tabs is
    // refused with a DbError.
    bool known = false;
    for (const StatTab& t : statTabs(source))
        known = known || t.field == field;
    if (!known)
        throw DbError(u"无效的分类字段：%1"_s.arg(field));
    const QString key = u'[' + field + u']';

    QString select;
    QString quantity;
    QString date;
    // Stock leaves quantity and date empty, so it gets no where clause and no bound values.
    switch (source) {
    case StatSource::Sales:
        select = u"sum([数量]) as 销售数量,sum([合计]) as 销售合计,sum([进货价格]*[数量]) as 销售成本,"
                 "sum([合计]-[进货价格]*[数量]) as 销售利润 from [销售管理]"_s;
        quantity = u"[数量]"_s;
        date = u"[销售日期]"_s;
        break;
    case StatSource::Stock:
        select = u"sum([库存总量]) as 库存数量,sum([进货价格]*[库存总量]) as 商品总价,"
                 "sum([销售价格]*[库存总量]) as 应售总价,"
                 "sum([销售价格]*[库存总量]-[进货价格]*[库存总量]) as 利润金额 from [销售库存]"_s;
        break;
    case StatSource::Purchases:
        select = u"sum([进货数量]) as 进货数量,sum([进货金额]) as 进货金额 from [商品资料]"_s;
        quantity = u"[进货数量]"_s;
        date = u"[进货日期]"_s;
        break;
    }

    SqlStatement s;
    // The group key is the first column, aliased 操作, and order by 1 refers to it.
    s.text = u"select ("_s + key + u") as 操作,"_s + select + u'\n';
    if (source != StatSource::Stock) {
        QString where = u"where "_s;
        // Forward keeps quantities of zero or more, Returns keeps the negative ones, and any other
        // choice keeps both. For example, Sales with Returns gives "where [数量]<0 and [销售日期]>=? and
        // [销售日期]<=? ".
        if (choice == StatChoice::Forward)
            where += quantity + u">=0 and "_s;
        else if (choice == StatChoice::Returns)
            where += quantity + u"<0 and "_s;
        s.text += where + date + u">=? and "_s + date + u"<=? "_s;
        // Bound in the order of the two placeholders: first day, then last day, both inclusive.
        s.values = {from, to};
    }
    // a null key sorts last on both engines (PostgreSQL would put it first going down)
    s.text += u"group by "_s + key + u"\norder by 1 desc nulls last"_s;
    return s;
}

} // namespace qm
