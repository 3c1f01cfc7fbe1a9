/*
 * Builds the grid column sets and row colours that the sales query windows share, and fills the
 * lines of a bill from the bills grid's cursor. Every column comes from gridColumn; withFooter and
 * strong return changed copies. saleLineColumns starts from a common front part and then adds the
 * card, bill and staff columns in the order each SaleLineGrid kind needs, while Reprint has a
 * fixed list of its own. showBillLines reopens the lines dataset on the current bill, and
 * rowNumber reads one numeric cell.
 */
#include "sales/ui/SaleQueryGrids.h"

#include "core/base/Guarded.h"
#include "core/data/DataSet.h"
#include "sales/SaleQueries.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// Takes the column by value and returns the copy with its footer set, so the caller's columns stay
// unchanged.
GridColumn withFooter(GridColumn c, GridFooter footer)
{
    c.footer = std::move(footer);
    return c;
}

GridColumn strong(GridColumn c, const QColor& colour)
{
    c.color = colour;
    c.bold = true;
    return c;
}

GridColumn codeColumn()
{
    // The goods-code column carries the fixed 合计 label in the footer row of every grid that uses
    // it.
    return withFooter(gridColumn(u"服装编码"_s, 80, u"产品货号"_s), GridFooter::fixed(u"合计"_s));
}

} // namespace

QList<GridColumn> saleLineColumns(SaleLineGrid grid)
{
    if (grid == SaleLineGrid::Reprint) {
        // The reprint grid puts the bill number first. Apart from the goods code's label, it has
        // no sum or count footers.
        return {gridColumn(u"单据号"_s, 120),       codeColumn(),
                gridColumn(u"条形码"_s, 120),       gridColumn(u"服装名称"_s, 120, u"产品名称"_s),
                gridColumn(u"定价"_s, 60),          gridColumn(u"数量"_s, 50),
                gridColumn(u"折扣"_s, 50),          gridColumn(u"合计"_s, 70),
                gridColumn(u"颜色"_s, 60),          gridColumn(u"尺码"_s, 60),
                gridColumn(u"销售日期"_s, 80, u"日期"_s), gridColumn(u"时间"_s, 70),
                gridColumn(u"商品类型"_s, 70, u"类型"_s), gridColumn(u"计量单位"_s, 50, u"单位"_s),
                gridColumn(u"季节"_s, 60),          gridColumn(u"品牌"_s, 70),
                gridColumn(u"所属部门"_s, 80),      gridColumn(u"厂家"_s, 100),
                gridColumn(u"推销员"_s, 70),        gridColumn(u"会员卡号"_s, 100, u"客户名称"_s)};
    }
    GridColumn quantity = withFooter(gridColumn(u"数量"_s, 50), GridFooter::sum());
    GridColumn amount = withFooter(gridColumn(u"合计"_s, 70), GridFooter::sum());
    // Only the sales history grid shows quantity in bold blue and amount in bold red.
    if (grid == SaleLineGrid::SalesHistory) {
        quantity = strong(quantity, QColor(Qt::blue));
        amount = strong(amount, QColor(Qt::red));
    }
    const GridColumn card = gridColumn(u"会员卡号"_s, 100, u"客户名称"_s);
    // The bill column's footer counts the rows.
    const GridColumn bill = withFooter(gridColumn(u"单据号"_s, 120), GridFooter::count());
    QList<GridColumn> columns{codeColumn(),
                              gridColumn(u"条形码"_s, 120),
                              gridColumn(u"服装名称"_s, 120, u"产品名称"_s),
                              gridColumn(u"定价"_s, 60),
                              quantity,
                              gridColumn(u"折扣"_s, 50),
                              amount,
                              gridColumn(u"颜色"_s, 60),
                              gridColumn(u"尺码"_s, 60),
                              gridColumn(u"销售日期"_s, 80, grid == SaleLineGrid::DailyDetail ? u"日期"_s : QString()),
                              gridColumn(u"时间"_s, 70)};
    // In sales history, the card number comes right after 时间.
    if (grid == SaleLineGrid::SalesHistory)
        columns << card;
    columns << gridColumn(u"所属部门"_s, 80) << gridColumn(u"商品类型"_s, 70, u"类型"_s)
            << gridColumn(u"计量单位"_s, 50, u"单位"_s) << gridColumn(u"季节"_s, 60) << gridColumn(u"品牌"_s, 70)
            << gridColumn(u"厂家"_s, 100);
    // Each kind gets its own tail. Lines ends with card, bill, 推销员, 营业员. SalesHistory ends with
    // bill, 推销员, 营业员. DailyDetail ends with bill, 推销员, card, 营业员.
    switch (grid) {
    case SaleLineGrid::Lines:
        columns << card << bill << gridColumn(u"推销员"_s, 70) << gridColumn(u"营业员"_s, 70);
        break;
    case SaleLineGrid::SalesHistory:
        columns << bill << gridColumn(u"推销员"_s, 70) << gridColumn(u"营业员"_s, 70);
        break;
    case SaleLineGrid::DailyDetail:
        columns << bill << gridColumn(u"推销员"_s, 70) << card << gridColumn(u"营业员"_s, 70);
        break;
    case SaleLineGrid::Reprint:
        break;
    }
    return columns;
}

