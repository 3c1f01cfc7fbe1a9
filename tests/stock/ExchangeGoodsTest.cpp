#include "stock/ExchangeGoods.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The points an item costs and the money paid with them are 0 or more: below 0 the member
// would be paid for taking goods. Told by the sign however large, the box named; on an
// item being changed, a box left as shown is not written and so not checked.
TEST(ExchangeGoodsCheck, PointsAndAmountBelowZeroAreRefused)
{
    const qm::ExchangeGoodsTexts stored{u"A01"_s, u"雨伞"_s, u"3"_s, u"50"_s, u"10"_s};
    const struct {
        QString points, amount;
        std::optional<QString> field;   // the field refused, named by the message and focused
    } cases[] = {
        {u"-50"_s, u"10"_s, u"兑换积分"_s},
        {u" -0.01"_s, u"10"_s, u"兑换积分"_s},
        {u"-99999999999999999999"_s, u"10"_s, u"兑换积分"_s},
        {u"50"_s, u"-50"_s, u"兑换金额"_s},
        {u"50"_s, u"-0.01"_s, u"兑换金额"_s},
        {u"50"_s, u"-99999999999999999999"_s, u"兑换金额"_s},
        {u"-1"_s, u"-1"_s, u"兑换积分"_s},
        {u"0"_s, u"0"_s, std::nullopt},
        {u"-0"_s, u"-0.00"_s, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.points + u" / "_s + c.amount).toStdString());
        const qm::ExchangeGoodsTexts typed{u"A01"_s, u"雨伞"_s, u"3"_s, c.points, c.amount};
        for (const qm::ExchangeGoodsTexts* shown : {static_cast<const qm::ExchangeGoodsTexts*>(nullptr), &stored}) {
            qm::ExchangeGoodsValues values;
            const std::optional<qm::ExchangeGoodsRefusal> refusal = qm::checkExchangeGoods(typed, &values, shown);
            ASSERT_EQ(refusal.has_value(), c.field.has_value());
            if (refusal) {
                EXPECT_EQ(refusal->message, *c.field + u"不能小于0！"_s);
                EXPECT_EQ(refusal->field, *c.field);
            } else {
                EXPECT_EQ(values.points, 0);
                EXPECT_EQ(values.amount, 0);
            }
        }
    }

    // stored below 0 (data carried over) and left as shown: a change of the name is saved
    const qm::ExchangeGoodsTexts carried{u"A01"_s, u"雨伞"_s, u"3"_s, u"-50"_s, u"-10"_s};
    qm::ExchangeGoodsTexts renamed = carried;
    renamed.name = u"长柄雨伞"_s;
    EXPECT_FALSE(qm::checkExchangeGoods(renamed, nullptr, &carried));
}

} // namespace
