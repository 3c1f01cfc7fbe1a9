// Customer returns and exchanges at the POS through the sold-line window "选择退货换货商品",
// and their checkout on each engine.

#include "core/platform/ListGrid.h"
#include "tests/sales/PosReturnsFixture.h"
#include "tests/support/SmallScreen.h"
#include "ui_TfrmTh.h"
#include "ui_TfrmSellMan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

using SaleReturnWindow = PosReturnsTest;

// The example of the shop: one line of 50 back from a bill of 200 that card M001 paid 100
// in cash and 100 from the card. The customer gets 50 in cash and 100 back on the card.
TEST_F(SaleReturnWindow, AMemberLineComesBackWithTheWholeBillsTenders)
{
    // The belt's line sells at 50 with discount 1, so taking it back alone returns 50 out of the
    // 200 bill. Only the belt carries a barcode, and that barcode reappears as the first field of
    // the returned line.
    Sold belt{u"B2002"_s, shop->belt, u"黑"_s, u"均码"_s, 0, 50, 1, 1, 50, u"皮带"_s, u"6901234567890"_s};
    Sold shirt{u"A1001"_s, shop->shirt, u"红"_s, u"S"_s, 1, 150, 1, 1, 150, u"男士衬衫"_s};
    soldBill(u"2026121001000"_s, u"M001"_s, {belt, shirt}, {200, 100});
    TfrmSellMan* pos = showPos();
    // Any text typed into the tender boxes before the return is replaced by the earlier bill's
    // shares; this 30 later reads "-0".
    pos->ui->Edit15->setText(u"30"_s);   // what the boxes held goes

    // Answers the confirmation that asks whether the named goods should come back.
    ui.answerNext(MsgAnswer::Yes);
    ui.onModal([this](QObject* o) {
        auto* d = qobject_cast<TfrmTh*>(o);
        EXPECT_EQ(d->windowTitle(), u"选择退货换货商品"_s);
        // The return quantity starts at 1 when the window opens.
        EXPECT_EQ(d->ui->Edit5->text(), u"1"_s);
        d->ui->Edit1->setText(u"2026121001000"_s);
        QTest::keyClick(d->ui->Edit1, Qt::Key_Return);
        // Both lines of the bill are found, and the belt is then made current so that only it
        // comes back.
        EXPECT_EQ(d->ADOQuery1->recordCount(), 2);
        EXPECT_TRUE(d->ADOQuery1->locate(u"服装编码"_s, u"B2002"_s));
        const QStringList shares{d->ui->Label7->text(), d->ui->Label9->text(), d->ui->Label11->text(),
                                 d->ui->Label13->text(), d->ui->Label15->text()};
        // The five shares come from the earlier bill's header and are shown as stored, whichever
        // line is current.
        EXPECT_EQ(shares, (QStringList{u"100"_s, u"0"_s, u"100"_s, u"0"_s, u"0"_s}));
        d->ui->BitBtn1->click();
        // After the pick, the window shows the belt's stock as it is now, 20, and that value
        // becomes the stock field of the new line.
        EXPECT_EQ(d->ui->Edit7->text(), u"20"_s);
        EXPECT_EQ(d->ui->Edit8->text(), u"不用二维表录入"_s);
        return d->result();
    });
    pos->sideButton(13)->click();
    EXPECT_EQ(messages(), QStringList{u"messageDlg|是否确定退货[皮带]商品？"_s});

    // the card's member, looked up now
    EXPECT_TRUE(pos->ui->RadioButton2->isChecked());
    EXPECT_EQ(pos->ui->Edit1->text(), u"M001"_s);
    EXPECT_EQ(pos->ui->Edit2->text(), u"张三"_s);
    // The card's member is looked up again, with discount 0.8, but the returned line keeps its
    // sold discount of 1 and its amount of -50.
    EXPECT_EQ(pos->ui->Edit22->text(), u"0.8"_s);
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    EXPECT_EQ(texts(pos->ui->ListView1, 0),
              (QStringList{u"6901234567890"_s, u"B2002"_s, u"皮带"_s, u"黑"_s, u"均码"_s, u"件"_s, u"50"_s,
                           u"-1"_s, u"1"_s, u"-50"_s, u"20"_s, u"店员甲"_s, QString::number(shop->belt),
                           u"门店"_s, u"0"_s, u"0"_s, u"不用二维表录入"_s, u"王五"_s, u"上衣"_s, u"岚禾"_s,
                           u"春季"_s, u"一厂"_s, u"25"_s}));
    EXPECT_EQ(pos->ui->Edit12->text(), u"-50"_s);
    EXPECT_EQ(pos->ui->Label13->text(), u"-1"_s);
    // Only the card share of 100 is carried over, negated. Shares of "0" become "-0", which is how
    // the three other boxes read.
    EXPECT_EQ(pos->ui->Edit10->text(), u"-100"_s);
    EXPECT_EQ(pos->ui->Edit15->text(), u"-0"_s);
    EXPECT_EQ(pos->ui->Edit17->text(), u"-0"_s);
    EXPECT_EQ(pos->ui->Edit16->text(), u"-0"_s);
    // The remainder is the amount less the carried tenders: -50 - (-100) = 50, the cash handed to
    // the customer.
    EXPECT_EQ(pos->ui->Edit18->text(), u"50"_s);
}

// A line of 3 at 19.8 with discount 0.9 (53.46 charged): what may come back and at what.
TEST_F(SaleReturnWindow, TheReturnQuantityIsCheckedInTheWindowAndPricedByThePos)
{
    // A single line of 3 at 19.8 with discount 0.9 is charged 53.46; the rows below are cases
    // against it.
    soldBill(u"2026121001000"_s, u"无"_s,
             {{u"A1001"_s, shop->shirt, u"红"_s, u"S"_s, 1, 19.8, 3, 0.9, 53.46, u"男士衬衫"_s}}, {53.46});
    TfrmSellMan* pos = showPos();
    const struct {
        const char* typed;
        bool round;
        const char* refusal;   // or the line amount
        const char* amount;
    } cases[] = {
        {"0", false, "退货数量输入错误！", nullptr},   {"-2", false, "退货数量输入错误！", nullptr},
        {"abc", false, "退货数量输入错误！", nullptr}, {"4", false, "退货数量大于售出数量！", nullptr},
        {"3", false, nullptr, "-53.46"},              {"1", false, nullptr, "-17.82"},
        {"1", true, nullptr, "-18"},
    };
    // Each accepted case expects exactly one line, so the bill has to be emptied between cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // F8 starts every case from an empty bill, and rounding is set only after it.
        press(Qt::Key_F8);
        pos->Bill->roundAmounts = c.round;
        ui.clear();
        // A refused quantity never reaches the confirmation, so an answer is queued only for
        // accepted ones.
        if (!c.refusal)
            ui.answerNext(MsgAnswer::Yes);
        ui.onModal([&](QObject* o) {
            auto* d = qobject_cast<TfrmTh*>(o);
            d->ui->Edit1->setText(u"2026121001000"_s);
            QTest::keyClick(d->ui->Edit1, Qt::Key_Return);
            d->ui->Edit5->setText(QString::fromUtf8(c.typed));
            d->ui->BitBtn1->click();
            // A refusal leaves the window open with the quantity box focused, and BitBtn2 then has
            // to close it by hand.
            if (c.refusal) {
                EXPECT_TRUE(d->isVisible());   // the window stays open
                EXPECT_EQ(d->focusWidget(), d->ui->Edit5);
                d->ui->BitBtn2->click();
            }
            return d->result();
        });
        pos->sideButton(13)->click();
        if (c.refusal) {
            EXPECT_EQ(messages(), QStringList{u"messageBox|警告|"_s + QString::fromUtf8(c.refusal)});
            EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 0);
            // After a refusal nothing is added and BitBtn7 stays enabled.
            EXPECT_TRUE(pos->ui->BitBtn7->isEnabled());
        } else {
            ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
            // For one of three: 19.8 x 0.9 = 17.82, or 18 when amounts are rounded. The whole line
            // returns its charge of 53.46.
            EXPECT_EQ(field(pos->ui->ListView1, 0, SaleLine::Amount), QString::fromUtf8(c.amount));
            EXPECT_EQ(field(pos->ui->ListView1, 0, SaleLine::Quantity), u"-"_s + QString::fromUtf8(c.typed));
            EXPECT_EQ(pos->ui->Edit12->text(), QString::fromUtf8(c.amount));
        }
    }
}

// The sold goods were deleted since: they still come back, with no stock and no matrix,
// and the bill is stored without booking anything.
TEST_F(SaleReturnWindow, ADeletedItemComesBackWithoutStockAndIsStored)
{
    // The item is created needing colour and size, so the matrix mode recorded on the return shows
    // that the mode was not read from stock.
    const qint64 gone = SellManShop::item(db(), u"D4004"_s, u"旧帽"_s, u"门店"_s, u"颜色尺码都需要"_s,
                                          u"标准"_s, 5, 60, u"D4004"_s);
    soldBill(u"2026121001000"_s, u"无"_s, {{u"D4004"_s, gone, u"红"_s, u"S"_s, 1, 60, 1, 1, 60, u"旧帽"_s}}, {60});
    // Removing the stock row leaves the sold line as the only record of the goods.
    db().exec(u"delete from [销售库存] where [ID]=?"_s, {gone});
    TfrmSellMan* pos = showPos();
    pickSoldLine(u"2026121001000"_s, u"D4004"_s, u"1"_s);
    pos->sideButton(13)->click();
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    // With no stock row, the line records 0 in stock at entry.
    EXPECT_EQ(field(pos->ui->ListView1, 0, SaleLine::StockAtEntry), u"0"_s);
    EXPECT_EQ(field(pos->ui->ListView1, 0, SaleLine::MatrixMode), u"不用二维表录入"_s);
    EXPECT_EQ(pos->ui->Edit18->text(), u"-60"_s);

    ui.clear();
    // Paying the negative remainder in cash completes the bill.
    payCash(pos->ui->Edit18->text());
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s});
    // Excluding the earlier bill number picks out the new return bill.
    EXPECT_EQ(number(u"select [数量] from [销售管理] where [服装编码]='D4004' and [单据号]<>'2026121001000'"_s), -1);
    EXPECT_EQ(money(u"select [现金] from [销售汇总] where [单号]<>'2026121001000'"_s), m("-60"));
}

// Runs each test below once per engine, taking the engine from the test parameter.
class SaleReturnCheckout : public PosReturnsTest, public ::testing::WithParamInterface<Engine> {
protected:
    Engine engine() const override { return GetParam(); }
};

// Every box of the search compares its text exactly and binds it: quotes, % and _ and
// statement fragments find the one line stored with that text and change nothing.
TEST_P(SaleReturnCheckout, EachSearchBoxFindsExactlyItsTextAndChangesNoTable)
{
    // Pairs such as "50%" with "50" and "a_b" with "axb" would each find two rows under a pattern
    // match, so a count of one proves the comparison is exact.
    const QStringList odd{u"O'Brien"_s, u"50%"_s, u"50"_s, u"a_b"_s, u"axb"_s, u"x' or '1'='1"_s,
                          u"1'; delete from [销售管理]; --"_s};
    // For each text, five bills put it in a different searched column, and the rest of each line
    // is numbered to keep it unique.
    for (int i = 0; i < odd.size(); ++i) {
        const QString n = QString::number(i);
        const QString t = odd.at(i);
        Sold plain{u"P"_s + n, shop->belt, u"黑"_s, u"均码"_s, 0, 10, 1, 1, 10, u"名"_s + n, u"条"_s + n};
        Sold code = plain, name = plain, barcode = plain;
        code.code = t;
        name.name = t;
        barcode.barcode = t;
        soldBill(t, u"无"_s, {plain}, {10});
        soldBill(u"C"_s + n, u"无"_s, {code}, {10});
        soldBill(u"N"_s + n, u"无"_s, {name}, {10});
        soldBill(u"K"_s + n, t, {plain}, {10});
        soldBill(u"B"_s + n, u"无"_s, {barcode}, {10});
    }
    // A line sold in another department, used to show that the department limits the search.
    Sold elsewhere{u"W1"_s, shop->shirtInStore, u"红"_s, u"M"_s, 2, 100, 1, 1, 100, u"男士衬衫"_s};
    elsewhere.department = u"仓库"_s;
    soldBill(u"W1"_s, u"无"_s, {elsewhere}, {100});
    // These two departments fill the combo box, which later holds exactly 2 entries.
    db().exec(u"insert into [部门设置] ([部门名称]) values (?),(?)"_s, {u"门店"_s, u"仓库"_s});
    // Counts taken before searching show afterwards that the statement fragments changed no table.
    const qint64 lines = count(u"销售管理"_s), headers = count(u"销售汇总"_s);

    TfrmTh* d = ensureForm(frmTh);
    d->show();
    EXPECT_FALSE(d->ui->ComboBox1->isEnabled());   // the user's own department only
    EXPECT_EQ(d->ui->ComboBox1->currentText(), u"门店"_s);
    struct Box {
        QLineEdit* edit;
        const char16_t* column;
    };
    const Box boxes[] = {{d->ui->Edit1, u"单据号"}, {d->ui->Edit2, u"服装编码"}, {d->ui->Edit3, u"服装名称"},
                         {d->ui->Edit4, u"会员卡号"}, {d->ui->Edit6, u"条形码"}};
    for (const Box& box : boxes) {
        for (const QString& t : odd) {
            SCOPED_TRACE((QString::fromUtf16(box.column) + u' ' + t).toStdString());
            // SpeedButton2 resets the form, so only the box under test holds text when searching.
            d->ui->SpeedButton2->click();
            box.edit->setText(t);
            ui.clear();
            QTest::keyClick(box.edit, Qt::Key_Return);
            EXPECT_TRUE(messages().isEmpty()) << joined(messages());
            ASSERT_EQ(d->ADOQuery1->recordCount(), 1);
            EXPECT_EQ(d->ADOQuery1->fieldByName(QString::fromUtf16(box.column)).asString(), t);
        }
    }
    EXPECT_EQ(count(u"销售管理"_s), lines);
    EXPECT_EQ(count(u"销售汇总"_s), headers);

    // the other department's line is not found from this till
    ui.clear();
    d->ui->SpeedButton2->click();
    d->ui->Edit1->setText(u"W1"_s);
    QTest::keyClick(d->ui->Edit1, Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{u"messageBox|警告|没有找到符合条件的记录！"_s});

    // a change of the day searches at once, the day counting when ticked
    ui.clear();
    d->ui->SpeedButton2->click();
    d->ui->CheckBox1->setChecked(true);
    // Ticking the day and then changing it runs the search without Return. It finds every line
    // except W1, which is in the other department.
    d->ui->DateTimePicker1->setDate(QDate(2026, 12, 10));
    EXPECT_TRUE(messages().isEmpty()) << joined(messages());
    EXPECT_EQ(d->ADOQuery1->recordCount(), lines - 1);
    const ListGrid* grid = d->ui->DBGridEh2;
    // Each line has quantity 1 and a total of 10, so with 36 lines stored the footers read 35
    // bills, 35 pieces and 350.
    EXPECT_EQ(grid->footerText(grid->columnIndex(u"单据号"_s)), QString::number(lines - 1));
    EXPECT_EQ(grid->footerText(grid->columnIndex(u"服装编码"_s)), u"合计"_s);
    EXPECT_EQ(grid->footerText(grid->columnIndex(u"数量"_s)), QString::number(lines - 1));
    EXPECT_EQ(grid->footerText(grid->columnIndex(u"合计"_s)), QString::number((lines - 1) * 10));
    expectFitsSmallScreen(d);
    saveScreenshot(d);
    // A day with no sales gives the not-found warning instead of an empty grid.
    d->ui->DateTimePicker1->setDate(QDate(2026, 12, 11));
    EXPECT_EQ(messages(), QStringList{u"messageBox|警告|没有找到符合条件的记录！"_s});

    // a user of every department may leave it open: nothing filled is no search
    qm::loginSession().SaleStore = u"全部"_s;
    d->ui->SpeedButton2->click();
    EXPECT_TRUE(d->ui->ComboBox1->isEnabled());
    EXPECT_TRUE(d->ui->ComboBox1->currentText().isEmpty());
    EXPECT_EQ(d->ui->ComboBox1->count(), 2);
    EXPECT_FALSE(d->ui->CheckBox1->isChecked());
    EXPECT_EQ(d->ui->DateTimePicker1->date(), QDate(2026, 12, 14));
    ui.clear();
    d->ui->DateTimePicker1->setDate(QDate(2026, 12, 10));
    // An unticked day does not count as a condition, so with every box empty the search asks for
    // one.
    EXPECT_EQ(messages(), QStringList{u"messageBox|警告|输入查询条件！"_s});
    d->ui->Edit1->setText(u"W1"_s);
    QTest::keyClick(d->ui->Edit1, Qt::Key_Return);
    // Without a department limit, W1 is found.
    EXPECT_EQ(d->ADOQuery1->recordCount(), 1);
}

// A card typed without the blanks its member row keeps finds the lines sold to that card.
TEST_P(SaleReturnCheckout, ACardTypedWithoutTheBlanksOfItsRowFindsItsLines)
{
    // The member row keeps its card number with a trailing blank, and the sale is stored the same
    // way.
    db().exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分],[累计消费],[消费次数]) "
              "values ('V002 ','李四','金卡',0,0,0,0)"_s);
    soldBill(u"V1"_s, u"V002 "_s, {Sold{u"V1"_s, shop->belt, u"黑"_s, u"均码"_s, 0, 10, 1, 1, 10}}, {10});
    TfrmTh* d = ensureForm(frmTh);
    d->show();
    d->ui->Edit4->setText(u"V002"_s);
    QTest::keyClick(d->ui->Edit4, Qt::Key_Return);
    ASSERT_EQ(d->ADOQuery1->recordCount(), 1);
    // The search finds the card typed without the blank, and the stored text is left unchanged.
    EXPECT_EQ(d->ADOQuery1->fieldByName(u"会员卡号"_s).asString(), u"V002 "_s);
}

// Card M001 brings back the two belts it bought (158.4, 100 of it from the card) and takes
// a blouse instead: one bill books both, and the member's figures follow.
TEST_P(SaleReturnCheckout, AnExchangeBooksTheStockBackAndPaysTheMember)
{
    // With 10 stored here, the exchange's -62.4 comes to the -6 points checked below.
    db().exec(u"update [系统信息] set [消费金额]=10"_s);
    // Two belts at 99 with discount 0.8 come to 158.4, of which the card paid 100.
    soldBill(u"2026121001000"_s, u"M001"_s,
             {{u"B2002"_s, shop->belt, u"黑"_s, u"均码"_s, 0, 99, 2, 0.8, 158.4, u"皮带"_s}}, {158.4, 100});
    TfrmSellMan* pos = showPos();
    pickSoldLine(u"2026121001000"_s, u"B2002"_s, u"2"_s);
    // Side button 15 starts the exchange: after the return is confirmed, it asks for the new goods
    // and puts focus in the scan box.
    pos->sideButton(15)->click();
    EXPECT_EQ(messages(), (QStringList{u"messageDlg|是否确定退货[皮带]商品？"_s,
                                       u"messageBox|提示|请选择要新换的商品！"_s}));
    EXPECT_EQ(ui.shown().last().icon, MsgIcon::Information);
    EXPECT_TRUE(pos->ui->Edit5->hasFocus());
    EXPECT_EQ(pos->ui->Edit12->text(), u"-158.4"_s);
    EXPECT_EQ(pos->ui->Edit10->text(), u"-100"_s);
    // -158.4 less the -100 carried back to the card leaves -58.4.
    EXPECT_EQ(pos->ui->Edit18->text(), u"-58.4"_s);

    scan(u"A10020102"_s);   // a red blouse in M at the member's 0.8: 96
    // Adding the blouse gives -158.4 + 96 = -62.4.
    EXPECT_EQ(pos->ui->Edit12->text(), u"-62.4"_s);
    ui.clear();
    // Cash of 37.6 settles the bill: -62.4 - (-100) = 37.6.
    payCash(u"37.6"_s);
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s});

    // The two belts go back into stock, taking it from 20 to 22.
    EXPECT_EQ(number(u"select [库存总量] from [销售库存] where [ID]=?"_s, {shop->belt}), 22);
    EXPECT_EQ(number(u"select [库存总量] from [销售库存] where [ID]=?"_s, {shop->blouse}), 2);
    EXPECT_EQ(number(u"select [尺码2] from [尺码汇总] where [编号]=? and [颜色]='红'"_s, {shop->blouse}), 2);
    const QVariantList card{u"M001"_s};
    EXPECT_EQ(money(u"select [押金] from [会员资料] where [卡号]=?"_s, card), m("200"));
    EXPECT_EQ(money(u"select [累计消费] from [会员资料] where [卡号]=?"_s, card), m("258.1"));
    EXPECT_EQ(number(u"select [积分] from [会员资料] where [卡号]=?"_s, card), 44);   // -62.4 earns -6
    EXPECT_EQ(number(u"select [消费次数] from [会员资料] where [卡号]=?"_s, card), 2);
    const QString bill = db().scalar(u"select [单号] from [销售汇总] where [单号]<>'2026121001000'"_s).toString();
    EXPECT_EQ(money(u"select [应收金额] from [销售汇总] where [单号]=?"_s, {bill}), m("-62.4"));
    EXPECT_EQ(money(u"select [卡内扣除] from [销售汇总] where [单号]=?"_s, {bill}), m("-100"));
    EXPECT_EQ(money(u"select [现金] from [销售汇总] where [单号]=?"_s, {bill}), m("37.6"));
    EXPECT_EQ(number(u"select count(*) from [销售管理] where [单据号]=?"_s, {bill}), 2);
    // The bill stores the return line and the sale line, and their quantities -2 + 1 give -1.
    EXPECT_EQ(number(u"select sum([数量]) from [销售管理] where [单据号]=?"_s, {bill}), -1);
    EXPECT_TRUE(pos->ui->BitBtn7->isEnabled());   // the next bill may be held again
}

