// The shared look-ups of the till: the member by card and the shop's settings row.

#include "core/data/Database.h"
#include "core/data/ShopSettings.h"
#include "sales/MemberLookup.h"
#include "sales/Wholesale.h"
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
    EXPECT_EQ(pos->cardNo, u"M001"_s);
    EXPECT_EQ(pos->key, db.scalar(u"select [qm_key] from [会员资料] where [卡号]='M001'"_s).toLongLong());

    // a card whose type is gone: the till does not know it, the plain look-up does
    EXPECT_FALSE(findPosMember(db, u"M404"_s));
    const std::optional<MemberFigures> plain = findMember(db, u"M404"_s);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->type, u"银卡"_s);
    EXPECT_EQ(plain->pointsText(), QString());
    EXPECT_FALSE(plain->discount);
    EXPECT_FALSE(findMember(db, u"m001 "_s));
}

// A card found whose type is gone is refused at the till even where a card that looks
// like it has a type: the till never shows one member while the bill books another.
TEST_P(SalesLookupTest, ACardWhoseTypeIsGoneIsNotTakenForItsLookAlike)
{
    db.exec(u"insert into [会员类型] ([类型名称],[会员折扣]) values (?,?)"_s, {u"金卡"_s, 0.8});
    db.exec(u"insert into [会员资料] ([卡号],[姓名],[类型]) values (?,?,?),(?,?,?)"_s,
            {u"M003"_s, u"张三"_s, u"金卡"_s, u"M003 "_s, u"李四"_s, u"银卡"_s});
    NameMatch match = NameMatch::Found;
    EXPECT_FALSE(findPosMember(db, u"M003 "_s, &match));
    EXPECT_EQ(match, NameMatch::NotFound);
    const std::optional<MemberFigures> m = findPosMember(db, u"M003"_s, &match);
    ASSERT_TRUE(m);
    EXPECT_EQ(match, NameMatch::Found);
    EXPECT_EQ(m->name, u"张三"_s);
    EXPECT_EQ(m->cardNo, u"M003"_s);
    // both are cards, found as they are stored
    EXPECT_EQ(findMember(db, u"M003 "_s)->name, u"李四"_s);
    EXPECT_EQ(findMember(db, u"M003 "_s)->cardNo, u"M003 "_s);
}

// New cards are stored trimmed, but cards stored before keep the blanks around their
// number, and the wholesaler list keeps names as they were typed into it. Both are found
// by one rule: the text as it stands first, then the one stored name that differs from it
// only by blanks at its ends, compared as names are trimmed when written (a full-width
// blank too); several such names are ambiguous, and a near miss is never taken.
TEST_P(SalesLookupTest, ACardOrAWholesalerIsFoundAsTypedThenByItsOneLookAlike)
{
    const QStringList stored{u"M001"_s, u"V002 "_s, u"K1"_s, u"K1 "_s, u" Q7"_s, u"Q7\u3000"_s, u"a%b"_s,
                             u"A\\B "_s};
    for (const QString& name : stored) {
        db.exec(u"insert into [会员资料] ([卡号],[姓名]) values (?,?)"_s, {name, u"会员"_s});
        db.exec(u"insert into [批发商] ([编号],[批发商名称]) values (?,?)"_s, {name, name});
    }
    const struct {
        QString typed;
        NameMatch match;
        QString name;
    } cases[] = {
        {u"M001"_s, NameMatch::Found, u"M001"_s},
        {u" M001 "_s, NameMatch::Found, u"M001"_s},
        {u"V002 "_s, NameMatch::Found, u"V002 "_s},
        {u"V002"_s, NameMatch::Found, u"V002 "_s},      // typed without the blank it is stored with
        {u"  V002\t"_s, NameMatch::Found, u"V002 "_s},
        {u"K1 "_s, NameMatch::Found, u"K1 "_s},         // as it stands first
        {u"K1"_s, NameMatch::Found, u"K1"_s},
        {u" K1 "_s, NameMatch::Ambiguous, {}},          // both are K1 but for their blanks
        {u" Q7"_s, NameMatch::Found, u" Q7"_s},
        {u"Q7"_s, NameMatch::Ambiguous, {}},
        {u"\u3000Q7 "_s, NameMatch::Ambiguous, {}},
        {u"m001"_s, NameMatch::NotFound, {}},           // a near miss
        {u"M00"_s, NameMatch::NotFound, {}},
        {u"a_b"_s, NameMatch::NotFound, {}},            // a pattern character is only a character
        {u"a%b "_s, NameMatch::Found, u"a%b"_s},
        {u"A\\B"_s, NameMatch::Found, u"A\\B "_s},      // the pattern's escape character too
        {u"   "_s, NameMatch::NotFound, {}},
        {QString(), NameMatch::NotFound, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE('"' + c.typed.toStdString() + '"');
        for (const StoredName& found : {storedCardNumber(db, c.typed), listedWholesaler(db, c.typed)}) {
            EXPECT_EQ(found.match, c.match);
            EXPECT_EQ(found.name, c.name);
        }
        NameMatch match = NameMatch::Found;
        const std::optional<MemberFigures> m = findMember(db, c.typed, &match);
        EXPECT_EQ(match, c.match);
        EXPECT_EQ(m ? m->cardNo : QString(), c.name);
    }
    // Only the names that are the text with blanks around it leave the database, however
    // many merely contain it.
    for (const auto lookAlikes : {&cardLookAlikes, &wholesalerLookAlikes}) {
        QStringList q7 = lookAlikes(db, u"Q7"_s);
        q7.sort();
        EXPECT_EQ(q7, (QStringList{u" Q7"_s, u"Q7\u3000"_s}));
        EXPECT_EQ(lookAlikes(db, u"M00"_s), QStringList());
        EXPECT_EQ(lookAlikes(db, u"K"_s), QStringList());
    }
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
                         qm::test::engineParamName);

} // namespace
} // namespace qm
