/*
 * Tests the pure pricing of sale lines, with no window or database involved. Each table case fills
 * a PricingRules and a SaleLine, prices the line, and compares the result with Money parsed from
 * text, so expected figures are exact and not doubles. The same functions are then checked for a
 * gift moved back to sale, for the line editor's whole-unit total, and for BillTotals kept up to
 * date as lines are added and taken off. The last test pins the 23 list texts a SaleLine is shown
 * as and read back from.
 */
#include "sales/LinePricing.h"
#include "tests/sales/SalesSample.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::test::m;

namespace qm {
namespace {

// Price and amount are text so m() reads them exactly. The field order after quantity is member
// mode, retail discount, member discount, stacked and rounding. shown is the discount the line
// must display, which is the member discount in member mode and the retail one otherwise.
struct PricingCase {
    const char* name;
    const char* price;
    double quantity;
    bool member;
    double retail;
    double memberDiscount;
    bool stacked;
    bool round;
    const char* amount;
    double shown;
};

TEST(LinePricing, NewLineAmountsFollowTheRules)
{
    // Ties at 0.0001 go to the even digit. For example, 3.3331 x 1.5 = 4.99965 keeps 4.9996, while
    // 3.3333 x 1.5 = 4.99995 becomes 5.0000. For a stacked member line, 100 x 0.9 x 0.8 gives 72,
    // yet the line shows only 0.8.
    const PricingCase cases[] = {
        // retail discounts, rounding off and on
        {"retail 0.9", "99", 1, false, 0.9, 1, false, false, "89.1", 0.9},
        {"retail 0.9 rounded", "99", 1, false, 0.9, 1, false, true, "89", 0.9},
        {"no discount", "128", 1, false, 1, 1, false, false, "128", 1},
        // whole units: halves to the even neighbour
        {"22.5 rounds down to even", "25", 1, false, 0.9, 1, false, true, "22", 0.9},
        {"31.5 rounds up to even", "35", 1, false, 0.9, 1, false, true, "32", 0.9},
        {"23.5 rounds up to even", "47", 1, false, 0.5, 1, false, true, "24", 0.5},
        {"31.5 although 0.7 x 45 is 31.499999999999996", "45", 1, false, 0.7, 1, false, true, "32", 0.7},
        {"22.51 is no half", "25.0112", 1, false, 0.9, 1, false, true, "23", 0.9},
        // 0.0001: halves to the even neighbour, on each of the two products
        {"price x factor tie down", "10.0005", 1, false, 0.5, 1, false, false, "5.0002", 0.5},
        {"price x factor tie up", "10.0015", 1, false, 0.5, 1, false, false, "5.0008", 0.5},
        {"amount x quantity tie down", "3.3331", 1.5, false, 1, 1, false, false, "4.9996", 1},
        {"amount x quantity tie up", "3.3333", 1.5, false, 1, 1, false, false, "5", 1},
        // factor x price is rounded before the quantity: 0.16665 -> 0.1666, x 3
        {"rounded before the quantity", "0.3333", 3, false, 0.5, 1, false, false, "0.4998", 0.5},
        // member discount, alone and stacked; the line shows the member discount
        {"member", "100", 1, true, 0.9, 0.8, false, false, "80", 0.8},
        {"member stacked", "100", 1, true, 0.9, 0.8, true, false, "72", 0.8},
        {"stacked product as its 15 digits", "100", 1, true, 0.95, 0.85, true, false, "80.75", 0.85},
        {"member mode ignores retail when not stacked", "99", 1, true, 0.5, 1, false, false, "99", 1},
        // fractional quantities
        {"quantity 2.5", "19.9", 2.5, false, 1, 1, false, false, "49.75", 1},
        {"quantity 2.5 rounded", "19.9", 2.5, false, 1, 1, false, true, "50", 1},
        {"quantity 0.5 rounded to even", "25", 0.5, false, 1, 1, false, true, "12", 1},
        // returns: negative quantities mirror the amount, halves still to even
        {"return", "99", -2, false, 0.9, 1, false, false, "-178.2", 0.9},
        {"return rounded -22.5", "25", -1, false, 0.9, 1, false, true, "-22", 0.9},
        {"return rounded -31.5", "35", -1, false, 0.9, 1, false, true, "-32", 0.9},
        {"member return stacked", "100", -1, true, 0.9, 0.8, true, false, "-72", 0.8},
    };
    // Each case also fixes how the rule switches combine: a non-stacked member line drops the
    // retail discount entirely, as the 99 at 0.5 case shows.
    for (const auto& c : cases) {
        PricingRules rules;
        rules.memberMode = c.member;
        rules.retailDiscount = c.retail;
        rules.memberDiscount = c.memberDiscount;
        rules.stackedDiscount = c.stacked;
        rules.roundAmounts = c.round;
        SaleLine line;
        line.price = m(c.price);
        line.quantity = c.quantity;
        priceNewLine(line, rules, false);
        EXPECT_EQ(line.amount, m(c.amount)) << c.name;
        EXPECT_EQ(line.discount, c.shown) << c.name;

        // The same line is priced again as a gift. Its amount must become zero Money, while its
        // discount stays the one it would have sold at.
        priceNewLine(line, rules, true);
        EXPECT_EQ(line.amount, Money()) << c.name << " as a gift";
        EXPECT_EQ(line.discount, c.shown) << c.name << " as a gift";
    }
}

// A gift put back to sale is priced from its own price, quantity and shown discount, not from the
// rules. So a stacked 72 line comes back at 100 x 0.8 = 80.
TEST(LinePricing, GiftMovedBackIsPricedFromItsOwnFields)
{
    struct Case {
        const char* name;
        const char* price;
        double quantity;
        double discount;
        bool round;
        const char* amount;
    } cases[] = {
        // a stacked member line (priced 72) shows 0.8 and comes back at 80
        {"stacked member line", "100", 1, 0.8, false, "80"},
        {"rounded half to even", "25", 1, 0.9, true, "22"},
        {"floating product to 0.0001", "19.99", 3, 0.85, false, "50.9745"},
        // 45 x 0.7 is 31.499999999999996 as a double: the half still goes to the even 32
        {"binary noise does not decide", "45", 1, 0.7, true, "32"},
        {"return", "35", -1, 0.9, true, "-32"},
    };
    // For example, 19.99 x 3 = 59.97, and 59.97 x 0.85 = 50.9745 exactly at four places.
    for (const auto& c : cases) {
        SaleLine gift;
        gift.price = m(c.price);
        gift.quantity = c.quantity;
        gift.discount = c.discount;
        EXPECT_EQ(giftBackAmount(gift, c.round), m(c.amount)) << c.name;
    }
}

// Whatever the quantity or sign, the line editor rounds to whole units, half to even. For example,
// 22.5 gives 22, 31.5 gives 32, and -22.5 gives -22.
TEST(LinePricing, LineEditorTotalIsAlwaysWholeUnits)
{
    EXPECT_EQ(editedLineAmount(m("19.8"), 3, 0.9), m("53"));   // 53.46
    EXPECT_EQ(editedLineAmount(m("25"), 1, 0.9), m("22"));     // 22.5
    EXPECT_EQ(editedLineAmount(m("35"), 1, 0.9), m("32"));     // 31.5
    EXPECT_EQ(editedLineAmount(m("25"), -1, 0.9), m("-22"));
}

TEST(LinePricing, TotalsAddAndSubtractLines)
{
    SaleLine a;
    a.amount = m("17.82");
    a.quantity = 0.1;
    SaleLine b;
    b.amount = m("89.1");
    b.quantity = 0.2;

    // of() sums both amounts and quantities: 17.82 + 89.1 = 106.92 and 0.1 + 0.2 = 0.3.
    BillTotals t = BillTotals::of({a, b});
    EXPECT_EQ(t.receivableText(), u"106.92"_s);
    EXPECT_EQ(t.quantityText(), u"0.3"_s);

    // Taking off every line must read exactly "0" in both boxes, even though 0.1 + 0.2 - 0.1 - 0.2
    // as doubles leaves a tiny residue.
    t.subtract(a);
    t.subtract(b);
    // no binary residue such as 2.8E-17 left in the quantity box
    EXPECT_EQ(t.quantityText(), u"0"_s);
    EXPECT_EQ(t.receivableText(), u"0"_s);

    // After the round trip, adding b alone must give b's own figures.
    t.add(b);
    EXPECT_EQ(t.receivableText(), u"89.1"_s);
    EXPECT_EQ(t.quantityText(), u"0.2"_s);
}

TEST(SaleLineFields, RoundTripThroughTheListTexts)
{
    SaleLine l;
    l.barcode = u"6901"_s;
    l.goodsCode = u"A1"_s;
    l.goodsName = u"衬衫"_s;
    l.colour = u"红"_s;
    l.size = u"XL"_s;
    l.unit = u"件"_s;
    l.price = m("99");
    l.quantity = 1.5;
    l.discount = 0.9;
    l.amount = m("133.65");
    l.stockAtEntry = 12;
    l.cashier = u"admin"_s;
    l.stockItemId = 42;
    l.department = u"门店"_s;
    l.orderId = 7;
    l.sizeSlot = 4;
    l.matrixMode = u"颜色尺码都需要"_s;
    l.salesman = u"小王"_s;
    l.goodsType = u"上衣"_s;
    l.brand = u"岚禾"_s;
    l.season = u"春季"_s;
    l.supplier = u"一厂"_s;
    l.costPrice = m("45.5");

    // toFields gives one text per SaleLine field, indexed by the SaleLine enum, and fromFields
    // must rebuild an equal line from them.
    const QStringList fields = l.toFields();
    ASSERT_EQ(fields.size(), 23);
    ASSERT_EQ(saleLineCaptions().size(), 23);
    EXPECT_EQ(fields[SaleLine::Price], u"99"_s);
    EXPECT_EQ(fields[SaleLine::Quantity], u"1.5"_s);
    EXPECT_EQ(fields[SaleLine::Amount], u"133.65"_s);
    EXPECT_EQ(fields[SaleLine::SizeSlot], u"4"_s);
    EXPECT_EQ(saleLineCaptions()[SaleLine::SizeSlot], u"color"_s);
    EXPECT_EQ(SaleLine::fromFields(fields), l);

    // On a text it cannot read, fromFields fails and writes the index of that field into bad. A
    // quantity that is no number, a size slot of 26, or only 22 texts are each refused.
    int bad = -1;
    QStringList broken = fields;
    broken[SaleLine::Quantity] = u"两件"_s;
    EXPECT_FALSE(SaleLine::fromFields(broken, &bad));
    EXPECT_EQ(bad, int(SaleLine::Quantity));
    broken = fields;
    broken[SaleLine::SizeSlot] = u"26"_s;
    EXPECT_FALSE(SaleLine::fromFields(broken, &bad));
    EXPECT_EQ(bad, int(SaleLine::SizeSlot));
    EXPECT_FALSE(SaleLine::fromFields(fields.mid(0, 22)));

    // Exactly seven fields are hidden in the list. Cost price is one of them, and salesman is not.
    int hidden = 0;
    for (int f = 0; f < SaleLine::FieldCount; ++f)
        hidden += isHiddenSaleLineField(f) ? 1 : 0;
    EXPECT_EQ(hidden, 7);
    EXPECT_TRUE(isHiddenSaleLineField(SaleLine::CostPrice));
    EXPECT_FALSE(isHiddenSaleLineField(SaleLine::Salesman));
}

} // namespace
} // namespace qm
