// The rules of a return without a window: which quantities may come back, what a returned
// line costs, and how the earlier bill's tenders are taken over.

#include "sales/SaleReturn.h"
#include "tests/sales/SalesSample.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qm::test;

namespace qm {
namespace {

SoldLine sold(const char* price, double quantity, double discount, const char* amount)
{
    SoldLine s;
    s.price = m(price);
    s.quantity = quantity;
    s.discount = discount;
    s.amount = m(amount);
    return s;
}

TEST(SaleReturn, OnlyAQuantityAboveZeroAndUpToTheSoldOneComesBack)
{
    const QString wrong = u"退货数量输入错误！"_s;
    const QString tooMany = u"退货数量大于售出数量！"_s;
    const struct {
        const char* typed;
        double sold;
        std::optional<QString> refusal;
    } cases[] = {
        {"3", 3, std::nullopt}, {"1", 3, std::nullopt}, {"0.5", 3, std::nullopt},
        {" 2 ", 3, std::nullopt},
        {"4", 3, tooMany},      {"3.0001", 3, tooMany},
        {"1", -2, tooMany},     // a return line cannot be returned
        {"0", 3, wrong},        {"-2", 3, wrong},       {"abc", 3, wrong},   {"", 3, wrong},
        {"3e0", 3, wrong},
    };
    for (const auto& c : cases)
        EXPECT_EQ(returnQuantityRefusal(QString::fromUtf8(c.typed), c.sold), c.refusal) << c.typed;
}

TEST(SaleReturn, TheWholeLineComesBackAtItsChargeAPartIsPricedAgain)
{
    const struct {
        const char* name;
        SoldLine line;
        double q;
        bool round;
        const char* amount;
    } cases[] = {
        {"3 x 19.8 at 0.9, all of it", sold("19.8", 3, 0.9, "53.46"), 3, false, "-53.46"},
        {"one of them", sold("19.8", 3, 0.9, "53.46"), 1, false, "-17.82"},
        {"one of them, amounts rounded", sold("19.8", 3, 0.9, "53"), 1, true, "-18"},
        {"all of a rounded line: what was charged", sold("19.8", 3, 0.9, "53"), 3, true, "-53"},
        // 1 x 25 x 0.9 = 22.5: a half goes to the even unit
        {"a half to even", sold("25", 2, 0.9, "45"), 1, true, "-22"},
        // sold at 0.9 x 0.8 stacked (72 each, 144 paid) but the line shows 0.8 alone: one
        // back refunds 80 of the 72 paid for it
        {"part of a stacked member line", sold("100", 2, 0.8, "144"), 1, false, "-80"},
        {"a gift returned whole", sold("100", 1, 1, "0"), 1, false, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(returnLineAmount(c.line, c.q, c.round), m(c.amount)) << c.name;
}

TEST(SaleReturn, TheNegativeLineCarriesTheSoldLineAndTheStockAsItIsNow)
{
    SoldLine s = sold("19.8", 3, 0.9, "53.46");
    s.billNo = u"2026121001000"_s;
    s.barcode = u"无"_s;
    s.goodsCode = u"A1001"_s;
    s.goodsName = u"男士衬衫"_s;
    s.colour = u"红"_s;
    s.size = u"M"_s;
    s.stockItemId = 7;
    s.department = u"门店"_s;
    s.sizeSlot = 2;
    s.salesman = u"王五"_s;
    s.goodsType = u"上衣"_s;
    s.costPrice = m("9.9");
    const SaleLine l = returnSaleLine(s, 1, {12, u"颜色尺码都需要"_s}, u"店员甲"_s, false);
    EXPECT_EQ(l.toFields(),
              (QStringList{u"无"_s, u"A1001"_s, u"男士衬衫"_s, u"红"_s, u"M"_s, QString(), u"19.8"_s,
                           u"-1"_s, u"0.9"_s, u"-17.82"_s, u"12"_s, u"店员甲"_s, u"7"_s, u"门店"_s,
                           u"0"_s, u"2"_s, u"颜色尺码都需要"_s, u"王五"_s, u"上衣"_s, QString(),
                           QString(), QString(), u"9.9"_s}));
}

TEST(SaleReturn, ASharePrefillsItsTenderNegatedOrAsZero)
{
    const struct {
        const char* share;
        const char* box;
    } cases[] = {
        {"100", "-100"}, {"12.5", "-12.5"}, {"0", "-0"},
        {"", "0"},       // the header held none
        {"-50", "0"},    // the earlier bill was itself a return: not its opposite
    };
    for (const auto& c : cases)
        EXPECT_EQ(negatedShare(QString::fromUtf8(c.share)), QString::fromUtf8(c.box)) << c.share;
}

TEST(SaleReturn, TheSearchBindsEveryBoxInItsOrder)
{
    SoldLineQuery q;
    EXPECT_TRUE(soldLineCondition(q).isEmpty());
    q.billNo = u"1' or '1'='1"_s;
    q.goodsName = u"%"_s;
    q.cardNo = u"M001"_s;
    q.department = u"门店"_s;
    q.saleDate = QDate(2026, 12, 10);
    const SqlCondition c = soldLineCondition(q);
    EXPECT_EQ(c.text(), u"[单据号]=? and [服装名称]=? and [所属部门]=? and [会员卡号]=? and [销售日期]=?"_s);
    EXPECT_EQ(c.values(), (QVariantList{u"1' or '1'='1"_s, u"%"_s, u"门店"_s, u"M001"_s, QDate(2026, 12, 10)}));
}

} // namespace
} // namespace qm
