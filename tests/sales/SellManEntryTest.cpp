// Sale entry in the POS window, driven as a cashier does: codes typed or scanned into the
// code box and Enter, the hot keys, the pickers answered by the person.

#include "sales/ui/SelectSellDlg.h"
#include "sales/ui/xgDlg.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/SelCCDlg.h"
#include "stock/ui/SellCunIfDlg.h"
#include "tests/sales/SellManFixture.h"
#include "tests/support/ModalPerson.h"
#include "tests/support/SmallScreen.h"
#include "ui_TfrmXg.h"
#include "ui_TfrmSellMan.h"
#include "ui_TfrmSellCunIf.h"
#include "ui_TfrmSelectSell.h"
#include "ui_TfrmSelCC.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

using L = SaleLine::Field;

// Ticks the colours and sizes of that caption in the colour x size picker.
class SellManEntry : public SellManTest {
protected:
    // The next colour x size picker: the person ticks and presses 选中 (or 取消).
    void answerColourSize(const QStringList& colours, const QStringList& sizes, bool accept = true)
    {
        ui.onModal([colours, sizes, accept](QObject* o) {
            auto* d = qobject_cast<TfrmSelCC*>(o);
            EXPECT_NE(d, nullptr);
            if (!d)
                return 0;
            tick(d->ui->ListView1, colours);
            tick(d->ui->ListView2, sizes);
            (accept ? d->ui->BitBtn1 : d->ui->BitBtn2)->click();
            return d->result();
        });
    }
};

TEST_F(SellManEntry, AGoodsCodeWithoutMatrixBecomesAPricedLineAtOnce)
{
    TfrmSellMan* pos = showPos();
    scan(u"B2002"_s);

    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    EXPECT_EQ(texts(pos->ui->ListView1, 0),
              (QStringList{u"6901234567890"_s, u"B2002"_s, u"皮带"_s, u"黑"_s, u"均码"_s, u"件"_s,
                           u"99"_s, u"1"_s, u"1"_s, u"99"_s, u"20"_s, u"店员甲"_s,
                           QString::number(shop->belt), u"门店"_s, u"0"_s, u"0"_s,
                           u"不用二维表录入"_s, u""_s, u"上衣"_s, u"岚禾"_s, u"春季"_s, u"一厂"_s,
                           u"49.5"_s}));
    EXPECT_EQ(pos->ui->Edit12->text(), u"99"_s);
    EXPECT_EQ(pos->ui->Label13->text(), u"1"_s);
    EXPECT_TRUE(pos->ui->Edit5->text().isEmpty());
    EXPECT_TRUE(pos->ui->Edit5->hasFocus());
    EXPECT_TRUE(modals().isEmpty());
    EXPECT_TRUE(messages().isEmpty()) << joined(messages());

    // the same by its barcode, or a piece of it; quantity 2 this time
    pos->ui->Edit7->setText(u"2"_s);
    scan(u"690123456789"_s);
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 2);
    EXPECT_EQ(field(pos->ui->ListView1, 1, L::GoodsCode), u"B2002"_s);
    EXPECT_EQ(field(pos->ui->ListView1, 1, L::Amount), u"198"_s);
    EXPECT_EQ(pos->ui->Edit12->text(), u"297"_s);
    EXPECT_EQ(pos->ui->Label13->text(), u"3"_s);
}

TEST_F(SellManEntry, AMatrixItemAddsOneLinePerTickedCellColourByColour)
{
    TfrmSellMan* pos = showPos();
    pos->ui->EDIT8->setEditText(u"0.9"_s);
    pos->ui->Edit7->setText(u"2"_s);
    // red M and blue M hold 1 and nothing: the picker refuses both and stays open
    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<TfrmSelCC*>(o);
        EXPECT_EQ(d->NeedQty, 2.0);
        tick(d->ui->ListView1, {u"红"_s, u"蓝"_s});
        tick(d->ui->ListView2, {u"S"_s, u"M"_s});
        d->ui->BitBtn1->click();
        EXPECT_TRUE(d->isVisible());
        tick(d->ui->ListView2, {u"M"_s}, false);
        d->ui->BitBtn1->click();
        return d->result();
    });
    scan(u"A1001"_s);

    EXPECT_EQ(messages(), (QStringList{u"messageBox|警告|红 M 库存不足！"_s, u"messageBox|警告|蓝 M 库存不足！"_s}));
    EXPECT_EQ(modals(), QStringList{u"TfrmSelCC"_s});   // one item found: no goods picker
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 2);
    EXPECT_EQ(column(pos->ui->ListView1, L::Colour), (QStringList{u"红"_s, u"蓝"_s}));
    EXPECT_EQ(column(pos->ui->ListView1, L::Size), (QStringList{u"S"_s, u"S"_s}));
    EXPECT_EQ(column(pos->ui->ListView1, L::SizeSlot), (QStringList{u"1"_s, u"1"_s}));
    EXPECT_EQ(column(pos->ui->ListView1, L::Quantity), (QStringList{u"2"_s, u"2"_s}));
    EXPECT_EQ(column(pos->ui->ListView1, L::Discount), (QStringList{u"0.9"_s, u"0.9"_s}));
    EXPECT_EQ(column(pos->ui->ListView1, L::Amount), (QStringList{u"180"_s, u"180"_s}));
    EXPECT_EQ(column(pos->ui->ListView1, L::Barcode), (QStringList{u"A1001"_s, u"A1001"_s}));
    EXPECT_EQ(pos->ui->Edit12->text(), u"360"_s);
    EXPECT_EQ(pos->ui->Label13->text(), u"4"_s);
    EXPECT_TRUE(pos->ui->Edit5->text().isEmpty());
}