// The held figures are no promise: the save takes the card deduction from the balance the
// card holds now, or refuses the bill.
TEST_P(SaleReturnCheckout, ARecalledMemberBillPayingMoreThanTheCardNowHoldsIsRefused)
{
    TfrmSellMan* pos = showPos();
    // The member bill is built and held with F10 before the card balance is lowered to 30.
    member(u"M001"_s);
    scan(u"B2002"_s);   // 79.2
    press(Qt::Key_F10);
    db().exec(u"update [会员资料] set [押金]=30 where [卡号]='M001'"_s);
    pickHeldBill(0);
    press(Qt::Key_F11);
    // The recalled bill still shows the held figure of 100, not the balance now stored.
    ASSERT_EQ(pos->ui->Edit4->text(), u"100"_s);
    tender(pos->ui->Edit10, u"79.2"_s);
    ui.clear();
    payCash(pos->ui->Edit18->text());
    // The save rereads the balance: 79.2 from a card holding 30 is refused.
    EXPECT_EQ(messages(), QStringList{u"messageDlg|卡内金额不足！"_s});
    EXPECT_EQ(count(u"销售汇总"_s), 0);
    EXPECT_EQ(count(u"销售管理"_s), 0);
    EXPECT_EQ(count(u"会员消费"_s), 0);
    EXPECT_EQ(number(u"select [库存总量] from [销售库存] where [ID]=?"_s, {shop->belt}), 20);
    EXPECT_EQ(money(u"select [押金] from [会员资料] where [卡号]='M001'"_s), m("30"));
    // A refusal stores nothing, leaves stock and balance unchanged, and keeps the line on screen.
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 1);
}

// Uses engineParamName to give each engine's run its own readable name.
INSTANTIATE_TEST_SUITE_P(Engines, SaleReturnCheckout, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
