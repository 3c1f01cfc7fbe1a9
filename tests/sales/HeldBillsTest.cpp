// Holding and recalling a bill without a window, on each engine: what the two held-bill
// tables hold, that a hold is whole or nothing, and what a recall puts back.

#include "core/base/Clock.h"
#include "sales/BillInProgress.h"
#include "sales/HeldBills.h"
#include "sales/MemberLookup.h"
#include "tests/sales/SalesSample.h"
#include "tests/support/TestDatabase.h"

#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qm::test;

namespace qm {
namespace {

class HeldBillsTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override { Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(11, 5, 30))); }
    void TearDown() override { Clock::clearTestNow(); }

    Database& db() { return tdb.db(); }

    // Card M001 (looked up) buys a red shirt and two belts, with a blue shirt for nothing.
    void memberBill(BillInProgress& bill)
    {
        bill.startNew(u"2026121401000"_s);
        bill.setMode(BillMode::Member);
        bill.cardNo = s.card;
        MemberFigures m;
        m.name = u"张三"_s;
        m.type = u"金卡"_s;
        m.storedValue = qm::test::m("100");
        m.points = 50;
        m.discount = 0.8;
        bill.setMember(m);
        SaleLine shirt = s.shirt(u"红"_s, 2, 1, u"80"_s);
        shirt.discount = 0.8;
        shirt.salesman = u"王五"_s;
        shirt.orderId = s.orderId;
        SaleLine belts = s.belt(2, u"80"_s);
        belts.discount = 0.8;
        belts.barcode.clear();
        bill.appendLine(LineList::Sale, shirt);
        bill.appendLine(LineList::Sale, belts);
        bill.appendLine(LineList::Gift, s.shirt(u"蓝"_s, 1, 1, u"0"_s));
    }

    TestDatabase tdb{GetParam()};
    SalesSample s{tdb.db()};
};

TEST_P(HeldBillsTest, AMemberBillIsHeldWithItsSaleLinesAndRecalledAsHeld)
{
    BillInProgress bill;
    memberBill(bill);
    const qint64 id = holdBill(db(), bill);

    EXPECT_EQ(countOf(db(), u"挂单汇总"_s), 1);
    EXPECT_EQ(countOf(db(), u"挂单明细"_s), 2);   // the gift is not held
    EXPECT_EQ(numberOf(db(), u"select count(*) from [挂单明细] where [gdId]=?"_s, {id}), 2);
    EXPECT_EQ(value(db(), u"select [营业员] from [挂单明细] where [产品编码]='A1001'"_s).toString(),
              u"王五"_s);   // the salesman, not the cashier
    EXPECT_EQ(value(db(), u"select [ydId] from [挂单明细] where [产品编码]='A1001'"_s).toLongLong(), s.orderId);

    // The member spends meanwhile: the recalled bill still shows the figures held.
    db().exec(u"update [会员资料] set [押金]=30,[积分]=7 where [卡号]=?"_s, {s.card});
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        const std::optional<HeldBill> held = readHeldBill(db(), id);
        ASSERT_TRUE(held);
        EXPECT_TRUE(held->memberBill());
        EXPECT_EQ(held->amount, m("160"));
        EXPECT_EQ(held->quantity, 3);

        BillInProgress recalled;
        recalled.startNew(u"2026121401001"_s);
        recallHeldBill(recalled, *held, u"店员乙"_s);
        EXPECT_TRUE(recalled.memberMode());
        EXPECT_EQ(recalled.cardNo, s.card);
        ASSERT_TRUE(recalled.member());
        EXPECT_EQ(recalled.member()->name, u"张三"_s);
        EXPECT_EQ(recalled.member()->type, u"金卡"_s);
        EXPECT_EQ(recalled.member()->storedValue, m("100"));
        EXPECT_EQ(recalled.member()->points, 50);
        EXPECT_EQ(recalled.member()->discount, 0.8);   // the first line's
        EXPECT_EQ(recalled.totals().receivable, m("160"));
        EXPECT_EQ(recalled.totals().quantity, 3);
        EXPECT_TRUE(recalled.giftLines().isEmpty());

        // the same lines in the same order, the cashier now the one who recalled them
        ASSERT_EQ(recalled.saleLines().size(), 2);
        for (int i = 0; i < 2; ++i) {
            SaleLine expected = bill.saleLines().at(i);
            expected.cashier = u"店员乙"_s;
            EXPECT_EQ(recalled.saleLines().at(i), expected) << i;
        }
    }
    EXPECT_EQ(countOf(db(), u"挂单汇总"_s), 1);   // recalling leaves it held
}