TEST_F(SellManEntry, ACodeFoundSeveralTimesOpensTheGoodsPicker)
{
    TfrmSellMan* pos = showPos();
    // A100 is in A1001 and A1002 of this department (A1001 of 仓库 is not offered)
    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<TfrmSelectSell*>(o);
        EXPECT_EQ(d->windowTitle(), u"选择销售商品"_s);
        EXPECT_EQ(frmSellMan->ADOQuery1->recordCount(), 2);
        d->ui->BitBtn2->click();
        return 0;
    });
    scan(u"A100"_s);
    EXPECT_EQ(modals(), QStringList{u"TfrmSelectSell"_s});
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 0);
    EXPECT_EQ(pos->ui->Edit5->text(), u"A100"_s);   // not picked: the code stays

    ui.clear();
    ui.onModal([this](QObject* o) {
        auto* d = qobject_cast<TfrmSelectSell*>(o);
        // the type tree and the second item's colour rows
        EXPECT_EQ(d->ui->TreeView1->topLevelItem(0)->text(0), u"产品类型"_s);
        EXPECT_EQ(d->ui->TreeView1->topLevelItem(0)->childCount(), 2);
        EXPECT_TRUE(frmSellMan->ADOQuery1->locate(u"ID"_s, shop->blouse));
        EXPECT_EQ(d->ui->DBGridEh3->itemId(), shop->blouse);
        expectFitsSmallScreen(d);
        saveScreenshot(d);
        d->ui->BitBtn1->click();
        return d->result();
    });
    answerColourSize({}, {u"M"_s});   // one colour: ticked by the picker itself
    scan(u"A100"_s);
    EXPECT_EQ(modals(), (QStringList{u"TfrmSelectSell"_s, u"TfrmSelCC"_s}));
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::GoodsCode), u"A1002"_s);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Colour), u"红"_s);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Amount), u"120"_s);
    EXPECT_TRUE(frmSelectSell->Accepted);
    EXPECT_TRUE(pos->ui->Edit5->text().isEmpty());
}

TEST_F(SellManEntry, ACutBarcodeIsCheckedAgainstTheStockOfItsColourAndSize)
{
    TfrmSellMan* pos = showPos();
    // A1001 + colour 01 (红) + size 02 (M): red M holds 1
    scan(u"A10010102"_s);
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Barcode), u"A10010102"_s);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Colour), u"红"_s);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Size), u"M"_s);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::SizeSlot), u"2"_s);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::StockItemId), QString::number(shop->shirt));
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Amount), u"100"_s);
    EXPECT_TRUE(modals().isEmpty());

    // two wanted, one there
    pos->ui->Edit7->setText(u"2"_s);
    scan(u"A10010102"_s);
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|库存不足！"_s});
    EXPECT_EQ(ui.shown().last().icon, MsgIcon::Warning);
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    EXPECT_EQ(pos->ui->Edit5->selectedText(), u"A10010102"_s);

    struct Case {
        const char* code;
        const char* message;   // empty: refused without a word
    };
    const Case refused[] = {
        {"A10019902", ""},                                     // no colour of code 99
        {"A10010199", ""},                                     // no size of code 99
        {"A10020101", "messageBox|提示|库存不足！"},           // A1002 has no blue row
        {"Z99990101", "messageDlg|没有找到商品，或者该商品库存为０！！"},
        {"C3003", "messageDlg|没有找到商品，或者该商品库存为０！！"},   // none left
    };
    pos->ui->Edit7->setText(u"1"_s);
    for (const Case& c : refused) {
        ui.clear();
        scan(QString::fromUtf8(c.code));
        const QStringList expected = *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        EXPECT_EQ(messages(), expected) << c.code;
        EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 1) << c.code;
        EXPECT_EQ(pos->ui->Edit5->selectedText(), QString::fromUtf8(c.code)) << c.code;
    }
    EXPECT_EQ(pos->ui->Edit12->text(), u"100"_s);
}

