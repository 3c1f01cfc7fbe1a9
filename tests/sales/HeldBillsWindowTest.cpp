// Hold (F10) and recall (F11) in the POS window and the recall window "提单", driven by
// hot keys and Enter as a cashier does.

#include "core/platform/ListGrid.h"
#include "sales/ReceiptPort.h"
#include "tests/sales/PosReturnsFixture.h"
#include "tests/support/SmallScreen.h"
#include "ui_TfrmTd.h"
#include "ui_TfrmSellMan.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

using HeldBillsWindow = PosReturnsTest;

TEST_F(HeldBillsWindow, AHeldMemberBillWithAGiftIsRecalledAsHeldAnyNumberOfTimes)
{
    TfrmSellMan* pos = showPos();
    member(u"M001"_s);
    pos->ui->ComboBox1->setEditText(u"王五"_s);
    pos->ui->Edit7->setText(u"2"_s);
    scan(u"B2002"_s);            // 2 x 99 at 0.8: 158.4
    pos->ui->Edit7->setText(u"1"_s);
    scan(u"A10010101"_s);        // red S at 0.8: 80
    pos->ui->CheckBox3->click();
    press(Qt::Key_F3);
    scan(u"A10010102"_s);        // red M for nothing
    ASSERT_EQ(qm::lineCount(pos->ui->ListView2), 1);
    const QStringList held = {texts(pos->ui->ListView1, 0).join(u'|'), texts(pos->ui->ListView1, 1).join(u'|')};
    const QString firstNumber = pos->Bill->billNo;

    press(Qt::Key_F10);
    EXPECT_TRUE(messages().isEmpty()) << joined(messages());
    EXPECT_EQ(count(u"挂单汇总"_s), 1);
    EXPECT_EQ(count(u"挂单明细"_s), 2);   // the sale lines only
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 0);
    EXPECT_EQ(qm::lineCount(pos->ui->ListView2), 0);
    EXPECT_TRUE(pos->ui->RadioButton1->isChecked());
    EXPECT_NE(pos->Bill->billNo, firstNumber);
    EXPECT_EQ(db().scalar(u"select [卡号] from [挂单汇总]"_s).toString(), u"M001"_s);
    EXPECT_EQ(money(u"select [金额] from [挂单汇总]"_s), m("238.4"));

    // The member pays elsewhere meanwhile, and another cashier takes over the till.
    db().exec(u"update [会员资料] set [押金]=5,[积分]=1 where [卡号]='M001'"_s);
    qm::loginSession().OperatorName = u"店员乙"_s;
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        scan(u"B2002"_s);   // the bill being entered goes without a question
        const QString before = pos->Bill->billNo;
        ui.clear();
        ui.onModal([&](QObject* o) {
            auto* d = qobject_cast<TfrmTd*>(o);
            EXPECT_EQ(d->windowTitle(), u"提单"_s);
            EXPECT_EQ(d->ADOQuery1->recordCount(), 1);
            // the line grid shows the salesman under 推销员
            const int col = d->ui->DBGridEh2->columnIndex(u"营业员"_s);
            EXPECT_EQ(d->ui->DBGridEh2->columns()->caption(col), u"推销员"_s);
            EXPECT_EQ(d->ADOQuery2->recordCount(), 2);
            EXPECT_EQ(d->ADOQuery2->fieldByName(u"营业员"_s).asString(), u"王五"_s);
            d->ui->BitBtn1->click();
            return d->result();
        });
        press(Qt::Key_F11);
        EXPECT_EQ(modals(), QStringList{u"TfrmTd"_s});
        EXPECT_TRUE(messages().isEmpty()) << joined(messages());
        EXPECT_NE(pos->Bill->billNo, before);
        EXPECT_TRUE(pos->ui->RadioButton2->isChecked());
        EXPECT_TRUE(pos->ui->Edit1->isEnabled());
        EXPECT_EQ(pos->ui->Edit1->text(), u"M001"_s);
        EXPECT_EQ(pos->ui->Edit2->text(), u"张三"_s);
        EXPECT_EQ(pos->ui->Edit3->text(), u"金卡"_s);
        EXPECT_EQ(pos->ui->Edit4->text(), u"100"_s);   // as held, not looked up
        EXPECT_EQ(pos->ui->Edit9->text(), u"50"_s);
        EXPECT_EQ(pos->ui->Edit22->text(), u"0.8"_s);
        EXPECT_EQ(pos->ui->Edit12->text(), u"238.4"_s);
        EXPECT_EQ(pos->ui->Label13->text(), u"3"_s);
        EXPECT_EQ(qm::lineCount(pos->ui->ListView2), 0);
        ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 2);
        for (int row = 0; row < 2; ++row) {
            QStringList expected = held.at(row).split(u'|');
            expected[SaleLine::Cashier] = u"店员乙"_s;
            EXPECT_EQ(texts(pos->ui->ListView1, row), expected) << row;
        }
        EXPECT_TRUE(pos->ui->Edit18->hasFocus());
    }
    EXPECT_EQ(count(u"挂单汇总"_s), 1);

    // Cancelled, the recall leaves the bill on screen alone.
    ui.clear();
    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<TfrmTd*>(o);
        d->ui->BitBtn2->click();
        return d->result();
    });
    const QString number = pos->Bill->billNo;
    press(Qt::Key_F11);
    EXPECT_EQ(pos->Bill->billNo, number);
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 2);
}