TEST_P(HeldBillsTest, ARetailBillLeavesTheMemberColumnsUnset)
{
    BillInProgress bill;
    bill.startNew(u"2026121401000"_s);
    bill.appendLine(LineList::Sale, s.belt(1, u"50"_s));
    const qint64 id = holdBill(db(), bill);
    EXPECT_EQ(value(db(), u"select [卡号] from [挂单汇总] where [编号]=?"_s, {id}).toString(), u"无"_s);
    EXPECT_EQ(numberOf(db(), u"select count(*) from [挂单汇总] where [姓名]='' and [类型]='' "
                             "and [押金] is null and [积分] is null"_s),
              1);
    const QVariant time = value(db(), u"select [时间] from [挂单汇总]"_s);
    EXPECT_EQ(time.typeId() == QMetaType::QDateTime ? time.toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s)
                                                    : time.toString(),
              u"2026-12-14 11:05:30"_s);

    BillInProgress recalled;
    recallHeldBill(recalled, *readHeldBill(db(), id), u"店员乙"_s);
    EXPECT_FALSE(recalled.memberMode());
    EXPECT_FALSE(recalled.member());
    EXPECT_EQ(recalled.totals().receivable, m("50"));
}

// The member a recalled bill shows is the member it books. A held card is the card as its
// member row stored it (blank and all): the save looks it up again exactly, with its type,
// and refuses the bill when that member or its type is gone since the hold, paid from the
// card or in cash alike, rather than book a look-alike or sell to nobody. A row that holds
// the card under another name or type is another member's; one whose phone or balance
// changed is still the member held.
TEST_P(HeldBillsTest, AHeldMemberGoneSinceTheHoldIsRefusedAtTheSave)
{
    const auto addMember = [this](const QString& card, const QString& name, const QString& type) {
        db().exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分],[累计消费],[消费次数]) "
                  "values (?,?,?,100,0,0,0)"_s,
                  {card, name, type});
    };
    const auto renumber = [this](const QString& from, const QString& to) {
        db().exec(u"update [会员资料] set [卡号]=? where [卡号]=?"_s, {to, from});
    };
    const auto deleteRow = [this](const QString& table, const QString& column, const QString& name) {
        db().exec(u"delete from ["_s + table + u"] where ["_s + column + u"]=?"_s, {name});
    };
    // every member row's figures, in key order
    const auto members = [this] {
        QStringList rows;
        QSqlQuery q = db().select(u"select [卡号],[押金],[积分],[累计消费],[消费次数] from [会员资料] order by [qm_key]"_s);
        while (q.next()) {
            rows << q.value(0).toString() + u'|' + Money::fromVariant(q.value(1)).toString() + u'|'
                        + q.value(2).toString() + u'|' + Money::fromVariant(q.value(3)).toString() + u'|'
                        + q.value(4).toString();
        }
        return rows;
    };
    // Each case holds a bill of its own member and type: card "Hn ", type "卡n".
    const struct {
        const char* name;
        QString card;
        std::function<void(const QString& card, const QString& type)> meanwhile;   // after the hold
        QString refusal;   // empty: booked to the held card
    } cases[] = {
        {"still there", u"H1 "_s, [](const QString&, const QString&) {}, {}},
        {"deleted", u"H2 "_s, [&](const QString& card, const QString&) { deleteRow(u"会员资料"_s, u"卡号"_s, card); },
         memberCardGoneMessage(u"H2 "_s)},
        {"deleted, a look-alike added", u"H3 "_s,
         [&](const QString& card, const QString& type) {
             deleteRow(u"会员资料"_s, u"卡号"_s, card);
             addMember(u"H3"_s, u"孙七"_s, type);
         },
         memberCardGoneMessage(u"H3 "_s)},
        {"renumbered, a look-alike added", u"H4 "_s,
         [&](const QString& card, const QString& type) {
             renumber(card, u"H9"_s);
             addMember(u"H4"_s, u"孙七"_s, type);
         },
         memberCardGoneMessage(u"H4 "_s)},
        {"its type deleted", u"H5 "_s,
         [&](const QString&, const QString& type) { deleteRow(u"会员类型"_s, u"类型名称"_s, type); },
         cardNotFoundMessage()},
        {"renumbered crosswise with another member", u"H6 "_s,
         [&](const QString& card, const QString& type) {
             addMember(u"Y6"_s, u"钱八"_s, type);
             renumber(card, u"X9"_s);
             renumber(u"Y6"_s, card);
         },
         memberCardGoneMessage(u"H6 "_s)},
        {"moved to another type", u"H7 "_s,
         [&](const QString& card, const QString&) {
             db().exec(u"update [会员资料] set [类型]='卡H1' where [卡号]=?"_s, {card});
         },
         memberCardGoneMessage(u"H7 "_s)},
        {"its phone and balance changed", u"H8 "_s,
         [&](const QString& card, const QString&) {
             db().exec(u"update [会员资料] set [联系电话]='13900000000',[押金]=500 where [卡号]=?"_s, {card});
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString type = u"卡"_s + c.card.trimmed();
        db().exec(u"insert into [会员类型] ([类型名称],[会员折扣]) values (?,0.8)"_s, {type});
        addMember(c.card, u"赵六"_s, type);
        BillInProgress bill;
        bill.startNew(u"2026121401000"_s);
        bill.setMode(BillMode::Member);
        bill.cardNo = c.card;
        bill.setMember(*findPosMember(db(), c.card));
        bill.appendLine(LineList::Sale, s.belt(1, u"40"_s));
        const qint64 id = holdBill(db(), bill);
        c.meanwhile(c.card, type);

        for (const bool fromCard : {true, false}) {
            SCOPED_TRACE(fromCard ? "paid from the card" : "paid in cash");
            BillInProgress recalled;
            recalled.startNew(u"2026121401001"_s);
            recalled.operatorName = u"店员乙"_s;
            recalled.pointsRate = 10;
            recallHeldBill(recalled, *readHeldBill(db(), id), u"店员乙"_s);
            ASSERT_TRUE(recalled.member());
            EXPECT_EQ(recalled.member()->name, u"赵六"_s);   // as held
            recalled.setTender(TenderBox::CardDeduction, fromCard ? u"10"_s : u"0"_s);
            const qint64 headers = countOf(db(), u"销售汇总"_s);
            const qint64 lines = countOf(db(), u"销售管理"_s);
            const qint64 logs = countOf(db(), u"会员消费"_s);
            const QStringList before = members();

            const BillSaveResult r = recalled.save(db());
            if (c.refusal.isEmpty()) {
                ASSERT_TRUE(r.saved) << r.message.toStdString();
                EXPECT_EQ(value(db(), u"select [顾客姓名] from [销售汇总] where [单号]=?"_s, {r.billNo}).toString(),
                          c.card);
                continue;
            }
            EXPECT_FALSE(r.saved);
            EXPECT_EQ(r.message, c.refusal);
            EXPECT_EQ(countOf(db(), u"销售汇总"_s), headers);
            EXPECT_EQ(countOf(db(), u"销售管理"_s), lines);
            EXPECT_EQ(countOf(db(), u"会员消费"_s), logs);
            EXPECT_EQ(members(), before);
        }
    }
    // the members still there paid 10 from the card and came twice
    EXPECT_EQ(moneyOf(db(), u"select [押金] from [会员资料] where [卡号]='H1 '"_s), m("90"));
    EXPECT_EQ(numberOf(db(), u"select [消费次数] from [会员资料] where [卡号]='H1 '"_s), 2);
    EXPECT_EQ(moneyOf(db(), u"select [押金] from [会员资料] where [卡号]='H8 '"_s), m("490"));
    EXPECT_EQ(countOf(db(), u"销售汇总"_s), 4);
}

// A line that cannot be written after the header was: nothing is held, and the next hold
// of the same bill goes in whole.
TEST_P(HeldBillsTest, AFailureAfterTheHeaderHoldsNothing)
{
    if (GetParam() == Engine::Sqlite) {
        db().execNative(u"CREATE TRIGGER qm_no_line BEFORE INSERT ON \"挂单明细\" "
                        "BEGIN SELECT RAISE(ABORT, 'injected fault'); END"_s);
    } else {
        db().execNative(u"CREATE FUNCTION qm_no_line() RETURNS trigger AS $$ BEGIN "
                        "RAISE EXCEPTION 'injected fault'; END $$ LANGUAGE plpgsql"_s);
        db().execNative(u"CREATE TRIGGER qm_no_line BEFORE INSERT ON \"挂单明细\" "
                        "FOR EACH ROW EXECUTE FUNCTION qm_no_line()"_s);
    }
    BillInProgress bill;
    memberBill(bill);
    EXPECT_THROW(holdBill(db(), bill), DbError);
    EXPECT_EQ(countOf(db(), u"挂单汇总"_s), 0);
    EXPECT_EQ(countOf(db(), u"挂单明细"_s), 0);

    db().execNative(u"DROP TRIGGER qm_no_line"_s + (GetParam() == Engine::Sqlite ? QString() : u" ON \"挂单明细\""_s));
    const qint64 id = holdBill(db(), bill);
    EXPECT_EQ(readHeldBill(db(), id)->lines.size(), 2);
}

// Deleting every header leaves the lines, and they are never reached again: a later hold
// gets a 编号 no header had.
TEST_P(HeldBillsTest, LinesOfDeletedHeadersAreNeverReachedAgain)
{
    BillInProgress bill;
    memberBill(bill);
    const qint64 first = holdBill(db(), bill);
    const qint64 second = holdBill(db(), bill);
    deleteAllHeldBills(db());
    EXPECT_EQ(countOf(db(), u"挂单汇总"_s), 0);
    EXPECT_EQ(countOf(db(), u"挂单明细"_s), 4);
    EXPECT_FALSE(readHeldBill(db(), second));

    BillInProgress retail;
    retail.startNew(u"2026121401002"_s);
    retail.appendLine(LineList::Sale, s.belt(1, u"50"_s));
    const qint64 third = holdBill(db(), retail);
    EXPECT_GT(third, second);
    EXPECT_GT(second, first);
    EXPECT_EQ(readHeldBill(db(), third)->lines.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, HeldBillsTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm
