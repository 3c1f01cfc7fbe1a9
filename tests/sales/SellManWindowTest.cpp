// The POS window itself: what it shows, the new bill, the modes and the member panel, the
// hot keys, the options, the side buttons with their rights, the screen lock and leaving.

#include "core/platform/CardReader.h"
#include "core/platform/SkinEngine.h"
#include "core/ui/login/WindowRegistry.h"
#include "sales/ReceiptPort.h"
#include "sales/ui/PosOpeners.h"
#include "sales/ui/jsDlg.h"
#include "tests/sales/SellManFixture.h"
#include "tests/support/SmallScreen.h"
#include "ui_Tfrmjs.h"
#include "ui_TfrmSellMan.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstring>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

// A card reader whose card is whatever the test puts on it; no card fails the read.
class FakeReader : public CardReader {
public:
    // When empty, read() fails with 1 and leaves the buffer alone. When set, its bytes are copied
    // into a buffer that was zeroed first, so the card must be shorter than BufferSize for a
    // terminating zero to remain.
    std::optional<QByteArray> card;
    // Counts every call to read(), failed ones included. The F12 test relies on this to prove the
    // reader was never touched outside member mode.
    int reads = 0;
    // Opening always succeeds, so an absent card shows up only as a failed read.
    int open(int) override { return 0; }
    int read(int, char* buffer) override
    {
        ++reads;
        if (!card)
            return 1;
        // Zeroing first means a short card never carries bytes left over from an earlier, longer
        // one.
        std::memset(buffer, 0, BufferSize);
        std::memcpy(buffer, card->constData(), size_t(card->size()));
        return 0;
    }
    // Every write fails. No test here writes a card.
    int write(int, const char*) override { return 1; }
};

// Records the windows the side buttons open, and puts back what was registered before.
class PosOpenerRecorder {
public:
    // Covers SpeedButton4 through SpeedButton21, 18 names. Each button's registered opener is
    // swapped for one that only appends the name to opened, so a click proves which window would
    // open without opening it.
    PosOpenerRecorder()
    {
        for (int n = 4; n <= 21; ++n) {
            const QString name = u"SpeedButton"_s + QString::number(n);
            // The current opener must be saved before the recording one is registered. In the
            // other order, posOpener would return the recorder and the destructor would leave it
            // behind.
            m_saved.append({name, posOpener(name)});
            // The lambda captures this, so the recorder has to outlive every click it records.
            registerPosOpener(name, [this, name] { opened << name; });
        }
    }
    // Puts back each saved opener, an empty one included, so later tests see the registrations as
    // they were.
    ~PosOpenerRecorder()
    {
        for (const auto& [name, open] : m_saved)
            registerPosOpener(name, open);
    }
    // Names in click order, duplicates kept. Tests clear it between cases.
    QStringList opened;

private:
    QList<std::pair<QString, Opener>> m_saved;
};

using SellManWindow = SellManTest;