TEST_F(SellManEntry, TheWindowSellsFromItsDepartmentOrFromAllOfThem)
{
    qm::loginSession().SaleStore = u"全部"_s;
    TfrmSellMan* pos = showPos();
    EXPECT_EQ(pos->ui->Edit21->text(), u"全部"_s);
    EXPECT_TRUE(pos->ui->Edit21->isReadOnly());

    // the cut code finds A1001 in 门店 and in 仓库: the cashier picks the stock item
    pos->ui->Edit7->setText(u"2"_s);
    ui.onModal([this](QObject* o) {
        auto* d = qobject_cast<TfrmSelectSell*>(o);
        EXPECT_FALSE(d->AddLines);
        EXPECT_EQ(frmSellMan->ADOQuery1->recordCount(), 2);
        EXPECT_TRUE(frmSellMan->ADOQuery1->locate(u"ID"_s, shop->shirtInStore));
        d->ui->BitBtn1->click();
        return d->result();
    });
    scan(u"A10010102"_s);
    EXPECT_TRUE(messages().isEmpty()) << joined(messages());
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Department), u"仓库"_s);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::StockItemId), QString::number(shop->shirtInStore));
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Quantity), u"2"_s);
}

TEST_F(SellManEntry, LinesArePricedByModeDiscountsAndRounding)
{
    struct Case {
        const char* name;
        bool member;
        bool stacked;
        bool round;
        const char* amount;
        const char* shown;
    };
    const Case cases[] = {
        {"retail 0.9", false, false, false, "89.1", "0.9"},
        {"retail 0.9 rounded", false, false, true, "89", "0.9"},
        {"member 0.8", true, false, false, "79.2", "0.8"},
        {"member stacked", true, true, false, "71.28", "0.8"},
        {"member stacked rounded", true, true, true, "71", "0.8"},
    };
    for (const Case& c : cases) {
        if (frmSellMan)
            frmSellMan->hide();
        setShopSettings(0.9, c.stacked, c.round);
        TfrmSellMan* pos = showPos();
        EXPECT_EQ(pos->ui->Edit23->text(), c.stacked ? u"是"_s : u"否"_s) << c.name;
        if (c.member) {
            press(Qt::Key_F1);
            ASSERT_TRUE(pos->ui->RadioButton2->isChecked()) << c.name;
            ASSERT_TRUE(pos->ui->Edit1->hasFocus()) << c.name;
            pos->ui->Edit1->setText(u"M001"_s);
            QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
            EXPECT_EQ(pos->ui->Edit22->text(), u"0.8"_s) << c.name;
        }
        scan(u"B2002"_s);
        ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1) << c.name;
        EXPECT_EQ(field(pos->ui->ListView1, 0, L::Amount), QString::fromUtf8(c.amount)) << c.name;
        EXPECT_EQ(field(pos->ui->ListView1, 0, L::Discount), QString::fromUtf8(c.shown)) << c.name;
        EXPECT_EQ(pos->ui->Edit12->text(), QString::fromUtf8(c.amount)) << c.name;
    }
}

TEST_F(SellManEntry, EntryRefusesWhatItCannotPrice)
{
    TfrmSellMan* pos = showPos();
    // Enter on an empty code box: on to the cash box
    scan(u"  "_s);
    EXPECT_TRUE(pos->ui->Edit18->hasFocus());

    // member mode needs a card number first (looked up or not)
    press(Qt::Key_F1);
    scan(u"B2002"_s);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|您选择了会员销售！请输入会员卡号！"_s});
    EXPECT_TRUE(pos->ui->Edit1->hasFocus());
    press(Qt::Key_F1);

    struct Case {
        const char* quantity;
        const char* discount;
        const char* message;
        QWidget* focus;
    };
    const Case cases[] = {
        {"", "1", "messageDlg|销售数量输入错误！请检查！", pos->ui->Edit7},
        {"1", " ", "messageDlg|销售折扣输入错误！请检查！", pos->ui->EDIT8},
        {"x", "1", "messageDlg|销售数量【x】不是有效的数字！", pos->ui->Edit7},
        {"1", "九折", "messageDlg|折扣【九折】不是有效的数字！", pos->ui->EDIT8},
        // a factor below 0 would price the line negative, however large it is
        {"1", "-0.5", "messageDlg|销售折扣不能小于0！", pos->ui->EDIT8},
        {"1", "-20", "messageDlg|销售折扣不能小于0！", pos->ui->EDIT8},
    };
    for (const Case& c : cases) {
        ui.clear();
        pos->ui->Edit7->setText(QString::fromUtf8(c.quantity));
        pos->ui->EDIT8->setEditText(QString::fromUtf8(c.discount));
        scan(u"B2002"_s);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)}) << c.message;
        EXPECT_TRUE(c.focus->hasFocus()) << c.message;
        EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 0) << c.message;
        EXPECT_EQ(pos->ui->Edit12->text(), u"0.0"_s) << c.message;
    }

    // A member type's factor stored below 0 before the types refused one (a restored
    // backup) would price the member's goods below 0, and the bill pay the member.
    db().exec(u"insert into [会员类型] ([类型名称],[会员折扣]) values ('旧卡',-0.5)"_s);
    db().exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分],[累计消费],[消费次数]) "
              "values ('N001','钱八','旧卡',100,0,0,0)"_s);
    pos->ui->Edit7->setText(u"1"_s);
    pos->ui->EDIT8->setEditText(u"1"_s);
    press(Qt::Key_F1);
    pos->ui->Edit1->setText(u"N001"_s);
    QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
    ASSERT_EQ(pos->ui->Edit2->text(), u"钱八"_s);
    ui.clear();
    scan(u"B2002"_s);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|会员折扣不能小于0！"_s});
    EXPECT_TRUE(pos->ui->Edit1->hasFocus());
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 0);
    EXPECT_EQ(pos->ui->Edit12->text(), u"0.0"_s);
}

