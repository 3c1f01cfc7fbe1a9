#include "sales/Wholesale.h"

#include "core/base/DbError.h"
#include "core/base/Format.h"
#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "stock/GoodsLookup.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace qm {

bool wholesalerExists(Database& db, const QString& name)
{
    return db.scalar(u"select count(*) from [批发商] where [批发商名称]=?"_s, {name}).toLongLong() > 0;
}

std::optional<double> wholesalerDiscount(Database& db, const QString& name)
{
    QSqlQuery row = db.select(u"select [发货折扣] from [批发商] where [批发商名称]=?"_s, {name});
    if (!row.next() || row.value(0).isNull())
        return std::nullopt;
    return parseNumber(row.value(0).toString());
}

bool addTypedWholesaler(Database& db, const QString& name, const QString& discountText)
{
    const std::optional<double> discount = parseNumber(discountText);
    if (name.isEmpty() || !discount || *discount > 1)
        return false;
    try {
        return db.exec(u"insert into [批发商] ([编号],[批发商名称],[发货折扣]) values (?,?,?) "
                       "on conflict ([批发商名称]) do nothing"_s,
                       {name, name, *discount})
            == 1;
    } catch (const DbError&) {
        return false;
    }
}

SoldLine SoldLine::fromRow(const DataSet& row)
{
    const auto text = [&](const char16_t* field, const QString& whenNull) {
        return textOr(row, QString::fromUtf16(field), whenNull);
    };
    const auto number = [&](const char16_t* field) {
        const int column = row.fieldIndex(QString::fromUtf16(field));
        return column < 0 ? 0.0 : row.currentValue(column).toDouble();
    };
    const auto money = [&](const char16_t* field) {
        const int column = row.fieldIndex(QString::fromUtf16(field));
        return column < 0 ? Money() : Money::fromVariant(row.currentValue(column));
    };
    const QString none = u"无"_s;
    SoldLine s;
    s.barcode = text(u"条形码", QString());
    s.goodsCode = text(u"服装编码", QString());
    s.goodsName = text(u"服装名称", QString());
    s.colour = text(u"颜色", QString());
    s.size = text(u"尺码", QString());
    s.unit = text(u"计量单位", QString());
    s.price = money(u"定价");
    s.quantity = number(u"数量");
    s.discount = number(u"折扣");
    s.amount = money(u"合计");
    s.stockItemId = qint64(number(u"ID"));
    s.department = text(u"所属部门", none);
    s.sizeSlot = int(number(u"尺码号"));
    s.salesman = text(u"推销员", QString());
    s.customer = text(u"会员卡号", none);
    s.goodsType = text(u"商品类型", none);
    s.brand = text(u"品牌", none);
    s.season = text(u"季节", none);
    s.supplier = text(u"厂家", none);
    s.costPrice = money(u"进货价格");
    return s;
}

SaleLine wholesaleReturnLine(const SoldLine& sold, double q, const QString& cashier)
{
    SaleLine l;
    l.barcode = sold.barcode;
    l.goodsCode = sold.goodsCode;
    l.goodsName = sold.goodsName;
    l.colour = sold.colour;
    l.size = sold.size;
    l.unit = sold.unit;
    l.price = sold.price;
    l.quantity = -q;
    l.discount = sold.discount;
    l.amount = q == sold.quantity ? -sold.amount : sold.price.times(-q).times(sold.discount);
    l.stockAtEntry = parseNumber(sold.stockTotal).value_or(0);
    l.cashier = cashier;
    l.stockItemId = sold.stockItemId;
    l.department = sold.department;
    l.orderId = 0;
    l.sizeSlot = sold.sizeSlot;
    l.matrixMode = sold.matrixMode;
    l.salesman = sold.salesman;
    l.goodsType = sold.goodsType;
    l.brand = sold.brand;
    l.season = sold.season;
    l.supplier = sold.supplier;
    l.costPrice = sold.costPrice;
    return l;
}

QString twoDigitAmount(Money amount)
{
    QString text = amount.format2();
    const bool negative = text.startsWith(u'-');
    const qsizetype digits = text.indexOf(u'.') - (negative ? 1 : 0);
    if (digits < 2)
        text.insert(negative ? 1 : 0, u'0');
    return text;
}

} // namespace qm