TEST_F(SellManWindow, ShowingReadsTheSettingsAndStartsABill)
{
    // The values reappear below as the discount combo's 0.9, Edit23's 否 and Bill->roundAmounts.
    setShopSettings(0.9, false, true);
    // The stored 消费金额 of 20 is expected back as Bill->pointsRate.
    db().exec(u"update [系统信息] set [消费金额]=?"_s, {20.0});
    // The three keys drive CheckBox1 to CheckBox3. issong=1 also makes Panel5, the gift area,
    // visible.
    home.writeIni(u"setini/init_ini.ini"_s, u"[SetPos]\nispos=1\nisbox=0\nissong=1\n"_s);
    TfrmSellMan* pos = showPos();

    EXPECT_EQ(pos->windowTitle(), u"岚禾服装前台ＰＯＳ销售系统"_s);
    EXPECT_TRUE(SkinEngine::instance().isRegistered(pos));
    EXPECT_EQ(pos->ui->EDIT8->currentText(), u"0.9"_s);
    EXPECT_EQ(pos->ui->Edit23->text(), u"否"_s);
    EXPECT_TRUE(pos->Bill->roundAmounts);
    EXPECT_EQ(pos->Bill->pointsRate, 20);
    EXPECT_TRUE(pos->ui->CheckBox1->isChecked());
    EXPECT_FALSE(pos->ui->CheckBox2->isChecked());
    EXPECT_TRUE(pos->ui->CheckBox3->isChecked());
    EXPECT_FALSE(pos->ui->Panel5->isHidden());
    QStringList salesmen;
    for (int i = 0; i < pos->ui->ComboBox1->count(); ++i)
        salesmen << pos->ui->ComboBox1->itemText(i);
    EXPECT_EQ(salesmen, (QStringList{u"王五"_s, u"赵六"_s}));
    // Both salesmen are listed, but none is preselected.
    EXPECT_TRUE(pos->ui->ComboBox1->currentText().isEmpty());

    // the header: operator, weekday, clock; right-aligned in that order from the right
    EXPECT_EQ(pos->ui->Label24->text(), u"店员甲"_s);
    EXPECT_EQ(pos->ui->Label26->text(), u" 星期一"_s);
    EXPECT_EQ(pos->ui->Label25->text(), u"2026-12-14 10:30:15"_s);
    // Header labels are laid out right to left. Each one's right edge sits 20 pixels left of the
    // previous one's start. For example, if Image1 is 1000 wide, Label24 ends at x 979, because
    // right()+1 is 980.
    EXPECT_EQ(pos->ui->Label24->geometry().right() + 1, pos->ui->Image1->width() - 20);
    EXPECT_EQ(pos->ui->Label23->geometry().right() + 1, pos->ui->Label24->x() - 20);
    EXPECT_EQ(pos->ui->Label26->geometry().right() + 1, pos->ui->Label23->x() - 20);
    EXPECT_EQ(pos->ui->Label25->geometry().right() + 1, pos->ui->Label26->x() - 20);

    // the empty bill
    EXPECT_EQ(pos->Bill->billNo, u"2026121401000"_s);
    // The opening bill is filled from defaults: store 门店, quantity 1, discount 1, and zero totals
    // in each money box.
    EXPECT_EQ(pos->ui->Edit21->text(), u"门店"_s);
    EXPECT_EQ(pos->ui->Edit7->text(), u"1"_s);
    EXPECT_EQ(pos->ui->Edit22->text(), u"1"_s);
    EXPECT_EQ(pos->ui->Edit11->text(), u"合计￥"_s);
    EXPECT_EQ(pos->ui->Edit12->text(), u"0.0"_s);
    for (QLineEdit* e : {pos->ui->Edit10, pos->ui->Edit15, pos->ui->Edit16, pos->ui->Edit17})
        EXPECT_EQ(e->text(), u"0.0"_s) << e->objectName().toStdString();
    EXPECT_EQ(pos->ui->Edit18->text(), u"0"_s);
    EXPECT_EQ(pos->ui->Edit14->text(), u"0.00"_s);
    EXPECT_EQ(pos->ui->Label13->text(), u"0"_s);
    EXPECT_TRUE(pos->ui->RadioButton1->isChecked());
    EXPECT_TRUE(pos->ui->RadioButton3->isChecked());
    EXPECT_FALSE(pos->ui->Edit1->isEnabled());
    // Focus starts in the scanning box, so the first scan needs no click.
    EXPECT_TRUE(pos->ui->Edit5->hasFocus());
    // Caption depends on TfrmSellMan::setFrontDeskProgram, which the next test flips.
    EXPECT_EQ(pos->sideButton(21)->text(), u"【自定内容】"_s);   // the back-office caption

    // the clock ticks on its own time
    EXPECT_EQ(pos->Timer1->interval(), 1000);
    EXPECT_TRUE(pos->Timer1->isActive());
    // Fixing the clock and calling the tick slot directly checks the display without waiting a
    // real second.
    Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(18, 5, 9)));
    pos->Timer1Timer();
    EXPECT_EQ(pos->ui->Label25->text(), u"2026-12-14 18:05:09"_s);
}

TEST_F(SellManWindow, AnUnreadableDefaultDiscountShowsOneAndTheFrontDeskHasItsCaption)
{
    // A null default discount must fall back to 1 rather than leave the combo blank.
    db().exec(u"update [系统信息] set [默认折扣]=null"_s);
    // The flag is static and read while showing. It is set only around showPos and cleared
    // straight after so later tests start from the default.
    TfrmSellMan::setFrontDeskProgram(true);
    TfrmSellMan* pos = showPos();
    TfrmSellMan::setFrontDeskProgram(false);
    EXPECT_EQ(pos->ui->EDIT8->currentText(), u"1"_s);
    EXPECT_EQ(pos->sideButton(21)->text(), u"【自定票据】"_s);
}

TEST_F(SellManWindow, F8ClearsTheBillAndDrawsANewNumber)
{
    TfrmSellMan* pos = showPos();
    // F1 switches to member mode, enabling Edit1 for the card number.
    press(Qt::Key_F1);
    pos->ui->Edit1->setText(u"M001"_s);
    QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
    scan(u"B2002"_s);
    pos->ui->Edit19->setText(u"老顾客"_s);
    pos->ui->Edit7->setText(u"3"_s);
    pos->ui->ComboBox1->setEditText(u"王五"_s);
    pos->ui->Edit15->setText(u"20"_s);
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);

    // F8 must undo all of the above: member mode, card and member fields, quantity, salesman,
    // lines and tenders.
    press(Qt::Key_F8);
    EXPECT_EQ(pos->Bill->billNo, u"2026121401001"_s);   // the abandoned number stays used
    // The stored counter is checked as well as the bill number, so renumbering only in memory
    // would not pass.
    EXPECT_EQ(db().scalar(u"select [号码] from [单据号]"_s).toInt(), 1002);
    EXPECT_TRUE(pos->ui->RadioButton1->isChecked());
    for (QLineEdit* e : {pos->ui->Edit1, pos->ui->Edit2, pos->ui->Edit3, pos->ui->Edit4, pos->ui->Edit9, pos->ui->Edit19})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_EQ(pos->ui->Edit7->text(), u"1"_s);
    EXPECT_EQ(pos->ui->Edit22->text(), u"1"_s);
    EXPECT_TRUE(pos->ui->ComboBox1->currentText().isEmpty());
    // Clearing the salesman text keeps both names in the list.
    EXPECT_EQ(pos->ui->ComboBox1->count(), 2);
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 0);
    for (QLineEdit* e : {pos->ui->Edit10, pos->ui->Edit15, pos->ui->Edit16, pos->ui->Edit17})
        EXPECT_EQ(e->text(), u"0.0"_s) << e->objectName().toStdString();
    EXPECT_EQ(pos->ui->Edit12->text(), u"0.0"_s);
    EXPECT_EQ(pos->ui->Edit18->text(), u"0"_s);
    EXPECT_EQ(pos->ui->Edit14->text(), u"0.00"_s);
    EXPECT_TRUE(pos->ui->Edit5->hasFocus());
}

TEST_F(SellManWindow, HotKeysWorkWhereverTheFocusIs)
{
    TfrmSellMan* pos = showPos();
    struct Case {
        QWidget* from;
        Qt::Key key;
        QWidget* to;
    };
    // Each key is pressed from a box other than its target, including the list and the salesman
    // combo. So the keys cannot depend on which box holds focus.
    const Case cases[] = {
        {pos->ui->Edit19, Qt::Key_F2, pos->ui->Edit5},     {pos->ui->Edit5, Qt::Key_F4, pos->ui->Edit7},
        {pos->ui->Edit7, Qt::Key_F5, pos->ui->EDIT8},      {pos->ui->ListView1, Qt::Key_F6, pos->ui->ComboBox1},
        {pos->ui->ComboBox1, Qt::Key_F2, pos->ui->Edit5},  {pos->ui->Edit18, Qt::Key_F4, pos->ui->Edit7},
    };
    for (const Case& c : cases) {
        c.from->setFocus();
        press(c.key);
        EXPECT_TRUE(c.to->hasFocus()) << c.to->objectName().toStdString();
    }
    // F4 takes the quantity ready to be overtyped
    EXPECT_EQ(pos->ui->Edit7->selectedText(), u"1"_s);

    // F1 switches the mode back and forth, from any box
    pos->ui->Edit19->setFocus();
    // F1 from an unrelated box both toggles the radio buttons and moves focus to the box that mode
    // needs.
    press(Qt::Key_F1);
    EXPECT_TRUE(pos->ui->RadioButton2->isChecked());
    EXPECT_TRUE(pos->ui->Edit1->isEnabled());
    EXPECT_TRUE(pos->ui->Edit1->hasFocus());
    press(Qt::Key_F1);
    EXPECT_TRUE(pos->ui->RadioButton1->isChecked());
    EXPECT_FALSE(pos->ui->Edit1->isEnabled());
    EXPECT_TRUE(pos->ui->Edit5->hasFocus());

    // Enter moves along the tender boxes to the cash box
    for (QLineEdit* e : {pos->ui->Edit10, pos->ui->Edit15, pos->ui->Edit16, pos->ui->Edit17}) {
        // Each of the four tender boxes jumps straight to the cash box Edit18 on Return, not to
        // the next tender box.
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_TRUE(pos->ui->Edit18->hasFocus()) << e->objectName().toStdString();
    }
    // Return in the line list sends focus back to the scanning box for the next item.
    pos->ui->ListView1->setFocus();
    QTest::keyClick(pos->ui->ListView1, Qt::Key_Return);
    EXPECT_TRUE(pos->ui->Edit5->hasFocus());
}

TEST_F(SellManWindow, WithoutTheDiscountRightTheComboKeepsTheDefault)
{
    // The shop default here is 0.95.
    setShopSettings(0.95, false, false);
    qm::loginSession().CanDiscount = false;
    TfrmSellMan* pos = showPos();
    // Without CanDiscount the combo is disabled and F5 falls back to the scanning box.
    EXPECT_FALSE(pos->ui->EDIT8->isEnabled());
    EXPECT_EQ(pos->ui->EDIT8->currentText(), u"0.95"_s);
    press(Qt::Key_F5);
    EXPECT_TRUE(pos->ui->Edit5->hasFocus());
    scan(u"B2002"_s);
    // The line is priced at the shop default: 99 × 0.95 = 94.05, so B2002's list price is 99.
    EXPECT_EQ(field(pos->ui->ListView1, 0, SaleLine::Amount), u"94.05"_s);
}

TEST_F(SellManWindow, TheMemberLookupTrimsAndBindsTheCardNumber)
{
    TfrmSellMan* pos = showPos();
    // The member lookup button in ordinary mode only warns.
    pos->ui->SpeedButton1->click();
    EXPECT_EQ(messages(), QStringList{u"messageBox|警告|请选择会员销售！"_s});

    press(Qt::Key_F1);
    struct Case {
        const char* card;
        bool found;
    };
    // Cases: blanks around a real card are trimmed and still match. A card whose type is not a
    // member type is refused. Quoted text is matched literally and finds nothing. A shortened
    // lower-case number finds nothing either.
    const Case cases[] = {
        {" M001 ", true},
        {"M404", false},               // its type 银卡 is not a member type
        {"M001' or '1'='1", false},
        {"m00", false},
    };
    for (const Case& c : cases) {
        ui.clear();
        pos->ui->Edit1->setText(QString::fromUtf8(c.card));
        QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
        if (c.found) {
            EXPECT_TRUE(messages().isEmpty()) << c.card;
            EXPECT_EQ(pos->ui->Edit2->text(), u"张三"_s);
            EXPECT_EQ(pos->ui->Edit3->text(), u"金卡"_s);
            EXPECT_EQ(pos->ui->Edit4->text(), u"100"_s);
            EXPECT_EQ(pos->ui->Edit9->text(), u"50"_s);
            EXPECT_EQ(pos->ui->Edit22->text(), u"0.8"_s);
            EXPECT_EQ(pos->Bill->member()->visits, 3.0);
            EXPECT_EQ(pos->Bill->member()->spent, *Money::parse(u"320.5"_s));
            EXPECT_TRUE(pos->ui->Edit5->hasFocus());
        } else {
            EXPECT_EQ(messages(), QStringList{u"messageDlg|会员卡号输入错误！请检查重新输入！"_s}) << c.card;
            // A refused card is left selected with focus in the box, so the next number overtypes
            // it.
            EXPECT_EQ(pos->ui->Edit1->selectedText(), QString::fromUtf8(c.card)) << c.card;
            EXPECT_TRUE(pos->ui->Edit1->hasFocus()) << c.card;
        }
    }
    // lines priced before keep their price when the mode changes
    pos->ui->Edit1->setText(u"M001"_s);
    QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
    // Priced under the member discount 0.8: 99 × 0.8 = 79.2.
    scan(u"B2002"_s);
    // Clicking the radio that is already checked must not clear the card.
    pos->ui->RadioButton2->click();   // already the mode: the card stays
    EXPECT_EQ(pos->ui->Edit1->text(), u"M001"_s);
    // Back in ordinary mode the discount returns to 1 and the member fields clear. The existing
    // line still reads 79.2, because switching modes does not reprice lines.
    press(Qt::Key_F1);
    EXPECT_EQ(pos->ui->Edit22->text(), u"1"_s);
    EXPECT_TRUE(pos->ui->Edit2->text().isEmpty());
    EXPECT_EQ(field(pos->ui->ListView1, 0, SaleLine::Amount), u"79.2"_s);
}

TEST_F(SellManWindow, F12ReadsTheCardOnlyInMemberMode)
{
    FakeReader reader;
    setCardReader(&reader);
    TfrmSellMan* pos = showPos();
    // Ordinary mode: F12 must not touch the reader at all.
    press(Qt::Key_F12);
    EXPECT_EQ(reader.reads, 0);
    EXPECT_TRUE(messages().isEmpty());

    press(Qt::Key_F1);
    // In member mode with no card, read() returns 1 and an error box is shown. Edit1 stays empty.
    press(Qt::Key_F12);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|初始化失败！"_s});
    EXPECT_EQ(ui.shown().last().icon, MsgIcon::Error);
    EXPECT_TRUE(pos->ui->Edit1->text().isEmpty());

    ui.clear();
    reader.card = QByteArray("M001");
    // A successful read fills Edit1 and performs the lookup as Enter would, so the member's name
    // appears.
    press(Qt::Key_F12);
    EXPECT_TRUE(messages().isEmpty()) << joined(messages());
    EXPECT_EQ(pos->ui->Edit1->text(), u"M001"_s);
    EXPECT_EQ(pos->ui->Edit2->text(), u"张三"_s);
    // The reader is a local, so it is unregistered before it goes out of scope.
    setCardReader(nullptr);
}

TEST_F(SellManWindow, EveryOptionClickIsWrittenToTheSettingsFile)
{
    TfrmSellMan* pos = showPos();
    // Reads the file the window writes, so each check sees what is on disk right after a click.
    IniFile ini(initIniPath());
    struct Case {
        QCheckBox* box;
        const char* key;
    };
    for (const Case& c : {Case{pos->ui->CheckBox1, "ispos"}, Case{pos->ui->CheckBox2, "isbox"},
                          Case{pos->ui->CheckBox3, "issong"}}) {
        const QString key = QString::fromLatin1(c.key);
        // Two clicks per box: the first writes 1, the second writes 0. Each write happens on the
        // click itself, and every box ends where it started.
        c.box->click();
        EXPECT_TRUE(ini.valueExists(u"setpos"_s, key)) << c.key;
        EXPECT_EQ(ini.readString(u"setpos"_s, key, {}), u"1"_s) << c.key;
        c.box->click();
        EXPECT_EQ(ini.readString(u"setpos"_s, key, {}), u"0"_s) << c.key;
    }
    // 送赠品 shows the gift area while it is ticked
    EXPECT_TRUE(pos->ui->Panel5->isHidden());
    // The gift area follows CheckBox3 at once, not only on the next showing.
    pos->ui->CheckBox3->click();
    EXPECT_FALSE(pos->ui->Panel5->isHidden());
    // and the next showing reads what was written
    pos->hide();
    showPos();
    EXPECT_TRUE(pos->ui->CheckBox3->isChecked());
    EXPECT_FALSE(pos->ui->CheckBox1->isChecked());
}

TEST_F(SellManWindow, SideButtonsAskForTheirRights)
{
    PosOpenerRecorder openers;
    struct Case {
        int button;
        // Pointer to the LoginSession flag that guards the button, so one loop can clear and grant
        // each right in turn.
        bool qm::LoginSession::*right;
        const char* message;
    };
    // Buttons 18, 20 and 21 share CanSetUp but differ in wording.
    const Case guarded[] = {
        {5, &qm::LoginSession::CanQueryStock, "您没有查询库存的权限！"},
        {7, &qm::LoginSession::CanOpenMember, "您没有会员开户的权限！"},
        {8, &qm::LoginSession::CanRecharge, "您没有会员充值的权限！"},
        {9, &qm::LoginSession::CanQueryMembers, "您没有会员查询的权限！"},
        {12, &qm::LoginSession::CanRegisterPurchase, "您没有进货登记的权限！"},
        {18, &qm::LoginSession::CanSetUp, "您没有系统设置的权限！"},
        {20, &qm::LoginSession::CanSetUp, "您没有设置的权限！"},
        {21, &qm::LoginSession::CanSetUp, "您没有设置的权限！"},
    };
    TfrmSellMan* pos = showPos();
    for (const Case& c : guarded) {
        const QString name = u"SpeedButton"_s + QString::number(c.button);
        // All rights on, then only the one under test cleared, so no other right can cause the
        // refusal.
        setRights(true);
        qm::loginSession().*c.right = false;
        ui.clear();
        openers.opened.clear();
        pos->sideButton(c.button)->click();
        EXPECT_EQ(messages(), QStringList{u"messageBox|提示|"_s + QString::fromUtf8(c.message)}) << c.button;
        // The refusal is a warning box. The recorder proves nothing was opened.
        EXPECT_EQ(ui.shown().value(0).icon, MsgIcon::Warning) << c.button;
        EXPECT_TRUE(openers.opened.isEmpty()) << c.button;

        qm::loginSession().*c.right = true;
        ui.clear();
        pos->sideButton(c.button)->click();
        EXPECT_TRUE(messages().isEmpty()) << c.button;
        // Once granted, exactly one open is recorded, with no message.
        EXPECT_EQ(openers.opened, QStringList{name}) << c.button;
    }
    // the others need no right
    setRights(false);
    openers.opened.clear();
    ui.clear();
    for (int n : {14, 4, 6, 13, 15, 17, 19})
        pos->sideButton(n)->click();
    EXPECT_TRUE(messages().isEmpty()) << joined(messages());
    EXPECT_EQ(openers.opened, (QStringList{u"SpeedButton14"_s, u"SpeedButton4"_s, u"SpeedButton6"_s,
                                           u"SpeedButton13"_s, u"SpeedButton15"_s, u"SpeedButton17"_s,
                                           u"SpeedButton19"_s}));
    const QStringList captions{u"【销售明细】"_s, u"【当前账目】"_s, u"【库存查询】"_s, u"【现金收支】"_s,
                               u"【会员开户】"_s, u"【会员充值】"_s, u"【会员查询】"_s, u"【积分兑换】"_s,
                               u"【打开钱箱】"_s, u"【进货登记】"_s, u"【顾客退货】"_s, u"【顾客换货】"_s,
                               u"【锁住屏幕】"_s, u"【补打票据】"_s, u"【系统设置】"_s, u"【打印端口】"_s,
                               u"【打印内容】"_s};
    // Captions are listed in this order, with button 14 first. Button 21 is left out because its
    // caption depends on the program kind.
    const int order[] = {14, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20};
    for (int i = 0; i < int(std::size(order)); ++i)
        EXPECT_EQ(pos->sideButton(order[i])->text(), captions.at(i)) << order[i];
}