TEST_F(SellManEntry, GiftLinesCostNothingAndMoveBetweenTheLists)
{
    setShopSettings(0.9, true, false);
    TfrmSellMan* pos = showPos();
    EXPECT_TRUE(pos->ui->Panel5->isHidden());
    pos->ui->CheckBox3->click();   // 送赠品
    EXPECT_FALSE(pos->ui->Panel5->isHidden());

    // a stacked member line: 99 x 0.9 x 0.8
    press(Qt::Key_F1);
    pos->ui->Edit1->setText(u"M001"_s);
    QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
    scan(u"B2002"_s);
    ASSERT_EQ(pos->ui->Edit12->text(), u"71.28"_s);

    press(Qt::Key_F3);
    EXPECT_TRUE(pos->ui->RadioButton4->isChecked());
    scan(u"A10010101"_s);   // red S into the gift list
    ASSERT_EQ(qm::lineCount(pos->ui->ListView2), 1);
    EXPECT_EQ(field(pos->ui->ListView2, 0, L::Amount), u"0"_s);
    EXPECT_EQ(field(pos->ui->ListView2, 0, L::Colour), u"红"_s);
    EXPECT_EQ(pos->ui->Edit12->text(), u"71.28"_s);
    EXPECT_EQ(pos->ui->Label13->text(), u"1"_s);
    press(Qt::Key_F3);
    EXPECT_TRUE(pos->ui->RadioButton3->isChecked());

    // ↓ without a selected line asks for one; with it, the line becomes a gift
    pos->ui->Button1->click();
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|请选中商品！"_s});
    select(pos->ui->ListView1, 0);
    pos->ui->Button1->click();
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 0);
    ASSERT_EQ(qm::lineCount(pos->ui->ListView2), 2);
    EXPECT_EQ(field(pos->ui->ListView2, 1, L::Amount), u"0"_s);
    EXPECT_EQ(pos->ui->Edit12->text(), u"0"_s);
    EXPECT_EQ(pos->ui->Label13->text(), u"0"_s);

    // ↑ prices it again from its own fields: the member discount alone shows, 99 x 0.8
    select(pos->ui->ListView2, 1);
    pos->ui->Button2->click();
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Amount), u"79.2"_s);
    EXPECT_EQ(pos->ui->Edit12->text(), u"79.2"_s);
    EXPECT_EQ(pos->ui->Label13->text(), u"1"_s);

    // a double click on a gift line takes it away; the totals stay
    ASSERT_EQ(qm::lineCount(pos->ui->ListView2), 1);
    select(pos->ui->ListView2, 0);
    emit pos->ui->ListView2->doubleClicked(pos->ui->ListView2->model()->index(0, 0, pos->ui->ListView2->rootIndex()));
    EXPECT_EQ(qm::lineCount(pos->ui->ListView2), 0);
    EXPECT_EQ(pos->ui->Edit12->text(), u"79.2"_s);
}

TEST_F(SellManEntry, WithoutTheGiftRightTheTargetAndTheLinesStayPut)
{
    qm::loginSession().CanGiveGifts = false;
    home.writeIni(u"setini/init_ini.ini"_s, u"[setpos]\nissong=1\n"_s);
    TfrmSellMan* pos = showPos();
    EXPECT_FALSE(pos->ui->Panel5->isHidden());
    EXPECT_FALSE(pos->ui->Panel6->isEnabled());
    press(Qt::Key_F3);
    EXPECT_TRUE(pos->ui->RadioButton3->isChecked());
    scan(u"B2002"_s);
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    EXPECT_EQ(qm::lineCount(pos->ui->ListView2), 0);
}