QList<GridColumn> billColumns()
{
    // Each money column is 70 wide and sums in its footer.
    const auto sum = [](const QString& field) { return withFooter(gridColumn(field, 70), GridFooter::sum()); };
    return {gridColumn(u"结帐状态"_s, 70),
            withFooter(gridColumn(u"单号"_s, 120), GridFooter::count()),
            sum(u"应收金额"_s),
            sum(u"现金"_s),
            sum(u"卡内扣除"_s),
            sum(u"刷银联卡"_s),
            sum(u"挂帐"_s),
            sum(u"优惠券"_s),
            gridColumn(u"操作员"_s, 70),
            gridColumn(u"顾客姓名"_s, 90),
            gridColumn(u"销售时间"_s, 80, u"日期"_s),
            gridColumn(u"时间"_s, 70),
            gridColumn(u"备注"_s, 120)};
}

QList<GridColumn> billLineColumns()
{
    return {gridColumn(u"时间"_s, 70),
            withFooter(gridColumn(u"单据号"_s, 120), GridFooter::count()),
            codeColumn(),
            gridColumn(u"条形码"_s, 120),
            gridColumn(u"服装名称"_s, 120, u"产品名称"_s),
            gridColumn(u"定价"_s, 60),
            withFooter(gridColumn(u"数量"_s, 50), GridFooter::sum()),
            gridColumn(u"折扣"_s, 50),
            withFooter(gridColumn(u"合计"_s, 70), GridFooter::sum()),
            gridColumn(u"尺码"_s, 60),
            gridColumn(u"颜色"_s, 60),
            gridColumn(u"所属部门"_s, 80),
            gridColumn(u"商品类型"_s, 70, u"类型"_s),
            gridColumn(u"计量单位"_s, 50, u"单位"_s),
            gridColumn(u"品牌"_s, 70),
            gridColumn(u"季节"_s, 60)};
}

QList<GridColumn> dailySummaryColumns()
{
    return {codeColumn(), gridColumn(u"服装名称"_s, 140, u"产品名称"_s),
            withFooter(gridColumn(u"销售数量"_s, 80), GridFooter::sum()),
            withFooter(gridColumn(u"销售合计"_s, 90), GridFooter::sum())};
}

void showBillLines(const DataSet& bills, DataSet& lines)
{
    // With the bills closed, no current row (recNo below 0) or no 单号 field, the lines dataset is
    // left as it is.
    if (!bills.isActive() || bills.recNo() < 0)
        return;
    const int f = bills.fieldIndex(u"单号"_s);
    if (f < 0)
        return;
    // The statement is built before the guarded block; a DbError then leaves the lines dataset
    // closed, because it is closed first.
    const SqlStatement s = billLinesStatement(bills.currentValue(f).toString());
    guarded([&] {
        lines.close();
        lines.open(s);
    });
}

std::optional<double> rowNumber(const DataSet& data, int row, const QString& field)
{
    const int f = data.fieldIndex(field);
    if (f < 0)
        return std::nullopt;
    const QVariant v = data.value(row, f);
    bool ok = false;
    // "12.5" gives 12.5. An empty or non-numeric cell fails the conversion and gives nullopt, and
    // so does a null cell.
    const double d = v.toDouble(&ok);
    if (v.isNull() || !ok)
        return std::nullopt;
    return d;
}

} // namespace qm
