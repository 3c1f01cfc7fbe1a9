/*
 * Helpers for taking back a sold line. soldLineCondition finds candidate [销售管理] rows and
 * soldLineAt reads the chosen row. returnQuantityRefusal checks the typed quantity against that
 * row. stockValuesOf reads the stock item. returnSaleLine then builds the negative line, pricing
 * it through returnLineAmount. paidSharesOf reads how the earlier bill was paid, and negatedShare
 * turns each share into a pre-filled tender text.
 */
#include "sales/SaleReturn.h"

#include "core/base/Format.h"
#include "core/base/NumberLimits.h"
#include "core/data/DataSet.h"
#include "core/data/Database.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

const QString kNone = u"无"_s;
const QString kNoMatrix = u"不用二维表录入"_s;

// A field that is not in the row gives a null QVariant. textOf then returns its fallback, and
// number fields read 0.
QVariant valueOf(const DataSet& row, const QString& field)
{
    const int column = row.fieldIndex(field);
    return column < 0 ? QVariant() : row.currentValue(column);
}

QString textOf(const DataSet& row, const QString& field, const QString& ifNull = {})
{
    const QVariant v = valueOf(row, field);
    return v.isNull() ? ifNull : v.toString();
}

// A money column as its text: the shortest decimal, empty for null.
QString moneyText(const QVariant& v)
{
    // A null column gives an empty text rather than "0".
    return v.isNull() ? QString() : Money::fromVariant(v).toString();
}

} // namespace

SqlCondition soldLineCondition(const SoldLineQuery& q)
{
    SqlCondition where;
    // Each filled box adds an exact equality; empty boxes are skipped. The date is bound as the
    // QDate itself.
    const auto add = [&](Column column, const QString& text) {
        if (!text.isEmpty())
            where.andEquals(column, text);
    };
    add(u"[单据号]", q.billNo);
    add(u"[服装编码]", q.goodsCode);
    add(u"[条形码]", q.barcode);
    add(u"[服装名称]", q.goodsName);
    add(u"[所属部门]", q.department);
    add(u"[会员卡号]", q.cardNo);
    if (q.saleDate)
        where.andEquals(u"[销售日期]", *q.saleDate);
    return where;
}

SoldLine soldLineAt(const DataSet& row, const QString& nullBarcode)
{
    SoldLine s;
    s.billNo = textOf(row, u"单据号"_s);
    // The barcode fallback comes from the caller, "无" by default. The department fallback is
    // always "无".
    s.barcode = textOf(row, u"条形码"_s, nullBarcode);
    s.goodsCode = textOf(row, u"服装编码"_s);
    s.goodsName = textOf(row, u"服装名称"_s);
    s.colour = textOf(row, u"颜色"_s);
    s.size = textOf(row, u"尺码"_s);
    s.unit = textOf(row, u"计量单位"_s);
    s.price = Money::fromVariant(valueOf(row, u"定价"_s));
    s.quantity = valueOf(row, u"数量"_s).toDouble();
    s.discount = valueOf(row, u"折扣"_s).toDouble();
    s.amount = Money::fromVariant(valueOf(row, u"合计"_s));
    s.stockItemId = valueOf(row, u"ID"_s).toLongLong();
    s.department = textOf(row, u"所属部门"_s, kNone);
    s.sizeSlot = valueOf(row, u"尺码号"_s).toInt();
    s.salesman = textOf(row, u"推销员"_s);
    s.goodsType = textOf(row, u"商品类型"_s);
    s.brand = textOf(row, u"品牌"_s);
    s.season = textOf(row, u"季节"_s);
    s.supplier = textOf(row, u"厂家"_s);
    s.costPrice = Money::fromVariant(valueOf(row, u"进货价格"_s));
    s.cardNo = textOf(row, u"会员卡号"_s);
    return s;
}

std::optional<QString> returnQuantityRefusal(const QString& typed, double soldQuantity)
{
    // A quantity of 0 or below would come back as a sale line nobody checked.
    const std::optional<double> q = parseQuantity(typed, limits::kQuantityPerLine);
    // Refused when the text is not a quantity within the per-line limit, or when it is 0 or below.
    if (!q || !(*q > 0))
        return u"退货数量输入错误！"_s;
    // With 3 sold, "4" is refused and "3" passes.
    if (*q > soldQuantity)
        return u"退货数量大于售出数量！"_s;
    return std::nullopt;
}

Money returnLineAmount(const SoldLine& sold, double q, bool roundAmounts)
{
    // An exact match returns the charge itself. For example, with price 100, discount 0.8 and 150
    // charged for 2: returning 2 gives -150, while returning 1 is priced again as -(100 × 0.8) =
    // -80.
    if (q == sold.quantity)
        return -sold.amount;
    Money a = sold.price.times(q).times(sold.discount);
    if (roundAmounts)
        a = a.roundedToUnit();
    return -a;
}

StockValues stockValuesOf(Database& db, qint64 stockItemId)
{
    // The item ID is bound.
    QSqlQuery q = db.select(u"select [库存总量],[颜色尺码设置] from [销售库存] where [ID]=?"_s, {stockItemId});
    StockValues v;
    if (q.next()) {
        v.total = q.value(0).toDouble();
        v.matrixMode = q.value(1).isNull() ? QString() : q.value(1).toString();
    } else {
        // When no stock row exists, the total stays 0 and the matrix mode reads "不用二维表录入".
        v.matrixMode = kNoMatrix;
    }
    return v;
}

SaleLine returnSaleLine(const SoldLine& sold, double q, const StockValues& stock,
                        const QString& cashier, bool roundAmounts)
{
    SaleLine l;
    l.barcode = sold.barcode;
    l.goodsCode = sold.goodsCode;
    l.goodsName = sold.goodsName;
    l.colour = sold.colour;
    l.size = sold.size;
    l.unit = sold.unit;
    l.price = sold.price;
    // The quantity is negated, and the order ID is set to 0 so the line fulfils no customer order.
    // The other fields are copied from the sold line or the stock values.
    l.quantity = -q;
    l.discount = sold.discount;
    l.amount = returnLineAmount(sold, q, roundAmounts);
    l.stockAtEntry = stock.total;
    l.cashier = cashier;
    l.stockItemId = sold.stockItemId;
    l.department = sold.department;
    l.orderId = 0;
    l.sizeSlot = sold.sizeSlot;
    l.matrixMode = stock.matrixMode;
    l.salesman = sold.salesman;
    l.goodsType = sold.goodsType;
    l.brand = sold.brand;
    l.season = sold.season;
    l.supplier = sold.supplier;
    l.costPrice = sold.costPrice;
    return l;
}

std::optional<PaidShares> paidSharesOf(Database& db, const QString& billNo)
{
    // The five payment amounts are read in the field order of PaidShares.
    QSqlQuery q = db.select(u"select [现金],[优惠券],[卡内扣除],[刷银联卡],[挂帐] from [销售汇总] "
                            "where [单号]=?"_s,
                            {billNo});
    if (!q.next())
        return std::nullopt;
    // Each amount goes through moneyText, so a null share becomes an empty text.
    return PaidShares{moneyText(q.value(0)), moneyText(q.value(1)), moneyText(q.value(2)),
                      moneyText(q.value(3)), moneyText(q.value(4))};
}

QString negatedShare(const QString& share)
{
    const QString text = u"-"_s + share;
    // "30" gives "-30". "-30" becomes "--30", which is not a number, so it gives "0"; an empty
    // share gives "-", which also gives "0".
    return parseNumber(text) ? text : u"0"_s;
}

} // namespace qm