TEST_F(SellManEntry, F7EditsTheSelectedLineAndDelTakesItAway)
{
    TfrmSellMan* pos = showPos();
    press(Qt::Key_Delete);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|请先输入要销售的商品信息！"_s});
    press(Qt::Key_F7);
    EXPECT_EQ(messages().size(), 2);

    scan(u"B2002"_s);
    scan(u"A10010101"_s);
    ASSERT_EQ(pos->ui->Edit12->text(), u"199"_s);
    ui.clear();

    // nothing selected: neither key does anything
    pos->ui->Edit5->setFocus();
    press(Qt::Key_F7);
    press(Qt::Key_Delete);
    EXPECT_TRUE(modals().isEmpty());
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 2);

    // the editor: a number it refuses, then quantity 3 at 0.9, rounded to a whole unit
    select(pos->ui->ListView1, 0);
    pos->ui->Edit5->setFocus();
    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<TfrmXg*>(o);
        EXPECT_EQ(d->windowTitle(), u"修改销售信息"_s);
        EXPECT_EQ(d->ui->Label2->text(), u"B2002"_s);
        EXPECT_EQ(d->ui->Edit1->text(), u"99"_s);
        EXPECT_EQ(d->ui->Edit3->text(), u"99"_s);
        d->ui->Edit2->setText(u"三"_s);
        d->ui->BitBtn1->click();
        d->ui->Edit2->clear();
        d->ui->BitBtn1->click();
        d->ui->Edit2->setText(u"3"_s);
        EXPECT_EQ(d->ui->Edit3->text(), u"297"_s);
        d->ui->EDIT8->setEditText(u"0.9"_s);
        EXPECT_EQ(d->ui->Edit3->text(), u"267"_s);   // 267.3
        expectFitsSmallScreen(d);
        saveScreenshot(d);
        d->ui->BitBtn1->click();
        return d->result();
    });
    press(Qt::Key_F7);
    EXPECT_EQ(messages(), (QStringList{u"messageBox|警告|数量输入错误！请检查！"_s,
                                       u"messageBox|警告|数量不能为空！"_s}));
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Quantity), u"3"_s);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Discount), u"0.9"_s);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Amount), u"267"_s);
    EXPECT_EQ(pos->ui->Edit12->text(), u"367"_s);
    EXPECT_EQ(pos->ui->Label13->text(), u"4"_s);

    // cancelled: nothing changes
    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<TfrmXg*>(o);
        d->ui->Edit2->setText(u"9"_s);
        d->ui->BitBtn2->click();
        return d->result();
    });
    press(Qt::Key_F7);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Quantity), u"3"_s);
    EXPECT_EQ(pos->ui->Edit12->text(), u"367"_s);

    // Del from the code box takes the selected line, not a character
    pos->ui->Edit5->setText(u"A1"_s);
    pos->ui->Edit5->setFocus();
    pos->ui->Edit5->setCursorPosition(0);
    select(pos->ui->ListView1, 1);
    pos->ui->Edit5->setFocus();
    press(Qt::Key_Delete);
    EXPECT_EQ(pos->ui->Edit5->text(), u"A1"_s);
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    EXPECT_EQ(pos->ui->Edit12->text(), u"267"_s);
    EXPECT_EQ(pos->ui->Label13->text(), u"3"_s);

    // the editor keeps quantity and discount as typed, as the entry does
    select(pos->ui->ListView1, 0);
    pos->ui->Edit5->setFocus();
    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<TfrmXg*>(o);
        d->ui->Edit2->setText(u"1.50"_s);
        d->ui->EDIT8->setEditText(u"0.90"_s);
        d->ui->BitBtn1->click();
        return d->result();
    });
    press(Qt::Key_F7);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Quantity), u"1.50"_s);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Discount), u"0.90"_s);
    EXPECT_EQ(pos->ui->Label13->text(), u"1.5"_s);
}

