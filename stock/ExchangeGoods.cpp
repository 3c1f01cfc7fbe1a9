/*
 * Builds the catalogue queries of [兑换商品], checks what the edit dialog holds, and writes a change.
 * checkExchangeGoods runs the three number boxes through one table of field name, limit and sign
 * rule, and it stops at the first refusal. updateExchangeGoods then sets only the columns whose
 * box differs from what was shown. It takes the numbers checkExchangeGoods parsed from the same
 * `now` texts, so the check must come first.
 */
#include "stock/ExchangeGoods.h"

#include "core/base/Format.h"
#include "core/base/NumberLimits.h"
#include "core/base/ShownNumber.h"
#include "core/base/TypedName.h"
#include "core/data/Database.h"

#include <QStringList>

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
                                                       ExchangeGoodsValues* values, const ExchangeGoodsTexts* shown)
{
    // Refused only when both the code and the name come out empty from typedName; the focus goes
    // to 商品编号.
    if (typedName(texts.code).isEmpty() && typedName(texts.name).isEmpty())
        return ExchangeGoodsRefusal{u"商品编号和商品名称必须填写一项！"_s, u"商品编号"_s};
    ExchangeGoodsValues v;
    // The points an item costs and the money paid with them are 0 or more: below 0 the
    // member would be paid for taking goods. Told by the sign however large the figure.
    const struct {
        // One entry per number box: its text, the shown text (null without `shown`), where the
        // parsed value goes, the field name, the limit, and whether values below zero are refused.
        const QString& text;
        const QString* shownText;
        double* out;
        const char16_t* field;
        double limit;
        bool noneBelowZero;
    } numbers[] = {
        {texts.quantity, shown ? &shown->quantity : nullptr, &v.quantity, u"库存总量", limits::kQuantityPerLine, false},
        {texts.points, shown ? &shown->points : nullptr, &v.points, u"兑换积分", limits::kPoints, true},
        {texts.amount, shown ? &shown->amount : nullptr, &v.amount, u"兑换金额", limits::kAmountPerBox.toDouble(), true}};
    for (const auto& n : numbers) {
        // A blank box and a box left as shown keep the value 0 in `v` and are not checked.
        if (n.text.trimmed().isEmpty() || (n.shownText && leftAsShown(*n.shownText, n.text)))
            continue;
        // The sign is checked before parsing, so "-99999999999" gets the below-zero message and
        // not the limit message.
        if (n.noneBelowZero && isBelowZero(n.text)) {
            const QString field = QString::fromUtf16(n.field);
            return ExchangeGoodsRefusal{belowZeroMessage(field), field};
        }
        const std::optional<double> parsed = parseQuantity(n.text, n.limit);
        if (!parsed)
            return ExchangeGoodsRefusal{numberRefusalMessage(n.text, n.limit), QString::fromUtf16(n.field)};
        *n.out = *parsed;
    }
    // `values` is written only after all three boxes pass, never half-filled.
    if (values)
        *values = v;
    return std::nullopt;
}

bool updateExchangeGoods(Database& db, qint64 id, const ExchangeGoodsTexts& shown, const ExchangeGoodsTexts& now,
                         const ExchangeGoodsValues& values)
{
    QStringList sets;
    QVariantList bound;
    if (shown.code != now.code) {
        sets << u"[商品编号]=?"_s;
        // A null text is bound as the empty string.
        bound << (now.code.isNull() ? u""_s : now.code);
    }
    if (shown.name != now.name) {
        sets << u"[商品名称]=?"_s;
        bound << (now.name.isNull() ? u""_s : now.name);
    }
    if (!leftAsShown(shown.quantity, now.quantity)) {
        // Example: shown 10, typed 12, while the till takes 3 (stored 7): 2 is bound and the
        // stored total becomes 9. coalesce counts a null total as 0.
        sets << u"[库存总量]=coalesce([库存总量],0)+?"_s;
        bound << values.quantity - parseNumber(shown.quantity).value_or(0);
    }
    if (!leftAsShown(shown.points, now.points)) {
        sets << u"[兑换积分]=?"_s;
        bound << values.points;
    }
    if (!leftAsShown(shown.amount, now.amount)) {
        sets << u"[兑换金额]=?"_s;
        bound << values.amount;
    }
    // nothing typed: still tell a gone item from a kept one
    if (sets.isEmpty())
        sets << u"[id]=[id]"_s;
    // The id is bound last because its placeholder in the where clause follows every placeholder
    // of the set list.
    bound << id;
    // True only when at least one row with this id was updated.
    return db.exec(u"update [兑换商品] set "_s + sets.join(u',') + u" where [id]=?"_s, bound) > 0;
}

} // namespace qm
