// The boxes that take a number: one parser per kind, each with its limit from the table.

#include "core/base/Format.h"
#include "core/base/Money.h"
#include "core/base/NumberLimits.h"
#include "core/base/ShownNumber.h"

#include <QString>
#include <optional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace limits = qm::limits;

namespace {

enum class Box { Amount, Quantity, Points, Discount, Copies };

struct Read {
    std::optional<double> value;
    QString refusal;
};

// What a window does with a box of that kind: the value, or the sentence of the refusal.
Read readBox(Box box, const QString& text)
{
    switch (box) {
    case Box::Amount: {
        const double limit = limits::kAmountPerBox.toDouble();
        if (const auto v = qm::Money::parse(text, limits::kAmountPerBox))
            return {v->toDouble(), {}};
        return {std::nullopt, qm::numberRefusalMessage(text, limit)};
    }
    case Box::Copies:
        if (const auto v = qm::parseInteger(text, limits::kCopies))
            return {double(*v), {}};
        return {std::nullopt, qm::numberRefusalMessage(text, limits::kCopies)};
    default: {
        const double limit = box == Box::Quantity ? double(limits::kQuantityPerLine)
            : box == Box::Points                  ? double(limits::kPoints)
                                                  : limits::kDiscount;
        if (const auto v = qm::parseQuantity(text, limit))
            return {*v, {}};
        return {std::nullopt, qm::numberRefusalMessage(text, limit)};
    }
    }
}

TEST(NumberBoxes, EveryKindOfBoxTakesWhatAShopTypesAndRefusesTheRest)
{
    const QString thousandDigits = u"1"_s + QString(999, u'0');
    const QString tiny = u"0."_s + QString(400, u'0') + u'1';
    const struct {
        Box box;
        QString text;
        std::optional<double> value;
        QString refusal;
    } cases[] = {
        // what a shop types still goes through, negatives where a box takes them
        {Box::Amount, u"12.5"_s, 12.5, {}},
        {Box::Amount, u" -100 "_s, -100, {}},           // a negative recharge or settlement
        {Box::Amount, u"99999999.99"_s, 99999999.99, {}},
        {Box::Amount, u"-99999999.99"_s, -99999999.99, {}},
        {Box::Quantity, u"3"_s, 3, {}},
        {Box::Quantity, u"-2"_s, -2, {}},               // a return line, a purchase return
        {Box::Quantity, u"0.5"_s, 0.5, {}},
        {Box::Quantity, u"999999"_s, 999999, {}},
        {Box::Quantity, u"-999999"_s, -999999, {}},
        {Box::Points, u"50"_s, 50, {}},
        {Box::Points, u"999999999"_s, 999999999, {}},
        {Box::Discount, u"0.85"_s, 0.85, {}},
        {Box::Discount, u"10"_s, 10, {}},
        {Box::Copies, u"1"_s, 1, {}},
        {Box::Copies, u"999"_s, 999, {}},
        // beyond the box: refused, and the sentence says how large the box goes
        {Box::Amount, u"100000000"_s, {}, u"“100000000”超出允许的范围，大小不能超过 99999999.99！"_s},
        {Box::Amount, u"99999999.995"_s, {}, u"“99999999.995”超出允许的范围，大小不能超过 99999999.99！"_s},
        {Box::Amount, u"900000000000000"_s, {}, u"“900000000000000”超出允许的范围，大小不能超过 99999999.99！"_s},
        {Box::Amount, u"99999999999999999999"_s, {}, u"“99999999999999999999”超出允许的范围，大小不能超过 99999999.99！"_s},
        {Box::Quantity, u"1000000"_s, {}, u"“1000000”超出允许的范围，大小不能超过 999999！"_s},
        {Box::Quantity, u"-1000000"_s, {}, u"“-1000000”超出允许的范围，大小不能超过 999999！"_s},
        {Box::Quantity, thousandDigits, {}, u"“100000000000000000000000000000…”超出允许的范围，大小不能超过 999999！"_s},
        {Box::Points, u"1000000000"_s, {}, u"“1000000000”超出允许的范围，大小不能超过 999999999！"_s},
        {Box::Discount, u"10.01"_s, {}, u"“10.01”超出允许的范围，大小不能超过 10！"_s},
        {Box::Copies, u"1000"_s, {}, u"“1000”超出允许的范围，大小不能超过 999！"_s},
        // an exponent is no number in a box, whatever it comes to
        {Box::Quantity, u"1e308"_s, {}, u"“1e308”不是有效的数值！"_s},
        {Box::Quantity, u"1e3"_s, {}, u"“1e3”不是有效的数值！"_s},
        {Box::Points, u"1e300"_s, {}, u"“1e300”不是有效的数值！"_s},
        {Box::Amount, u"1E2"_s, {}, u"“1E2”不是有效的数值！"_s},
        {Box::Copies, u"1e2"_s, {}, u"“1e2”不是有效的数值！"_s},
        // and the rest that was never a number
        {Box::Quantity, u"abc"_s, {}, u"“abc”不是有效的数值！"_s},
        {Box::Quantity, u"inf"_s, {}, u"“inf”不是有效的数值！"_s},
        {Box::Copies, u"1.5"_s, {}, u"“1.5”不是有效的数值！"_s},
        // a fraction too small for a double is no size fault
        {Box::Quantity, tiny, {}, qm::notANumberMessage(tiny)},
    };
    for (const auto& c : cases) {
        const Read r = readBox(c.box, c.text);
        EXPECT_EQ(r.value, c.value) << c.text.left(40).toStdString();
        EXPECT_EQ(r.refusal.toStdString(), c.refusal.toStdString()) << c.text.left(40).toStdString();
    }
}

// A box filled with thousands of characters gives a message that still fits the screen.
TEST(NumberBoxes, AMessageQuotesAtMostThirtyCharactersOfABox)
{
    const QString thirty = QString(30, u'x');
    const QString wide = u"𠀀"_s; // one character, two UTF-16 units
    const struct {
        QString typed;
        QString echoed;
    } cases[] = {
        {u"12a"_s, u"12a"_s},
        {thirty, thirty},
        {thirty + u'y', thirty + u'…'},
        {QString(10000, u'9') + u'x', QString(30, u'9') + u'…'},
        {QString(29, u'x') + wide + u"yy"_s, QString(29, u'x') + u'…'},
        {QString(28, u'x') + wide + u"yy"_s, QString(28, u'x') + wide + u'…'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qm::typedEcho(c.typed), c.echoed) << c.typed.left(40).toStdString();
    EXPECT_EQ(qm::notANumberMessage(QString(10000, u'a')), u"“"_s + QString(30, u'a') + u"…”不是有效的数值！"_s);
}

// A discount is a factor from 0 (all off) to 1 (none). A figure on either side hears the
// discount's own rule however large it is; an exponent or a word is no number at all, which
// the box's parser says.
TEST(NumberBoxes, ADiscountIsAFactorFromZeroToOne)
{
    const struct {
        QString text;
        bool aboveOne;
        bool belowZero;
    } cases[] = {
        {u"0"_s, false, false},       {u"0.85"_s, false, false},   {u" 1 "_s, false, false},
        {u"+0.5"_s, false, false},    {u"1.01"_s, true, false},    {u"20"_s, true, false},
        {u"99999999999999999999"_s, true, false},                  {u"-0.5"_s, false, true},
        {u" -5 "_s, false, true},     {u"-0"_s, false, true},      {u"-0.0"_s, false, true},
        {u"-20"_s, false, true},      {u"-99999999999999999999"_s, false, true},
        {u"-1e3"_s, false, false},    {u"-"_s, false, false},      {u"abc"_s, false, false},
        {u""_s, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qm::isDiscountAboveOne(c.text), c.aboveOne) << c.text.toStdString();
        EXPECT_EQ(qm::isDiscountBelowZero(c.text), c.belowZero) << c.text.toStdString();
    }
}

// A price, a cost or the points an item costs is 0 or more: a minus sign before a figure
// other than 0 is refused by that rule however large the figure; "-0" is 0.
TEST(NumberBoxes, APriceBelowZeroIsToldByItsSignHoweverLarge)
{
    const struct {
        QString text;
        bool belowZero;
    } cases[] = {
        {u"-50"_s, true},   {u" -0.01 "_s, true},  {u"-99999999999999999999"_s, true},
        {u"0"_s, false},    {u"-0"_s, false},      {u"-0.00"_s, false},
        {u"25"_s, false},   {u"+3"_s, false},      {u"-1e3"_s, false},
        {u"-"_s, false},    {u"abc"_s, false},     {u""_s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qm::isBelowZero(c.text), c.belowZero) << c.text.toStdString();
    EXPECT_EQ(qm::belowZeroMessage(u"销售价格"_s), u"销售价格不能小于0！"_s);
}

// A number box filled from a stored figure stands for that figure while left as shown,
// blanks aside, whatever its size; changed, it is read as typed, within the box.
TEST(NumberBoxes, ABoxLeftAsShownStandsForItsStoredFigure)
{
    const qm::ShownNumber third{u"0.333333333333333"_s, 1.0 / 3};
    const qm::ShownNumber large{u"1000000"_s, 1e6};
    const qm::ShownNumber none{u""_s, QVariant()};
    const double limit = limits::kQuantityPerLine;
    const struct {
        const qm::ShownNumber& shown;
        QString box;
        std::optional<double> value;
        bool left;
    } cases[] = {
        {third, u"0.333333333333333"_s, 1.0 / 3, true},   // exactly, not as shown
        {third, u" 0.333333333333333 "_s, 1.0 / 3, true},
        {third, u"0.5"_s, 0.5, false},
        {large, u"1000000"_s, 1e6, true},                  // beyond the box, unchecked
        {large, u"1000001"_s, {}, false},                  // changed: held to the box
        {large, u"1e6"_s, {}, false},
        {none, u""_s, {}, true},                           // nothing stored, nothing typed
        {none, u"7"_s, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.shown.text + u" / "_s + c.box).toStdString());
        EXPECT_EQ(c.shown.value(c.box, limit), c.value);
        EXPECT_EQ(qm::leftAsShown(c.shown.text, c.box), c.left);
        EXPECT_EQ(c.shown.storedIfLeft(c.box).has_value(), c.left && !c.shown.stored.isNull());
    }
}

} // namespace
