#include "stock/ExchangeGoods.h"

#include "core/base/Format.h"
#include "core/base/TypedName.h"

using namespace Qt::StringLiterals;

namespace qm {

SqlStatement exchangeGoodsStatement()
{
    return {u"select * from [兑换商品] order by [商品编号]"_s, {}};
}

SqlStatement exchangeGoodsByCode(const QString& code)
{
    return {u"select * from [兑换商品] where [商品编号]=?"_s, {code}};
}

SqlStatement exchangeGoodsByName(const QString& name)
{
    return {u"select * from [兑换商品] where [商品名称]=?"_s, {name}};
}

std::optional<ExchangeGoodsRefusal> checkExchangeGoods(const ExchangeGoodsTexts& texts,
                                                       ExchangeGoodsValues* values)
{
    if (typedName(texts.code).isEmpty() && typedName(texts.name).isEmpty())
        return ExchangeGoodsRefusal{u"商品编号和商品名称必须填写一项！"_s, u"商品编号"_s};
    ExchangeGoodsValues v;
    const struct {
        const QString& text;
        double* out;
        const char16_t* field;
    } numbers[] = {{texts.quantity, &v.quantity, u"库存总量"},
                   {texts.points, &v.points, u"兑换积分"},
                   {texts.amount, &v.amount, u"兑换金额"}};
    for (const auto& n : numbers) {
        if (n.text.trimmed().isEmpty())
            continue;
        const std::optional<double> parsed = parseNumber(n.text);
        if (!parsed)
            return ExchangeGoodsRefusal{notANumberMessage(n.text), QString::fromUtf16(n.field)};
        *n.out = *parsed;
    }
    if (values)
        *values = v;
    return std::nullopt;
}

} // namespace qm
