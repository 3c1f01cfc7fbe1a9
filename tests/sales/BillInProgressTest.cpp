// The bill in progress without a window: lines, modes, totals and tenders, with its
// lines model checked by Qt's model tester throughout.

#include "sales/BillInProgress.h"
#include "sales/BillLinesModel.h"
#include "tests/support/ModelChecker.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using namespace Qt::StringLiterals;

Money m(const char* text)
{
    return *Money::parse(QString::fromUtf8(text));
}

// A bare goods record whose code fills both barcode and goods code, with only the price set, so
// every result below comes from price, quantity, discount and mode.
SaleLine goods(const char* code, const char* price)
{
    SaleLine l;
    l.barcode = QString::fromUtf8(code);
    l.goodsCode = QString::fromUtf8(code);
    l.price = m(price);
    return l;
}

// Quantity and discount stay text, as typed at the till, because the bill parses them itself and
// quotes the raw text in its faults; the discount defaults to 1, no change.
LineEntry entry(const char* quantity, const char* discount = "1", bool gift = false)
{
    return {QString::fromUtf8(quantity), QString::fromUtf8(discount), {}, gift};
}

// A looked-up gold card with 100 stored value and 50 points. Passing nullopt gives a member whose
// type has no discount, which the case table expects to be refused.
MemberFigures goldCard(std::optional<double> discount = 0.8)
{
    MemberFigures f;
    f.name = u"张三"_s;
    f.type = u"金卡"_s;
    f.storedValue = m("100");
    f.points = 50;
    f.discount = discount;
    return f;
}

// The members must stay in this order: they are constructed top to bottom, and each is handed a
// pointer to the one above it.
class BillInProgressTest : public ::testing::Test {
protected:
    BillInProgress bill;
    BillLinesModel model{&bill};
    test::ModelChecker checker{&model};

    // Reads one field's display text for every row under the list's root, as a grid shows it; the
    // Quantity column, for instance, keeps typed text such as 3.0.
    QStringList column(LineList list, int field) const
    {
        QStringList out;
        const QModelIndex root = model.listRoot(list);
        for (int r = 0; r < model.rowCount(root); ++r)
            out << model.index(r, field, root).data().toString();
        return out;
    }
};

TEST_F(BillInProgressTest, AddingPricesTheLineAsTheModeAndEntrySay)
{
    // One row per pricing case: the mode and member setup and the typed entry, then either the
    // receivable and the quantity and discount shown, or the fault expected.
    struct Case {
        const char* name;
        BillMode mode;
        std::optional<double> memberDiscount;
        bool stacked;
        bool round;
        LineEntry entry;
        const char* amount;     // "" when refused
        const char* quantity;   // as shown
        const char* discount;   // as shown
        std::optional<EntryFault::Kind> fault;
    };
    // Worked from price 99: retail 2 × 0.9 gives 178.2. The member's 0.8 replaces the typed 0.9
    // (79.2) unless stacked, when both apply (99 × 0.8 × 0.9 = 71.28). Rounding turns 133.65 into
    // 134, and 999999 × 99 = 98999901 is the largest quantity.
    const Case cases[] = {
        {"retail", BillMode::Retail, {}, false, false, entry("2", "0.9"), "178.2", "2", "0.9", {}},
        {"typed text kept", BillMode::Retail, {}, false, false, entry("1.50", "0.90"), "133.65", "1.50", "0.90", {}},
        {"rounded", BillMode::Retail, {}, false, true, entry("1.5", "0.9"), "134", "1.5", "0.9", {}},
        {"member", BillMode::Member, 0.8, false, false, entry("1", "0.9"), "79.2", "1", "0.8", {}},
        {"member stacked", BillMode::Member, 0.8, true, false, entry("1", "0.9"), "71.28", "1", "0.8", {}},
        {"member not looked up", BillMode::Member, {}, false, false, entry("1", "0.5"), "99", "1", "1", {}},
        {"return", BillMode::Retail, {}, false, false, entry("-1"), "-99", "-1", "1", {}},
        {"quantity no number", BillMode::Retail, {}, false, false, entry("x"), "", "", "", EntryFault::Quantity},
        {"discount no number", BillMode::Retail, {}, false, false, entry("1", "九折"), "", "", "", EntryFault::Discount},
        {"type without discount", BillMode::Member, std::nullopt, false, false, entry("1"), "", "", "",
         EntryFault::Discount},
        {"largest quantity", BillMode::Retail, {}, false, false, entry("999999"), "98999901", "999999", "1", {}},
        {"quantity beyond a line", BillMode::Retail, {}, false, false, entry("-1000000"), "", "", "",
         EntryFault::Quantity},
        {"quantity exponent", BillMode::Retail, {}, false, false, entry("1e15"), "", "", "", EntryFault::Quantity},
        {"discount exponent", BillMode::Retail, {}, false, false, entry("1", "9e-1"), "", "", "", EntryFault::Discount},
        {"discount beyond a factor", BillMode::Retail, {}, false, false, entry("1", "11"), "", "", "",
         EntryFault::Discount},
        // a factor: 0 is all off, above 1 a markup; below 0 would price every line negative
        {"discount 0", BillMode::Retail, {}, false, false, entry("1", "0"), "0", "1", "0", {}},
        {"discount above 1", BillMode::Retail, {}, false, false, entry("1", "1.2"), "118.8", "1", "1.2", {}},
        {"discount below 0", BillMode::Retail, {}, false, false, entry("1", "-0.5"), "", "", "",
         EntryFault::DiscountBelowZero},
        {"discount minus 0", BillMode::Retail, {}, false, false, entry("1", " -0 "), "", "", "",
         EntryFault::DiscountBelowZero},
        {"discount far below 0", BillMode::Retail, {}, false, false, entry("1", "-20"), "", "", "",
         EntryFault::DiscountBelowZero},
        {"return below 0", BillMode::Retail, {}, false, false, entry("-1", "-0.5"), "", "", "",
         EntryFault::DiscountBelowZero},
        {"member stacked below 0", BillMode::Member, 0.8, true, false, entry("1", "-0.5"), "", "", "",
         EntryFault::DiscountBelowZero},
        // a member type's factor stored before the types refused one below 0 (a restored backup)
        {"member type below 0", BillMode::Member, -0.5, false, false, entry("1"), "", "", "",
         EntryFault::MemberDiscountBelowZero},
        {"member type below 0, stacked", BillMode::Member, -0.5, true, false, entry("1", "0.9"), "", "", "",
         EntryFault::MemberDiscountBelowZero},
        {"member type below 0, a return", BillMode::Member, -0.5, false, false, entry("-1"), "", "", "",
         EntryFault::MemberDiscountBelowZero},
        {"member type 0", BillMode::Member, 0.0, false, false, entry("1"), "0", "1", "0", {}},
    };
    for (const Case& c : cases) {
        // Each case starts a fresh bill, so no line or setting from the case before changes the
        // receivable.
        bill.startNew(u"B1"_s);
        bill.stackedDiscount = c.stacked;
        bill.roundAmounts = c.round;
        bill.setMode(c.mode);
        // A member is set only when there is a discount to test or a fault expected. The member
        // case without one therefore prices with no card read: the typed 0.5 is dropped, and 1 is
        // shown.
        if (c.mode == BillMode::Member && (c.memberDiscount || c.fault))
            bill.setMember(goldCard(c.memberDiscount));
        const std::optional<EntryFault> fault = bill.addLine(goods("B2002", "99"), c.entry);
        // A refused entry must leave the bill untouched: no line, and a zero receivable.
        if (c.fault) {
            ASSERT_TRUE(fault) << c.name;
            EXPECT_EQ(fault->kind, *c.fault) << c.name;
            EXPECT_TRUE(bill.saleLines().isEmpty()) << c.name;
            EXPECT_EQ(bill.totals().receivable, Money()) << c.name;
            continue;
        }
        ASSERT_FALSE(fault) << c.name;
        ASSERT_EQ(bill.saleLines().size(), 1) << c.name;
        EXPECT_EQ(bill.totals().receivable, m(c.amount)) << c.name;
        EXPECT_EQ(column(LineList::Sale, SaleLine::Quantity), QStringList{QString::fromUtf8(c.quantity)}) << c.name;
        EXPECT_EQ(column(LineList::Sale, SaleLine::Discount), QStringList{QString::fromUtf8(c.discount)}) << c.name;
    }
    // The number faults quote what was typed; the below-zero faults carry the text but show a
    // fixed message.
    EXPECT_EQ(entryFaultMessage({EntryFault::Quantity, u"x"_s}), u"销售数量【x】不是有效的数字！"_s);
    EXPECT_EQ(entryFaultMessage({EntryFault::Discount, u"九折"_s}), u"折扣【九折】不是有效的数字！"_s);
    EXPECT_EQ(entryFaultMessage({EntryFault::DiscountBelowZero, u"-0.5"_s}), u"销售折扣不能小于0！"_s);
    EXPECT_EQ(entryFaultMessage({EntryFault::MemberDiscountBelowZero, u"-0.5"_s}), u"会员折扣不能小于0！"_s);
    // A quantity out of range is named with its limit of 999999 rather than reported as not a
    // number.
    EXPECT_EQ(entryFaultMessage({EntryFault::Quantity, u"1000000"_s}),
              u"销售数量【1000000】超出允许的范围，大小不能超过 999999！"_s);
    // A long typed text is cut to its first 30 characters plus an ellipsis, so a 10000-character
    // paste cannot flood the message.
    EXPECT_EQ(entryFaultMessage({EntryFault::Quantity, QString(10000, u'9') + u'x'}),
              u"销售数量【"_s + QString(30, u'9') + u"…】不是有效的数字！"_s);
}

// Goods whose stored price is below 0 never go out with money paid for them, whatever
// prices the line; 0 sells at 0, and a return keeps what it carries.
TEST_F(BillInProgressTest, GoodsPricedBelowZeroAreNotSoldBelowZero)
{
    // Cases for goods with a stored price below 0; amount is nullptr where the line must be
    // refused with SoldBelowZero.
    struct Case {
        const char* name;
        BillMode mode;
        bool stacked;
        bool round;
        const char* price;
        LineEntry entry;
        const char* amount;   // nullptr when refused
    };
    // With rounding, -0.6 still comes out below 0 and is refused, while -0.4 rounds to 0 and goes
    // through. A return of one at -50 yields +50 and is accepted.
    const Case cases[] = {
        {"retail", BillMode::Retail, false, false, "-50", entry("1"), nullptr},
        {"a cent below", BillMode::Retail, false, false, "-0.01", entry("1"), nullptr},
        {"a discount", BillMode::Retail, false, false, "-50", entry("2", "0.9"), nullptr},
        {"member", BillMode::Member, false, false, "-50", entry("1"), nullptr},
        {"member stacked", BillMode::Member, true, false, "-50", entry("1", "0.9"), nullptr},
        {"wholesale", BillMode::Wholesale, false, false, "-50", entry("1", "0.8"), nullptr},
        {"rounded, still below", BillMode::Retail, false, true, "-0.6", entry("1"), nullptr},
        {"rounded off to nothing", BillMode::Retail, false, true, "-0.4", entry("1"), "0"},
        {"all off", BillMode::Retail, false, false, "-50", entry("1", "0"), "0"},
        {"quantity 0", BillMode::Retail, false, false, "-50", entry("0"), "0"},
        {"price 0", BillMode::Retail, false, false, "0", entry("1"), "0"},
        {"a return", BillMode::Retail, false, false, "-50", entry("-1"), "50"},
    };
    for (const Case& c : cases) {
        bill.startNew(u"B1"_s);
        bill.stackedDiscount = c.stacked;
        bill.roundAmounts = c.round;
        bill.setMode(c.mode);
        // Member cases use the 0.8 gold card, which still leaves a -50 price below 0.
        if (c.mode == BillMode::Member)
            bill.setMember(goldCard(0.8));
        const std::optional<EntryFault> fault = bill.addLine(goods("B2002", c.price), c.entry);
        if (!c.amount) {
            ASSERT_TRUE(fault) << c.name;
            EXPECT_EQ(fault->kind, EntryFault::SoldBelowZero) << c.name;
            EXPECT_EQ(entryFaultMessage(*fault), u"销售价格不能小于0！"_s) << c.name;
            EXPECT_TRUE(bill.saleLines().isEmpty()) << c.name;
            EXPECT_EQ(bill.totals().receivable, Money()) << c.name;
            continue;
        }
        ASSERT_FALSE(fault) << c.name;
        EXPECT_EQ(bill.totals().receivable, m(c.amount)) << c.name;
    }

    // as a gift it costs nothing; back on the sale list it would sell below 0, and stays
    bill.startNew(u"B2"_s);
    // A gift is accepted at no charge even for goods priced -50.
    ASSERT_FALSE(bill.addLine(goods("B2002", "-50"), entry("1", "1", true)));
    ASSERT_FALSE(bill.addLine(goods("A", "100"), entry("1")));
    // Moving it to the sale list reprices it and is refused with SoldBelowZero: the line stays a
    // gift, and the receivable keeps only A's 100.
    const std::optional<EntryFault> back = bill.moveToSales(0);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, EntryFault::SoldBelowZero);
    EXPECT_EQ(column(LineList::Gift, SaleLine::GoodsCode), QStringList{u"B2002"_s});
    EXPECT_EQ(column(LineList::Sale, SaleLine::GoodsCode), QStringList{u"A"_s});
    EXPECT_EQ(bill.totals().receivable, m("100"));
}

