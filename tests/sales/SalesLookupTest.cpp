// The shared look-ups of the till: the member by card and the shop's settings row.

#include "core/data/Database.h"
#include "core/data/ShopSettings.h"
#include "sales/MemberLookup.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

class SalesLookupTest : public ::testing::TestWithParam<Engine> {
protected:
    test::TestDatabase database{GetParam()};
    Database& db = database.db();
};

TEST_P(SalesLookupTest, MemberByCardWithAndWithoutItsType)
{
    db.exec(u"insert into [会员类型] ([类型名称],[会员折扣]) values (?,?)"_s, {u"金卡"_s, 0.8});
    db.exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分],[累计消费],[消费次数]) "
            "values (?,?,?,?,?,?,?),(?,?,?,?,?,?,?)"_s,
            {u"M001"_s, u"张三"_s, u"金卡"_s, 100.25, 50.0, 320.5, 3,
             u"M404"_s, u"李四"_s, u"银卡"_s, 10.0, QVariant(QMetaType::fromType<double>()), 0.0, 0});

    const std::optional<MemberFigures> pos = findPosMember(db, u"M001"_s);
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->name, u"张三"_s);
    EXPECT_EQ(pos->storedValueText(), u"100.25"_s);
    EXPECT_EQ(pos->pointsText(), u"50"_s);
    EXPECT_EQ(pos->discountText(), u"0.8"_s);
    EXPECT_EQ(pos->visits, 3.0);
    EXPECT_EQ(pos->spent, *Money::parse(u"320.5"_s));

    // a card whose type is gone: the till does not know it, the plain look-up does
    EXPECT_FALSE(findPosMember(db, u"M404"_s));
    const std::optional<MemberFigures> plain = findMember(db, u"M404"_s);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->type, u"银卡"_s);
    EXPECT_EQ(plain->pointsText(), QString());
    EXPECT_FALSE(plain->discount);
    EXPECT_FALSE(findMember(db, u"m001 "_s));
}

// New cards are stored trimmed, but cards stored before keep the blanks around their number:
// a number is found as it stands first, then trimmed, and never by a near miss.
TEST_P(SalesLookupTest, ACardNumberIsFoundAsItStandsThenTrimmed)
{
    db.exec(u"insert into [会员资料] ([卡号],[姓名]) values (?,?),(?,?),(?,?),(?,?)"_s,
            {u"M001"_s, u"张三"_s, u"V002 "_s, u"李四"_s, u"K1"_s, u"王五"_s, u"K1 "_s, u"赵六"_s});
    const struct {
        QString typed;
        std::optional<QString> stored;
    } cases[] = {
        {u"M001"_s, u"M001"_s},
        {u" M001 "_s, u"M001"_s},
        {u"V002 "_s, u"V002 "_s},
        {u"V002"_s, std::nullopt},      // no card is stored so
        {u"  V002  "_s, std::nullopt},
        {u"K1 "_s, u"K1 "_s},           // as it stands first
        {u" K1 "_s, u"K1"_s},
        {u"K1"_s, u"K1"_s},
        {u"m001"_s, std::nullopt},
        {u"   "_s, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(storedCardNumber(db, c.typed), c.stored) << '"' << c.typed.toStdString() << '"';
        const std::optional<MemberFigures> m = findMember(db, c.typed);
        EXPECT_EQ(m.has_value(), c.stored.has_value()) << '"' << c.typed.toStdString() << '"';
    }
    EXPECT_EQ(findMember(db, u"V002 "_s)->name, u"李四"_s);
    EXPECT_EQ(findMember(db, u" K1 "_s)->name, u"王五"_s);
}

TEST_P(SalesLookupTest, ShopSettingsRow)
{
    db.exec(u"delete from [系统信息]"_s);
    EXPECT_FALSE(readShopSettings(db).found);
    db.exec(u"insert into [系统信息] ([店铺名称],[打印票据次数],[默认折扣],[消费金额],[打印票据],[四舍五入]) "
            "values (?,?,?,?,?,?)"_s,
            {u"一店"_s, 2, 0.95, 20, u"是"_s, u"否"_s});
    const ShopSettings s = readShopSettings(db);
    EXPECT_TRUE(s.found);
    EXPECT_EQ(s.shopName, u"一店"_s);
    EXPECT_EQ(s.receiptCopies, 2);
    EXPECT_EQ(s.defaultDiscount, 0.95);
    EXPECT_EQ(s.pointsRate, 20);
    EXPECT_TRUE(s.stackedDiscount);
    EXPECT_FALSE(s.roundAmounts);
}

INSTANTIATE_TEST_SUITE_P(Engines, SalesLookupTest, ::testing::ValuesIn(test::testEngines()),
                         [](const auto& info) { return test::engineName(info.param); });

} // namespace
} // namespace qm