// The checkout of a recalled member bill, on each engine.
class HeldBillsCheckout : public PosReturnsTest, public ::testing::WithParamInterface<Engine> {
protected:
    Engine engine() const override { return GetParam(); }
};

// A card typed over after the look-up and held without Enter is held without the member
// shown before it: recalled, the till shows the typed card alone, and F9 looks it up and
// books the member it then shows.
TEST_P(HeldBillsCheckout, ACardTypedOverBeforeTheHoldIsLookedUpAtTheCheckout)
{
    db().exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分],[累计消费],[消费次数]) "
              "values ('M002','李四','金卡',200,0,0,0)"_s);
    TfrmSellMan* pos = showPos();
    member(u"M001"_s);
    ASSERT_EQ(pos->ui->Edit2->text(), u"张三"_s);
    scan(u"B2002"_s);                          // 99 at 0.8: 79.2
    pos->ui->Edit1->setText(u"M002"_s);        // no Enter
    press(Qt::Key_F10);
    EXPECT_EQ(db().scalar(u"select [卡号] from [挂单汇总]"_s).toString(), u"M002"_s);
    EXPECT_EQ(db().scalar(u"select count(*) from [挂单汇总] where [姓名]='' and [类型]='' and [押金] is null "
                          "and [积分] is null"_s)
                  .toLongLong(),
              1);

    pickHeldBill(0);
    press(Qt::Key_F11);
    EXPECT_EQ(pos->ui->Edit1->text(), u"M002"_s);
    for (QLineEdit* box : {pos->ui->Edit2, pos->ui->Edit3, pos->ui->Edit4, pos->ui->Edit9})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    ui.clear();
    tender(pos->ui->Edit10, u"50"_s);
    payCash(u"29.2"_s);
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s});
    EXPECT_EQ(money(u"select [押金] from [会员资料] where [卡号]='M002'"_s), m("150"));
    EXPECT_EQ(money(u"select [押金] from [会员资料] where [卡号]='M001'"_s), m("100"));
    EXPECT_EQ(db().scalar(u"select [顾客姓名] from [销售汇总]"_s).toString(), u"M002"_s);
}

// A held member gone before the bill is recalled: the till shows the member as held, and
// F9 refuses the bill in the words of the save rather than sell it to nobody, or charge the
// member who holds the card now. Nothing is stored and no member's balance moves.
class HeldMemberGoneCheckout : public HeldBillsCheckout {
protected:
    void holdChangeAndPay(const QStringList& meanwhile, const QString& fromCard, const QString& cash)
    {
        db().exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分],[累计消费],[消费次数]) "
                  "values ('M002','李四','金卡',200,0,0,0)"_s);
        TfrmSellMan* pos = showPos();
        member(u"M001"_s);
        scan(u"B2002"_s);   // 99 at 0.8: 79.2
        press(Qt::Key_F10);
        for (const QString& sql : meanwhile)
            db().exec(sql);
        const Money stored = money(u"select sum([押金]) from [会员资料]"_s);

        pickHeldBill(0);
        press(Qt::Key_F11);
        EXPECT_EQ(pos->ui->Edit1->text(), u"M001"_s);
        EXPECT_EQ(pos->ui->Edit2->text(), u"张三"_s);
        ui.clear();
        tender(pos->ui->Edit10, fromCard);
        payCash(cash);
        EXPECT_EQ(messages(), QStringList{u"messageDlg|会员卡“M001”已经不存在，请重新输入会员卡号！"_s});
        EXPECT_EQ(count(u"销售汇总"_s), 0);
        EXPECT_EQ(count(u"销售管理"_s), 0);
        EXPECT_EQ(count(u"会员消费"_s), 0);
        EXPECT_EQ(money(u"select sum([押金]) from [会员资料]"_s), stored);
        EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    }
};

