/*
 * Builds the ranking statements: best sellers by goods code, stock items unsold in a period,
 * member spending, salesman commission and a salesman's sale lines. Each statement binds its
 * values in the order its placeholders appear. The brand or salesman filter is added only when the
 * choice differs from kAllChoice. The periods are compared with >= and <=, so both days count.
 */
#include "finance/Rankings.h"

#include "core/base/Format.h"

using namespace Qt::StringLiterals;

namespace qm {

SqlStatement bestSellersStatement(const QString& brand, const DayPeriod& period)
{
    SqlStatement s;
    s.text = u"select [服装编码],[服装名称],sum([数量]) as 销售数量,sum([合计]) as 销售合计,"
             "sum([进货价格]*[数量]) as 销售成本,sum([合计]-[进货价格]*[数量]) as 销售利润 from [销售管理]\n"
             "where "_s;
    // The brand filter comes before the date condition, so the brand value is bound first.
    if (brand != kAllChoice) {
        s.text += u"[品牌]=? and "_s;
        s.values << brand;
    }
    // by goods code; a code sold under two names keeps its names in order
    s.text += u"[销售日期]>=? and [销售日期]<=? group by [服装编码],[服装名称]\n"
              "order by 1 asc nulls first,2 asc nulls first"_s;
    s.values << period.from << period.to;
    return s;
}

const QList<StatTab>& bestCategoryTabs()
{
    // Each tab pairs a caption with its column. 产品货号 maps to 服装编码 and 部门 to 所属部门.
    static const QList<StatTab> tabs = {
        {u"产品货号"_s, u"服装编码"_s}, {u"产品名称"_s, u"服装名称"_s}, {u"商品类型"_s, u"商品类型"_s},
        {u"品牌"_s, u"品牌"_s},         {u"颜色"_s, u"颜色"_s},         {u"尺码"_s, u"尺码"_s},
        {u"季节"_s, u"季节"_s},         {u"部门"_s, u"所属部门"_s},     {u"厂家"_s, u"厂家"_s}};
    return tabs;
}

SqlStatement unsoldStatement(const QString& brand, const std::optional<DayPeriod>& period)
{
    SqlStatement s;
    s.text = u"select [服装编码],[服装名称],[品牌],sum([库存总量]) as 库存量 from [销售库存] where "_s;
    if (brand != kAllChoice) {
        s.text += u"[品牌]=? and "_s;
        s.values << brand;
    }
    // A stock row counts as unsold when no sale line has its ID. With a period, only sale lines in
    // that period count, so an item sold only outside the period is listed.
    s.text += u"not exists (select 1 from [销售管理] where [销售管理].[ID]=[销售库存].[ID]"_s;
    if (period) {
        s.text += u" and [销售管理].[销售日期]>=? and [销售管理].[销售日期]<=?"_s;
        s.values << period->from << period->to;
    }
    s.text += u")\ngroup by [服装编码],[服装名称],[品牌]\norder by 1 asc nulls first,2 asc nulls first,"
              "3 asc nulls first"_s;
    return s;
}

SqlStatement memberSpendingStatement(const DayPeriod& period)
{
    SqlStatement s;
    // The two tables are joined on card number. The result is ordered by amount descending with
    // nulls last, then by card number.
    s.text = u"select [会员资料].[卡号],[姓名],[类型],sum([消费金额]) as 金额,sum([所得积分]) as 积分 "
             "from [会员资料],[会员消费] where [会员资料].[卡号]=[会员消费].[卡号] and [消费时间]>=? "
             "and [消费时间]<=?\ngroup by [会员资料].[卡号],[姓名],[类型] order by 4 desc nulls last,1"_s;
    s.values = {period.from, period.to};
    return s;
}

std::optional<SqlStatement> commissionStatement(CommissionMethod method, const QString& share,
                                                const DayPeriod& period)
{
    SqlStatement s;
    // Per unit, each line's 提成金额 from 销售库存 is multiplied by its quantity, and only lines whose ID
    // is still in stock join.
    if (method == CommissionMethod::PerUnit) {
        s.text = u"SELECT [推销员],count(*) as [销售次数],sum([数量]) as [销售数量],sum([合计]) as [销售金额],"
                 "sum([提成金额]*[数量]) as 提成金额 FROM [销售管理],[销售库存] "
                 "where [销售管理].[ID]=[销售库存].[ID] and [销售日期]>=? and [销售日期]<=?"_s;
        s.values = {period.from, period.to};
    } else {
        // For the share method, a share that does not parse returns nullopt and builds nothing.
        // Otherwise the rate is bound first, because its placeholder sits in the select list. For
        // example, a share of 0.05 on an amount of 200 gives 10.
        const std::optional<double> rate = parseNumber(share.trimmed());
        if (!rate)
            return std::nullopt;
        s.text = u"SELECT [推销员],count(*) as [销售次数],sum([数量]) as [销售数量],sum([合计]) as [销售金额],"
                 "sum([合计]*?) as 提成金额 FROM [销售管理] where [销售日期]>=? and [销售日期]<=?"_s;
        s.values = {*rate, period.from, period.to};
    }
    // fewest lines first; salesmen with as many lines by name, so both engines agree
    s.text += u"\ngroup by [推销员] order by 2,1 asc nulls first"_s;
    return s;
}

SqlStatement salesmanLinesStatement(const QString& salesman, const DayPeriod& period)
{
    SqlStatement s;
    s.text = u"select * from [销售管理] where "_s;
    if (salesman != kAllChoice) {
        s.text += u"[推销员]=? and "_s;
        s.values << salesman;
    }
    // a salesman's lines in the order they were saved
    s.text += u"[销售日期]>=? and [销售日期]<=? order by [推销员] desc nulls last,[qm_key]"_s;
    s.values << period.from << period.to;
    return s;
}

} // namespace qm