// The line editor's discount is a factor as the entry's is: below 0, however large, 确定
// refuses it with the focus on the box, and the total does not follow it meanwhile. A total
// rounded off below 0 for goods sold is refused the same way: the customer would be paid for
// taking them. Either way the line keeps its discount and amount.
TEST_F(SellManEntry, TheEditorRefusesADiscountOrATotalBelowZero)
{
    qm::loginSession().CanRoundOff = true;
    TfrmSellMan* pos = showPos();
    scan(u"B2002"_s);
    select(pos->ui->ListView1, 0);
    const struct {
        const char* name;
        QString discount;
        QString total;   // typed over the total; empty: left as the editor computes it
        QString message;
    } cases[] = {
        {"discount below 0", u"-0.5"_s, {}, u"折扣不能小于0！"_s},
        {"discount minus 0", u"-0"_s, {}, u"折扣不能小于0！"_s},
        {"discount far below 0", u"-20"_s, {}, u"折扣不能小于0！"_s},
        {"total below 0", u"1"_s, u"-50"_s, u"合计不能小于0！"_s},
        {"total a cent below 0", u"1"_s, u"-0.01"_s, u"合计不能小于0！"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        QString total;
        bool onTheBox = false;
        ui.onModal([&](QObject* o) {
            auto* d = qobject_cast<TfrmXg*>(o);
            d->ui->EDIT8->setEditText(c.discount);
            if (!c.total.isEmpty())
                d->ui->Edit3->setText(c.total);
            total = d->ui->Edit3->text();
            d->ui->BitBtn1->click();
            onTheBox = d->focusWidget() == (c.total.isEmpty() ? static_cast<QWidget*>(d->ui->EDIT8) : d->ui->Edit3);
            if (d->isVisible())
                d->ui->BitBtn2->click();
            return d->result();
        });
        press(Qt::Key_F7);
        EXPECT_EQ(messages(), QStringList{u"messageBox|警告|"_s + c.message}) << joined(messages());
        EXPECT_EQ(total, c.total.isEmpty() ? u"99"_s : c.total);
        EXPECT_TRUE(onTheBox);
        EXPECT_EQ(field(pos->ui->ListView1, 0, L::Discount), u"1"_s);
        EXPECT_EQ(field(pos->ui->ListView1, 0, L::Amount), u"99"_s);
        EXPECT_EQ(pos->ui->Edit12->text(), u"99"_s);
    }

    // rounded off to nothing, the line goes for 0
    ui.clear();
    qm::test::playNextModal<TfrmXg>(ui, [](TfrmXg* d) {
        d->ui->Edit3->setText(u"0"_s);
        d->ui->BitBtn1->click();
    });
    press(Qt::Key_F7);
    EXPECT_TRUE(messages().isEmpty()) << joined(messages());
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Amount), u"0"_s);
    EXPECT_EQ(pos->ui->Edit12->text(), u"0"_s);
}

TEST_F(SellManEntry, TheEditorsRightsDecideDiscountAndRoundOff)
{
    qm::loginSession().CanDiscount = false;
    qm::loginSession().CanRoundOff = false;
    TfrmSellMan* pos = showPos();
    scan(u"B2002"_s);
    select(pos->ui->ListView1, 0);
    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<TfrmXg*>(o);
        EXPECT_FALSE(d->ui->EDIT8->isEnabled());
        EXPECT_TRUE(d->ui->Edit3->isReadOnly());
        d->ui->BitBtn2->click();
        return 0;
    });
    press(Qt::Key_F7);
    qm::loginSession().CanRoundOff = true;
    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<TfrmXg*>(o);
        EXPECT_FALSE(d->ui->Edit3->isReadOnly());
        d->ui->Edit3->setText(u"90"_s);   // rounded off by hand
        d->ui->BitBtn1->click();
        return d->result();
    });
    press(Qt::Key_F7);
    EXPECT_EQ(pos->ui->Edit12->text(), u"90"_s);
}

TEST_F(SellManEntry, TheSalesmanGoesToTheLinesThatHaveNone)
{
    TfrmSellMan* pos = showPos();
    scan(u"B2002"_s);
    pos->ui->ComboBox1->setEditText(u"王五"_s);
    scan(u"A10010101"_s);
    EXPECT_EQ(column(pos->ui->ListView1, L::Salesman), (QStringList{u""_s, u"王五"_s}));

    pos->ui->ComboBox1->setCurrentIndex(1);
    emit pos->ui->ComboBox1->activated(1);
    EXPECT_EQ(column(pos->ui->ListView1, L::Salesman), (QStringList{u"赵六"_s, u"王五"_s}));
    EXPECT_TRUE(pos->ui->Edit5->hasFocus());
}