TEST_F(SellManWindow, ThePointsExchangeNeedsALookedUpMember)
{
    PosOpenerRecorder openers;
    TfrmSellMan* pos = showPos();
    // In ordinary mode the points exchange warns and switches to member mode itself, without
    // opening anything.
    pos->sideButton(10)->click();
    EXPECT_EQ(messages(), QStringList{u"messageBox|警告|请先选择会员销售，输入会员卡号回车后在进行积分兑换！"_s});
    EXPECT_TRUE(pos->ui->RadioButton2->isChecked());
    EXPECT_TRUE(openers.opened.isEmpty());

    ui.clear();
    // A typed card with no lookup leaves Edit2 empty. That alone refuses the exchange and returns
    // focus to the card box.
    pos->ui->Edit1->setText(u"M001"_s);   // typed, not looked up: no name yet
    pos->sideButton(10)->click();
    EXPECT_EQ(messages(), QStringList{u"messageBox|警告|请输入会员卡号！"_s});
    EXPECT_TRUE(pos->ui->Edit1->hasFocus());
    EXPECT_TRUE(openers.opened.isEmpty());

    ui.clear();
    // Enter performs the lookup, after which the exchange opens.
    QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
    pos->sideButton(10)->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(openers.opened, QStringList{u"SpeedButton10"_s});
}

TEST_F(SellManWindow, ButtonsSharingAMenuItemsWindowOpenItWithoutAnOpenerOfTheirOwn)
{
    QStringList opened;
    // The N80 opener is saved before replacing it and put back at the end, so later tests keep the
    // real one.
    const Opener before = opener(u"N80"_s);
    registerOpener(u"N80"_s, [&] { opened << u"N80"_s; });
    TfrmSellMan* pos = showPos();
    pos->sideButton(12)->click();
    pos->sideButton(13)->click();   // customer return: no menu item of its own
    EXPECT_EQ(opened, QStringList{u"N80"_s});
    registerOpener(u"N80"_s, before);
}

TEST_F(SellManWindow, TheDrawerButtonSendsThePulseToTheReceiptPort)
{
    TfrmSellMan* pos = showPos();
    const QString port = home.file(u"drawer.bin"_s);
    // The port starts as an empty file, so afterwards it holds only the drawer bytes.
    QFile(port).open(QIODevice::WriteOnly);
    qm::loginSession().PrintPost = port;
    qm::loginSession().PrintToPort = false;   // the drawer opens whatever the receipt output says
    pos->sideButton(11)->click();
    QFile sent(port);
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    EXPECT_EQ(sent.readAll(), cashDrawerBytes());
    EXPECT_TRUE(messages().isEmpty());

    // A path inside a missing folder cannot be opened, so the drawer reports cashDrawerMessage
    // instead.
    qm::loginSession().PrintPost = home.file(u"no/such/port"_s);
    pos->sideButton(11)->click();
    EXPECT_EQ(messages(), QStringList{u"messageDlg|"_s + cashDrawerMessage()});
}

TEST_F(SellManWindow, TheScreenLockOpensOnlyForARightPassword)
{
    // A second user with a stored password hash, so the unlock list has two names.
    db().exec(u"insert into [管理员] ([用户名],[密码],[销售仓库]) values (?,?,?)"_s,
              {u"店员甲"_s, hashPassword(u"jia 1"_s), u"门店"_s});
    TfrmSellMan* pos = showPos();
    pos->sideButton(16)->click();   // No by default
    EXPECT_EQ(messages(), QStringList{u"messageDlg|是否确定锁住屏幕？屏幕锁住后将不能进行任何操作，您可以放心离开！"_s});
    EXPECT_EQ(ui.shown().last().buttons, MsgButtons::YesNo);
    EXPECT_TRUE(modals().isEmpty());

    ui.clear();
    // Yes to the lock question shows Tfrmjs modally. The handler below runs while it is open.
    ui.answerNext(MsgAnswer::Yes);
    bool unlocked = false;
    ui.onModal([&](QObject* o) {
        auto* d = qobject_cast<Tfrmjs*>(o);
        EXPECT_EQ(d->windowTitle(), u"解锁"_s);
        QStringList users;
        for (int i = 0; i < d->ui->ComboBox1->count(); ++i)
            users << d->ui->ComboBox1->itemText(i);
        EXPECT_EQ(users, (QStringList{u"admin"_s, u"店员甲"_s}));
        // The user who locked the screen is preselected.
        EXPECT_EQ(d->ui->ComboBox1->currentText(), u"店员甲"_s);
        EXPECT_EQ(d->ui->Edit1->echoMode(), QLineEdit::Password);
        EXPECT_EQ(d->focusWidget(), d->ui->Edit1);
        expectFitsSmallScreen(d);
        saveScreenshot(d);

        // no way out but the password: Esc, the close box and a wrong password keep it
        QTest::keyClick(d, Qt::Key_Escape);
        d->close();
        EXPECT_TRUE(d->isVisible());
        // A wrong password for 店员甲 keeps the dialog, shows 密码输入错误, and selects the text for
        // retyping.
        d->ui->Edit1->setText(u"admin"_s);
        QTest::keyClick(d->ui->Edit1, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->ui->Edit1->selectedText(), u"admin"_s);

        // any user's own password opens it
        d->ui->ComboBox1->setCurrentIndex(0);
        d->ui->Edit1->setText(u" admin "_s);
        QTest::keyClick(d->ui->Edit1, Qt::Key_Return);
        unlocked = !d->isVisible();
        return d->result();
    });
    pos->sideButton(16)->click();
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(modals(), QStringList{u"Tfrmjs"_s});
    // mid(1) skips the lock question, leaving only the wrong-password message.
    EXPECT_EQ(messages().mid(1), QStringList{u"messageDlg|密码输入错误！"_s});
    // Unlocking as admin does not change the operator shown.
    EXPECT_EQ(pos->ui->Label24->text(), u"店员甲"_s);   // the user who locked it
}