TEST_P(HeldMemberGoneCheckout, Deleted)
{
    holdChangeAndPay({u"delete from [会员资料] where [卡号]='M001'"_s}, u"0"_s, u"79.2"_s);
}

// Two cards renumbered crosswise while the bill is held: 张三 now has M009, and 李四 M001.
TEST_P(HeldMemberGoneCheckout, ItsCardRenumberedCrosswiseWithAnother)
{
    holdChangeAndPay({u"update [会员资料] set [卡号]='M009' where [卡号]='M001'"_s,
                      u"update [会员资料] set [卡号]='M001' where [卡号]='M002'"_s},
                     u"79.2"_s, u"0"_s);
    EXPECT_EQ(money(u"select [押金] from [会员资料] where [卡号]='M001'"_s), m("200"));
}

// A bill held with a line priced below 0 (held before the tills refused such prices) is
// recalled as it was held, and F9 refuses it in the save's words: nothing is stored, the
// stock stays, and the bill stays on screen for the line to be taken off.
TEST_P(HeldBillsCheckout, ALineHeldBelowZeroIsRefusedAtTheCheckout)
{
    TfrmSellMan* pos = showPos();
    scan(u"B2002"_s);
    press(Qt::Key_F10);
    db().exec(u"update [挂单明细] set [定价]=-50,[合计]=-50"_s);
    db().exec(u"update [挂单汇总] set [金额]=-50"_s);
    const double stock = db().scalar(u"select [库存总量] from [销售库存] where [服装编码]='B2002'"_s).toDouble();

    pickHeldBill(0);
    press(Qt::Key_F11);
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    ui.clear();
    payCash(u"0"_s);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|销售价格不能小于0！"_s});
    EXPECT_EQ(count(u"销售汇总"_s), 0);
    EXPECT_EQ(count(u"销售管理"_s), 0);
    EXPECT_EQ(db().scalar(u"select [库存总量] from [销售库存] where [服装编码]='B2002'"_s).toDouble(), stock);
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 1);
}

// Neither an empty bill nor one stored already (its cash drawer failed, so it is still on
// screen) is held: the second would be sold again when recalled.
TEST_F(HeldBillsWindow, AnEmptyOrStoredBillIsNotHeld)
{
    TfrmSellMan* pos = showPos();
    press(Qt::Key_F10);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|请输入要销售的商品信息！"_s});
    EXPECT_TRUE(pos->ui->Edit5->hasFocus());

    pos->ui->CheckBox2->setChecked(true);
    qm::loginSession().PrintPost = home.file(u"no/such/port"_s);
    scan(u"B2002"_s);
    ui.clear();
    payCash(u"99"_s);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|"_s + cashDrawerMessage()});
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    ui.clear();
    press(Qt::Key_F10);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|"_s + alreadySavedMessage()});
    EXPECT_EQ(count(u"挂单汇总"_s), 0);
    EXPECT_EQ(count(u"销售汇总"_s), 1);
}

// A line that cannot be held after its header was: the error is shown, nothing is held
// and the bill stays on screen under its number.
TEST_F(HeldBillsWindow, AHoldThatFailsHalfWayHoldsNothingAndKeepsTheBill)
{
    db().execNative(u"CREATE TRIGGER qm_no_line BEFORE INSERT ON \"挂单明细\" "
                    "BEGIN SELECT RAISE(ABORT, 'injected fault'); END"_s);
    TfrmSellMan* pos = showPos();
    scan(u"B2002"_s);
    const QString number = pos->Bill->billNo;
    press(Qt::Key_F10);
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().icon, MsgIcon::Error);
    EXPECT_EQ(ui.shown().first().text, u"数据库操作失败，本次操作没有完成！"_s);
    EXPECT_TRUE(ui.shown().first().detail.contains(u"injected fault"_s));
    EXPECT_EQ(count(u"挂单汇总"_s), 0);
    EXPECT_EQ(count(u"挂单明细"_s), 0);
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    EXPECT_EQ(pos->Bill->billNo, number);
}