TEST_F(SellManEntry, TheAdvancedSearchSellsWhatTheStockQueryFinds)
{
    TfrmSellMan* pos = showPos();
    const auto query = [this](const QString& code) {
        ui.onModal([code](QObject* o) {
            auto* d = qobject_cast<TfrmSellCunIf*>(o);
            EXPECT_NE(d, nullptr);
            if (!d)
                return 0;
            d->ui->Edit1->setText(code);
            d->ui->BitBtn1->click();
            return d->result();
        });
    };
    query(u"A1002"_s);
    answerColourSize({}, {u"M"_s});
    pos->ui->Button4->click();
    EXPECT_EQ(modals(), (QStringList{u"TfrmSellCunIf"_s, u"TfrmSelCC"_s}));
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::GoodsCode), u"A1002"_s);
    EXPECT_TRUE(pos->ui->Edit5->hasFocus());

    ui.clear();
    query(u"C3003"_s);   // found, but none left
    pos->ui->Button4->click();
    query(u"Z9"_s);
    pos->ui->Button4->click();
    EXPECT_EQ(messages(), (QStringList{u"messageBox|提示|当前商品库存不足！"_s,
                                       u"messageDlg|没有找到匹配的库存商品！"_s}));
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 1);

    // dismissed: nothing searched
    ui.clear();
    ui.onModal([](QObject* o) {
        qobject_cast<TfrmSellCunIf*>(o)->ui->BitBtn3->click();
        return 0;
    });
    pos->ui->Button4->click();
    EXPECT_TRUE(messages().isEmpty());
}

// A failure behind the till's query, the colour x size picker's 选中 and the goods
// picker's query is told in the shop's words; each window stays usable and nothing is added.
TEST_F(SellManEntry, TheQueriesAndThePickersAreGuarded)
{
    TfrmSellMan* pos = showPos();
    ui.onModal([this](QObject* o) {
        auto* d = qobject_cast<TfrmSellCunIf*>(o);
        EXPECT_NE(d, nullptr);
        if (!d)
            return 0;
        d->ui->Edit1->setText(u"A1002"_s);
        d->ui->BitBtn1->click();
        // the list the till opens on the condition cannot be read
        db().exec(u"alter table [销售库存] rename to [销售库存旧]"_s);
        return d->result();
    });
    pos->ui->Button4->click();
    db().exec(u"alter table [销售库存旧] rename to [销售库存]"_s);

    ui.onModal([this](QObject* o) {
        auto* d = qobject_cast<TfrmSelCC*>(o);
        EXPECT_NE(d, nullptr);
        if (!d)
            return 0;
        tick(d->ui->ListView1, {u"红"_s});
        tick(d->ui->ListView2, {u"S"_s});
        db().exec(u"alter table [尺码汇总] rename to [尺码汇总旧]"_s);
        d->ui->BitBtn1->click();
        db().exec(u"alter table [尺码汇总旧] rename to [尺码汇总]"_s);
        EXPECT_TRUE(d->isVisible());
        d->ui->BitBtn2->click();
        return d->result();
    });
    scan(u"A1001"_s);

    // the goods picker's own query
    ui.onModal([this](QObject* o) {
        auto* d = qobject_cast<TfrmSelectSell*>(o);
        EXPECT_NE(d, nullptr);
        if (!d)
            return 0;
        ui.onModal([this](QObject* q) {
            auto* query = qobject_cast<TfrmSellCunIf*>(q);
            EXPECT_NE(query, nullptr);
            if (!query)
                return 0;
            query->ui->Edit1->setText(u"A1002"_s);
            query->ui->BitBtn1->click();
            db().exec(u"alter table [销售库存] rename to [销售库存旧]"_s);
            return query->result();
        });
        d->ui->BitBtn3->click();
        db().exec(u"alter table [销售库存旧] rename to [销售库存]"_s);
        EXPECT_TRUE(d->isVisible());
        d->ui->BitBtn2->click();
        return 0;
    });
    scan(u"A100"_s);

    const QString failed = u"messageDlg|数据库操作失败，本次操作没有完成！"_s;
    EXPECT_EQ(messages(), (QStringList{failed, failed, failed})) << joined(messages());
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 0);
}

TEST_F(SellManEntry, F9SavesTheBillAndStartsANewOne)
{
    TfrmSellMan* pos = showPos();
    press(Qt::Key_F9);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|请输入要销售的商品信息！"_s});

    scan(u"B2002"_s);
    const QString number = pos->Bill->billNo;
    ui.clear();
    pos->ui->Edit18->setFocus();
    pos->ui->Edit18->setText(u"100"_s);
    EXPECT_EQ(pos->ui->Edit14->text(), u"1.00"_s);
    QTest::keyClick(pos->ui->Edit18, Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s});
    EXPECT_EQ(db().scalar(u"select [应收金额] from [销售汇总] where [单号]=?"_s, {number}).toDouble(), 99.0);
    EXPECT_EQ(db().scalar(u"select [库存总量] from [销售库存] where [ID]=?"_s, {shop->belt}).toDouble(), 19.0);
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 0);
    EXPECT_EQ(pos->Bill->billNo, u"2026121401001"_s);
}