// A line whose amount, or the bill's receivable with it, leaves what Money holds is refused
// like a typing fault: nothing is added, and the till keeps its bill.
TEST_F(BillInProgressTest, ALineBeyondWhatTheBillHoldsIsRefusedWhole)
{
    bill.startNew(u"B1"_s);
    bill.setMode(BillMode::Retail);
    // A single line of 9 × 10^14 fits both a line amount and the receivable.
    ASSERT_FALSE(bill.addLine(goods("B2002", "900000000000000"), entry("1")));
    // Doubling it in either sign overflows a line amount, so a sale and a return are both refused
    // with Amount.
    for (const char* quantity : {"2", "-2"}) {
        const std::optional<EntryFault> fault = bill.addLine(goods("B2002", "900000000000000"), entry(quantity));
        ASSERT_TRUE(fault) << quantity;
        EXPECT_EQ(fault->kind, EntryFault::Amount) << quantity;
    }
    // this one fits a line, but not the receivable that already holds the first
    const std::optional<EntryFault> fault = bill.addLine(goods("B2002", "100000000000000"), entry("1"));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, EntryFault::Amount);
    // Only the first line stays, and the receivable is still 9 × 10^14, so the receivable's bound
    // lies between that and the 10^15 the sum would reach.
    EXPECT_EQ(bill.saleLines().size(), 1);
    EXPECT_EQ(bill.totals().receivable, m("900000000000000"));
    EXPECT_EQ(entryFaultMessage(*fault), u"金额超出了系统能够处理的范围，操作没有完成！"_s);
}