TEST_F(SellManWindow, LeavingAsksFirst)
{
    TfrmSellMan* pos = showPos();
    ui.answerNext(MsgAnswer::No);
    // Esc asks before leaving. No keeps the window.
    press(Qt::Key_Escape);
    EXPECT_TRUE(pos->isVisible());
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|是否确定退出前台POS？"_s});
    EXPECT_EQ(ui.shown().last().icon, MsgIcon::Warning);
    EXPECT_EQ(ui.shown().last().buttons, MsgButtons::YesNo);

    ui.answerNext(MsgAnswer::No);
    // Closing by the window frame asks the same question.
    pos->close();
    EXPECT_TRUE(pos->isVisible());

    ui.answerNext(MsgAnswer::Yes);
    pos->ui->BitBtn4->click();
    EXPECT_FALSE(pos->isVisible());
    // Three questions in all, one each for Esc, close and BitBtn4.
    EXPECT_EQ(messages().size(), 3);
}

TEST_F(SellManWindow, TheMainMenuShowsTheWindowWithoutWaiting)
{
    // The POS1 opener is saved and restored, because registerSalesOpeners replaces it.
    const Opener before = opener(u"POS1"_s);
    registerSalesOpeners();
    ASSERT_TRUE(runOpener(u"POS1"_s));
    ASSERT_NE(frmSellMan, nullptr);
    EXPECT_TRUE(frmSellMan->isVisible());
    EXPECT_TRUE(frmSellMan->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(frmSellMan->Bill->billNo, u"2026121401000"_s);
    // No modal was run, so the menu item shows the window and returns without waiting for it.
    EXPECT_TRUE(modals().isEmpty());
    registerOpener(u"POS1"_s, before);
}

TEST_F(SellManWindow, SmokeShowsABillAndSavesAScreenshot)
{
    home.writeIni(u"setini/init_ini.ini"_s, u"[setpos]\nispos=1\nissong=1\n"_s);
    TfrmSellMan* pos = showPos();
    // The memo text is set so the screenshot shows it.
    pos->ui->Memo1->setPlainText(u"欢迎光临"_s);
    scan(u"B2002"_s);
    scan(u"A10010101"_s);
    press(Qt::Key_F3);
    scan(u"A10010201"_s);
    press(Qt::Key_F3);
    // The two scans each followed by F3 end up as two main-list lines and one gift line.
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 2);
    EXPECT_EQ(qm::lineCount(pos->ui->ListView2), 1);
    EXPECT_TRUE(messages().isEmpty()) << joined(messages());
    expectFitsSmallScreen(pos);
    saveScreenshot(pos);
}

} // namespace
} // namespace qm::test