// The searches on each engine: codes, barcodes and the cut code, all bound.
class SellManEngines : public SellManEntry, public ::testing::WithParamInterface<Engine> {
protected:
    Engine engine() const override { return GetParam(); }
};

TEST_P(SellManEngines, CodesBarcodesAndCutCodesAreFoundOnEachEngine)
{
    TfrmSellMan* pos = showPos();
    scan(u"b2002"_s);   // codes match without regard to case
    scan(u"4567890"_s);
    scan(u"A10010203"_s);
    // a typed quote, percent or underscore is a character like any other
    for (const QString& odd : {u"B2'"_s, u"%"_s, u"_2002"_s})
        scan(odd);
    EXPECT_EQ(column(pos->ui->ListView1, L::GoodsCode), (QStringList{u"B2002"_s, u"B2002"_s, u"A1001"_s}));
    EXPECT_EQ(pos->ui->Edit12->text(), u"298"_s);
    EXPECT_EQ(modals(), QStringList{});
}

// Goods whose stored price is below 0 (older data) are not sold below 0 however the cashier
// rings them up: the price is named, the code stays selected for another go, no line is
// added. As a gift such goods cost nothing, and they stay a gift.
TEST_P(SellManEngines, GoodsPricedBelowZeroAreNotRungUp)
{
    SellManShop::item(db(), u"D4004"_s, u"领带"_s, u"门店"_s, u"不用二维表录入"_s, u"不需要"_s, 5, -50,
                      u"6909999900001"_s);
    const qint64 coat = SellManShop::item(db(), u"E5005"_s, u"外套"_s, u"门店"_s, u"颜色尺码都需要"_s, u"标准"_s, 3,
                                          -50, u"E5005"_s);
    SellManShop::colourRow(db(), coat, u"红"_s, {{1, 3}});
    TfrmSellMan* pos = showPos();

    struct Case {
        const char* name;
        QString code;
        bool colourSize;   // the colour x size picker asks
    };
    const Case cases[] = {
        {"goods code", u"D4004"_s, false},
        {"barcode", u"6909999900001"_s, false},
        {"cut barcode", u"E50050101"_s, false},
        {"colour x size picker", u"E5005"_s, true},
    };
    const auto ringUp = [&](const Case& c) {
        SCOPED_TRACE(c.name);
        ui.clear();
        if (c.colourSize)
            answerColourSize({}, {u"S"_s});
        const QString receivable = pos->ui->Edit12->text();
        scan(c.code);
        EXPECT_EQ(messages(), QStringList{u"messageDlg|销售价格不能小于0！"_s});
        EXPECT_EQ(ui.shown().last().icon, MsgIcon::Warning);
        EXPECT_TRUE(pos->ui->Edit5->hasFocus());
        EXPECT_EQ(pos->ui->Edit5->selectedText(), c.code);
        EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 0);
        EXPECT_EQ(pos->ui->Edit12->text(), receivable);
    };
    for (const Case& c : cases)
        ringUp(c);
    // a pick refused leaves no trace on the next: goods priced above 0 are rung up through
    // the same picker, and the code box is cleared for the next code
    ui.clear();
    answerColourSize({}, {u"M"_s});
    scan(u"A1002"_s);
    EXPECT_EQ(messages(), QStringList{});
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    EXPECT_EQ(field(pos->ui->ListView1, 0, L::Amount), u"120"_s);
    EXPECT_TRUE(pos->ui->Edit5->text().isEmpty());
    select(pos->ui->ListView1, 0);
    press(Qt::Key_Delete);
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 0);
    // at the member's price as well
    press(Qt::Key_F1);
    pos->ui->Edit1->setText(u"M001"_s);
    QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
    ASSERT_EQ(pos->ui->Edit22->text(), u"0.8"_s);
    for (const Case& c : cases)
        ringUp(c);

    pos->ui->CheckBox3->click();   // 送赠品
    press(Qt::Key_F3);
    ASSERT_TRUE(pos->ui->RadioButton4->isChecked());
    ui.clear();
    scan(u"D4004"_s);
    ASSERT_EQ(qm::lineCount(pos->ui->ListView2), 1);
    EXPECT_EQ(field(pos->ui->ListView2, 0, L::Amount), u"0"_s);
    select(pos->ui->ListView2, 0);
    pos->ui->Button2->click();
    EXPECT_EQ(messages(), QStringList{u"messageDlg|销售价格不能小于0！"_s});
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 0);
    EXPECT_EQ(qm::lineCount(pos->ui->ListView2), 1);
    EXPECT_EQ(pos->ui->Edit12->text(), u"0"_s);
    EXPECT_EQ(db().scalar(u"select [库存总量] from [销售库存] where [服装编码]='D4004'"_s).toDouble(), 5.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SellManEngines, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
