/*
 * Converts a SaleLine to and from the 23 texts of a line list, and supplies that list's column
 * captions and its hidden columns. toFields runs every field number through fieldText in enum
 * order. fromFields works the other way: it copies the text fields as they are, then parses the
 * number fields in field order and stops at the first one that fails, reporting that field's
 * number. The typed quantity and discount are kept only when they differ from the shortest form,
 * so a line read back with fromFields gives the same texts from toFields.
 */
#include "sales/SaleLine.h"

#include "core/base/Format.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// Surrounding spaces are trimmed before parsing, so " 12 " gives 12. An empty text or a text that
// is not an integer gives nullopt.
std::optional<qint64> parseId(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

QStringList SaleLine::toFields() const
{
    QStringList f;
    f.reserve(FieldCount);
    // The loop index is the Field value, so position i of the list is field i. fromFields indexes
    // the list the same way.
    for (int field = 0; field < FieldCount; ++field)
        f << fieldText(field);
    return f;
}

QString SaleLine::fieldText(int field) const
{
    switch (field) {
    case Barcode: return barcode;
    case GoodsCode: return goodsCode;
    case GoodsName: return goodsName;
    case Colour: return colour;
    case Size: return size;
    case Unit: return unit;
    case Price: return price.toString();
    // A typed text takes priority over the number. For a quantity of 1.5 typed as "1.50", this
    // gives "1.50"; when nothing was typed, it gives the shortest text.
    case Quantity: return quantityTyped.isEmpty() ? shortestText(quantity) : quantityTyped;
    case Discount: return discountTyped.isEmpty() ? shortestText(discount) : discountTyped;
    case Amount: return amount.toString();
    case StockAtEntry: return shortestText(stockAtEntry);
    case Cashier: return cashier;
    case StockItemId: return QString::number(stockItemId);
    case Department: return department;
    case OrderId: return QString::number(orderId);
    case SizeSlot: return QString::number(sizeSlot);
    case MatrixMode: return matrixMode;
    case Salesman: return salesman;
    case GoodsType: return goodsType;
    case Brand: return brand;
    case Season: return season;
    case Supplier: return supplier;
    case CostPrice: return costPrice.toString();
    // A number outside 0..FieldCount-1 gives an empty text.
    default: return {};
    }
}

std::optional<SaleLine> SaleLine::fromFields(const QStringList& f, int* badField)
{
    // badField is written only when the caller passed a pointer. In every case the result is
    // nullopt.
    const auto fail = [&](int field) -> std::optional<SaleLine> {
        if (badField)
            *badField = field;
        return std::nullopt;
    };
    // For a list of the wrong length, the reported field is the smaller of its length and
    // FieldCount. A list of 20 texts reports 20, the first missing field; a list of 25 reports 23,
    // a number past the last field.
    if (f.size() != FieldCount)
        return fail(int(qMin(f.size(), qsizetype(FieldCount))));

    SaleLine l;
    l.barcode = f[Barcode];
    l.goodsCode = f[GoodsCode];
    l.goodsName = f[GoodsName];
    l.colour = f[Colour];
    l.size = f[Size];
    l.unit = f[Unit];
    l.cashier = f[Cashier];
    l.department = f[Department];
    l.matrixMode = f[MatrixMode];
    l.salesman = f[Salesman];
    l.goodsType = f[GoodsType];
    l.brand = f[Brand];
    l.season = f[Season];
    l.supplier = f[Supplier];

    // Each helper writes its output only when the text parses, and returns whether it did. The
    // caller turns false into fail(field).
    const auto money = [&](int field, Money& out) {
        const auto v = Money::parse(f[field]);
        if (v)
            out = *v;
        return v.has_value();
    };
    const auto number = [&](int field, double& out) {
        const auto v = parseNumber(f[field]);
        if (v)
            out = *v;
        return v.has_value();
    };
    const auto id = [&](int field, qint64& out) {
        const auto v = parseId(f[field]);
        if (v)
            out = *v;
        return v.has_value();
    };

    // These checks run in field order, so when several fields are bad, the one reported is the
    // lowest-numbered.
    if (!money(Price, l.price))
        return fail(Price);
    if (!number(Quantity, l.quantity))
        return fail(Quantity);
    if (!number(Discount, l.discount))
        return fail(Discount);
    // A text that is not the number's shortest form was typed so.
    if (f[Quantity] != shortestText(l.quantity))
        l.quantityTyped = f[Quantity];
    if (f[Discount] != shortestText(l.discount))
        l.discountTyped = f[Discount];
    if (!money(Amount, l.amount))
        return fail(Amount);
    if (!number(StockAtEntry, l.stockAtEntry))
        return fail(StockAtEntry);
    if (!id(StockItemId, l.stockItemId))
        return fail(StockItemId);
    if (!id(OrderId, l.orderId))
        return fail(OrderId);
    const auto slot = parseInteger(f[SizeSlot]);
    // The slot must be a whole number from 0 to 25 inclusive. "26" and "-1" are both refused.
    if (!slot || *slot < 0 || *slot > 25)
        return fail(SizeSlot);
    l.sizeSlot = *slot;
    if (!money(CostPrice, l.costPrice))
        return fail(CostPrice);
    return l;
}

const QStringList& saleLineCaptions()
{
    // Built once, on the first call. The 23 captions are in Field order, so caption i heads field
    // i.
    static const QStringList captions{
        u"条形码"_s, u"产品货号"_s, u"产品名称"_s, u"颜色"_s, u"尺码"_s, u"单位"_s,
        u"单价"_s, u"数量"_s, u"折扣"_s, u"合计"_s, u"库存量"_s, u"营业员"_s,
        u"ID"_s, u"部门"_s, u"ydid"_s, u"color"_s, u"颜色尺码"_s, u"推销员"_s,
        u"类型"_s, u"品牌"_s, u"季节"_s, u"厂家"_s, u"进价"_s};
    return captions;
}

bool isHiddenSaleLineField(int field)
{
    // These seven fields are exactly the ones listed in the header, by enum name.
    switch (field) {
    case SaleLine::StockAtEntry:
    case SaleLine::Cashier:
    case SaleLine::StockItemId:
    case SaleLine::OrderId:
    case SaleLine::SizeSlot:
    case SaleLine::MatrixMode:
    case SaleLine::CostPrice:
        return true;
    default:
        return false;
    }
}

} // namespace qm