TEST_F(HeldBillsWindow, DeletingRemovesHeadersOnlyAndDeleteAllListsEveryLine)
{
    TfrmSellMan* pos = showPos();
    scan(u"B2002"_s);
    press(Qt::Key_F10);
    Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(10, 45, 0)));
    scan(u"A10010101"_s);
    scan(u"A10010102"_s);
    press(Qt::Key_F10);
    ASSERT_EQ(count(u"挂单明细"_s), 3);

    ui.onModal([this](QObject* o) {
        auto* d = qobject_cast<TfrmTd*>(o);
        expectFitsSmallScreen(d);
        saveScreenshot(d);
        // newest first, its lines below
        EXPECT_EQ(d->ADOQuery1->recordCount(), 2);
        EXPECT_EQ(d->ADOQuery1->fieldByName(u"金额"_s).asMoney(), m("200"));
        EXPECT_EQ(d->ADOQuery2->recordCount(), 2);
        d->ADOQuery1->setRecNo(1);
        EXPECT_EQ(d->ADOQuery2->recordCount(), 1);

        d->ui->Button1->click();   // at once, no question
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(count(u"挂单汇总"_s), 1);
        EXPECT_EQ(count(u"挂单明细"_s), 3);
        EXPECT_EQ(d->ADOQuery1->recordCount(), 1);

        d->ui->Button2->click();
        EXPECT_EQ(count(u"挂单汇总"_s), 0);
        EXPECT_EQ(d->ADOQuery1->recordCount(), 0);
        EXPECT_EQ(d->ADOQuery2->recordCount(), 3);   // every line row still stored
        d->ui->BitBtn1->click();   // nothing chosen: nothing happens
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->Accepted);
        d->ui->BitBtn2->click();
        return d->result();
    });
    const QString number = pos->Bill->billNo;
    press(Qt::Key_F11);
    EXPECT_EQ(modals(), QStringList{u"TfrmTd"_s});
    EXPECT_EQ(pos->Bill->billNo, number);
}

// A bill that gives goods back is never held: F10 and F11 (and their buttons) do nothing
// until the next bill or a change of mode.
TEST_F(HeldBillsWindow, HoldAndRecallRestAfterAReturnLineUntilF8OrAModeChange)
{
    soldBill(u"2026121001000"_s, u"无"_s, {{u"B2002"_s, shop->belt, u"黑"_s, u"均码"_s, 0, 99, 2, 1, 198}},
             {198});
    TfrmSellMan* pos = showPos();
    scan(u"B2002"_s);
    press(Qt::Key_F10);   // something held to recall
    const qint64 held = count(u"挂单汇总"_s);

    const auto takeBack = [&](int button) {
        pickSoldLine(u"2026121001000"_s, u"B2002"_s, u"1"_s);
        pos->sideButton(button)->click();
        ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
        EXPECT_FALSE(pos->ui->BitBtn7->isEnabled());
        EXPECT_FALSE(pos->ui->BitBtn8->isEnabled());
        ui.clear();
        press(Qt::Key_F10);
        press(Qt::Key_F11);
        pos->ui->BitBtn7->click();
        pos->ui->BitBtn8->click();
        EXPECT_TRUE(ui.shown().isEmpty());
        EXPECT_EQ(count(u"挂单汇总"_s), held);
        EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    };

    takeBack(13);
    press(Qt::Key_F8);
    EXPECT_TRUE(pos->ui->BitBtn7->isEnabled());
    EXPECT_TRUE(pos->ui->BitBtn8->isEnabled());

    takeBack(15);
    press(Qt::Key_F1);   // a mode change brings them back
    EXPECT_TRUE(pos->ui->BitBtn7->isEnabled());
    EXPECT_TRUE(pos->ui->BitBtn8->isEnabled());
    ui.clear();
    pickHeldBill(0);
    press(Qt::Key_F11);
    EXPECT_EQ(modals(), QStringList{u"TfrmTd"_s});
    EXPECT_EQ(field(pos->ui->ListView1, 0, SaleLine::Quantity), u"1"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, HeldBillsCheckout, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, HeldMemberGoneCheckout, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