TEST_F(BillInProgressTest, LinesMoveEditAndGoWithTheTotalsFollowing)
{
    bill.startNew(u"B1"_s);
    // The sales 2 × 100 and 99 × 0.9 give 200 + 89.1 = 289.1; the gift C adds to neither the
    // receivable nor the quantity of 3.
    ASSERT_FALSE(bill.addLine(goods("A", "100"), entry("2")));
    ASSERT_FALSE(bill.addLine(goods("B", "99"), entry("1", "0.9")));
    ASSERT_FALSE(bill.addLine(goods("C", "35"), entry("1", "1", true)));   // a gift
    EXPECT_EQ(column(LineList::Sale, SaleLine::GoodsCode), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(column(LineList::Gift, SaleLine::Amount), QStringList{u"0"_s});
    EXPECT_EQ(bill.totals().receivable, m("289.1"));
    EXPECT_EQ(bill.totals().quantityText(), u"3"_s);

    // to the gift list for nothing, and back priced again from its own fields
    bill.moveToGifts(1);
    // The moved line is appended after C in the gift list and priced 0, dropping the receivable to
    // 200.
    EXPECT_EQ(column(LineList::Gift, SaleLine::GoodsCode), (QStringList{u"C"_s, u"B"_s}));
    EXPECT_EQ(column(LineList::Gift, SaleLine::Amount), (QStringList{u"0"_s, u"0"_s}));
    EXPECT_EQ(bill.totals().receivable, m("200"));
    // No fault is returned, and B is repriced from its quantity 1 and discount 0.9 back to 89.1.
    EXPECT_FALSE(bill.moveToSales(1));
    EXPECT_EQ(column(LineList::Sale, SaleLine::GoodsCode), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(column(LineList::Sale, SaleLine::Amount), (QStringList{u"200"_s, u"89.1"_s}));

    // the line editor's result, as typed
    EXPECT_TRUE(bill.editLine(0, u"3.0"_s, u"0.5"_s, m("150")));
    // The editor hands over its own amount, 150, which is kept as given: the receivable becomes
    // 150 + 89.1 = 239.1 and the quantity 3 + 1 = 4, with the text 3.0 shown unchanged.
    EXPECT_EQ(column(LineList::Sale, SaleLine::Quantity), (QStringList{u"3.0"_s, u"1"_s}));
    EXPECT_EQ(bill.totals().receivable, m("239.1"));
    EXPECT_EQ(bill.totals().quantityText(), u"4"_s);
    // Refused edits: a quantity that is not a number, a discount below 0, and a row that does not
    // exist.
    EXPECT_FALSE(bill.editLine(0, u"三"_s, u"1"_s, m("1")));
    EXPECT_FALSE(bill.editLine(0, u"1"_s, u"-0.5"_s, m("-100")));
    EXPECT_FALSE(bill.editLine(5, u"1"_s, u"1"_s, m("1")));
    // a total rounded off below 0 pays for goods that leave the shop
    EXPECT_FALSE(bill.editLine(0, u"1"_s, u"1"_s, m("-50")));
    // Both below-zero totals are refused, even at quantity 0. The first line keeps its discount
    // 0.5, and the receivable keeps its 239.1.
    EXPECT_FALSE(bill.editLine(0, u"0"_s, u"1"_s, m("-0.01")));
    EXPECT_EQ(column(LineList::Sale, SaleLine::Discount), (QStringList{u"0.5"_s, u"0.9"_s}));
    EXPECT_EQ(bill.totals().receivable, m("239.1"));
    // a return line carries its refund
    EXPECT_TRUE(bill.editLine(1, u"-1"_s, u"0.9"_s, m("-89.1")));
    // A return of one at -89.1 subtracts, 150 - 89.1 = 60.9; a sale amount of 0 is then accepted
    // and leaves 150.
    EXPECT_EQ(bill.totals().receivable, m("60.9"));
    EXPECT_TRUE(bill.editLine(1, u"1"_s, u"0.9"_s, m("0")));   // rounded off to nothing
    EXPECT_EQ(bill.totals().receivable, m("150"));
    // Restores B to 89.1, so the removals below start from 150 + 89.1.
    EXPECT_TRUE(bill.editLine(1, u"1"_s, u"0.9"_s, m("89.1")));

    // the salesman goes to the lines without one
    bill.setSalesman(u"王五"_s);
    // The second name changes nothing, since both lines already carry the first.
    bill.setSalesman(u"赵六"_s);
    EXPECT_EQ(column(LineList::Sale, SaleLine::Salesman), (QStringList{u"王五"_s, u"王五"_s}));

    bill.removeLine(LineList::Sale, 0);
    // Row 7 is out of range and ignored; removing the first sale leaves B's 89.1.
    bill.removeLine(LineList::Sale, 7);   // no such row: nothing
    EXPECT_EQ(bill.totals().receivable, m("89.1"));
    // The gift list is emptied the same way, by its own row index.
    bill.removeLine(LineList::Gift, 0);
    EXPECT_TRUE(bill.giftLines().isEmpty());

    // A new bill clears both lists, seen through the model as well, and takes the new number.
    bill.startNew(u"B2"_s);
    EXPECT_TRUE(bill.saleLines().isEmpty());
    EXPECT_EQ(model.rowCount(model.listRoot(LineList::Sale)), 0);
    EXPECT_EQ(bill.totals().receivable, Money());
    EXPECT_EQ(bill.billNo, u"B2"_s);
}

TEST_F(BillInProgressTest, ModeChangeLeavesTheMemberBehind)
{
    bill.startNew(u"B1"_s);
    bill.setMode(BillMode::Member);
    bill.cardNo = u"M001"_s;
    bill.setMember(goldCard());
    // With the card read, its 0.8 becomes the member discount, and its stored value shows in the
    // tender texts.
    EXPECT_EQ(bill.memberDiscount(), 0.8);
    EXPECT_EQ(bill.tenderTexts().storedValue, u"100"_s);
    EXPECT_TRUE(bill.saleBill().memberMode);

    // Leaving member mode drops the member and the card number, and the discount falls back to
    // 1.0.
    bill.setMode(BillMode::Retail);
    EXPECT_FALSE(bill.member());
    EXPECT_TRUE(bill.cardNo.isEmpty());
    EXPECT_EQ(bill.memberDiscount(), 1.0);
    EXPECT_EQ(bill.tenderTexts().storedValue, QString());

    bill.setMode(BillMode::Wholesale);
    bill.wholesaler = u"一批发"_s;
    EXPECT_FALSE(bill.memberMode());
    // Leaving wholesale likewise clears the wholesaler's name.
    bill.setMode(BillMode::Retail);
    EXPECT_TRUE(bill.wholesaler.isEmpty());
}

TEST_F(BillInProgressTest, TendersAreMoneyAndABlankBoxIsNotZero)
{
    bill.startNew(u"B1"_s);
    ASSERT_FALSE(bill.addLine(goods("A", "100"), entry("1")));

    // A blank tender has no amount, and amountOrZero turns it into zero; text that is not a number
    // gives no amount even from amountOrZero.
    const Tender blank;
    EXPECT_TRUE(blank.isBlank());
    EXPECT_FALSE(blank.amount());
    EXPECT_EQ(blank.amountOrZero(), Money());
    EXPECT_FALSE(Tender(u"abc"_s).amountOrZero());
    EXPECT_EQ(Tender(u"12.50"_s).amount(), m("12.5"));

    // the cash due waits for every other box to hold a number
    EXPECT_FALSE(bill.cashDue());
    // The cash due stays empty until card deduction, bank card and on-account each hold a number;
    // after that it is receivable less coupon, 100 - 20 = 80.
    for (TenderBox box : {TenderBox::CardDeduction, TenderBox::BankCard, TenderBox::OnAccount})
        bill.setTender(box, u"0"_s);
    bill.setTender(TenderBox::Coupon, u"20"_s);
    EXPECT_EQ(bill.cashDue(), m("80"));
    // Cash of 100 against 80 due leaves 20.00 change; a bank card box that is not a number makes
    // the change 0.00.
    bill.setTender(TenderBox::Cash, u"100"_s);
    EXPECT_EQ(bill.changeText(), u"20.00"_s);
    bill.setTender(TenderBox::BankCard, u"x"_s);
    EXPECT_EQ(bill.changeText(), u"0.00"_s);
    // Clears the bank card box, so the blank cash box is what the checkout check meets.
    bill.setTender(TenderBox::BankCard, u""_s);

    // the checkout refuses a blank cash box; the save takes blanks as 0
    bill.setTender(TenderBox::Cash, u" "_s);
    // checkTenders refuses the blank cash box and names Edit18 as the box to focus.
    const std::optional<CheckoutRefusal> refusal = checkTenders(bill.tenderTexts());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->focus, u"Edit18"_s);
    // saleBill still builds: the blank bank card comes out as zero Money, and the sale line and
    // bill number carry over.
    const SaleBill saved = bill.saleBill();
    EXPECT_EQ(saved.receivable, m("100"));
    EXPECT_EQ(saved.coupon, m("20"));
    EXPECT_EQ(saved.bankCard, Money());
    EXPECT_EQ(saved.billNo, u"B1"_s);
    EXPECT_EQ(saved.saleLines.size(), 1);
}

TEST(BillLinesModelTest, ShowsTheTwoListsUnderTheirRows)
{
    BillInProgress bill;
    BillLinesModel model(&bill);
    test::ModelChecker checker(&model);
    // The top level holds one row per list, sale and gift, each the parent of its lines.
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), SaleLine::FieldCount);
    EXPECT_EQ(model.headerData(SaleLine::Quantity, Qt::Horizontal).toString(), u"数量"_s);
    // appendLine puts the goods straight into the gift list, without going through addLine, so
    // code G shows under the gift root.
    bill.appendLine(LineList::Gift, goods("G", "1"));
    const QModelIndex gift = model.index(0, SaleLine::GoodsCode, model.listRoot(LineList::Gift));
    EXPECT_EQ(gift.data().toString(), u"G"_s);
    EXPECT_EQ(BillLinesModel::listOf(gift), LineList::Gift);
    EXPECT_EQ(gift.parent(), model.listRoot(LineList::Gift));
    // A list root belongs to no list itself, so listOf gives nothing for it.
    EXPECT_FALSE(BillLinesModel::listOf(model.listRoot(LineList::Sale)));
}

} // namespace
} // namespace qm
