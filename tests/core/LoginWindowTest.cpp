// The login window driven through its controls.
#include "tests/core/LoginFixture.h"
#include "tests/support/SmallScreen.h"

#include "core/platform/SkinEngine.h"
#include "core/schema/SchemaModel.h"
#include "core/ui/login/qidongDlg.h"
#include "ui_Tfrmqidong.h"
#include "ui_TfrmLogin.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

// The exact message texts that the tests compare with ui.messages().
const QString kWrong = u"用户名或密码错误！"_s;
const QString kCardFailed = u"读卡机初始化失败！请在系统设置里进行设置！"_s;

// The fixture under its own name, so the suite is instantiated once per database engine at the end
// of the file.
class LoginWindow : public LoginTest {};

TEST_P(LoginWindow, ShowReadsTheShopTheSettingsAndTheUsers)
{
    db().exec(u"update [系统信息] set [店铺名称]=?, [打印票据次数]=?"_s, {u"河西店"_s, 2});
    addUser(u"zhang"_s, u"1"_s);
    addUser(u"li"_s, u"2"_s);
    home.writeIni(u"setini/init_ini.ini"_s,
                  u"[SetPrint]\r\nPrintTitle=欢迎光临\r\nPrintPost=COM2\r\n[selPrint]\r\npos=1\r\nnum=3\r\n"
                  "poswid=76MM\r\n"_s);

    // Showing the window alone reads the shop row, the receipt count and init_ini.ini into
    // loginSession, and fills the user list, without any message.
    TfrmLogin* f = showLogin();
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_EQ(qm::loginSession().ShopName, u"河西店"_s);
    EXPECT_EQ(qm::loginSession().ReceiptCopies, 2);
    EXPECT_EQ(qm::loginSession().PrintTitle, u"欢迎光临"_s);
    EXPECT_EQ(qm::loginSession().PrintPost, u"COM2"_s);
    EXPECT_TRUE(qm::loginSession().PrintToPort);
    EXPECT_EQ(qm::loginSession().PrinterIndex, 3);
    EXPECT_EQ(qm::loginSession().PortPaperWidth, u"76MM"_s);
    // PrinterLayout keeps the default 10CM because the file sets no norwid.
    EXPECT_EQ(qm::loginSession().PrinterLayout, u"10CM"_s);
    // table order, not name order; the first one chosen
    QStringList names;
    for (int i = 0; i < f->ui->ComboBox1->count(); ++i)
        names << f->ui->ComboBox1->itemText(i);
    // admin, the row a fresh database already holds, comes first; the added users follow in the
    // order they were inserted.
    EXPECT_EQ(names, (QStringList{u"admin"_s, u"zhang"_s, u"li"_s}));
    EXPECT_EQ(f->ui->ComboBox1->currentIndex(), 0);
    EXPECT_FALSE(f->ui->ComboBox1->isEditable());
    EXPECT_TRUE(f->ui->Edit1->text().isEmpty());
    EXPECT_FALSE(f->ui->Edit1->isReadOnly());
    EXPECT_EQ(f->ui->Edit1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->focusWidget(), f->ui->Edit1);
    EXPECT_EQ(f->windowTitle(), u"管理员登录"_s);
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::FramelessWindowHint));
    // the rounded shape: corners and the margin take no clicks, the middle does
    EXPECT_TRUE(f->mask().contains(QPoint(250, 175)));
    EXPECT_TRUE(f->mask().contains(QPoint(250, 21)));
    EXPECT_FALSE(f->mask().contains(QPoint(22, 22)));
    EXPECT_FALSE(f->mask().contains(QPoint(478, 328)));
    EXPECT_FALSE(f->mask().contains(QPoint(10, 175)));
    EXPECT_TRUE(f->se.isRegistered(f));
    expectFitsSmallScreen(f);
    saveScreenshot(f);

    // read again at every showing; the stock query flag is cleared then
    db().exec(u"update [系统信息] set [店铺名称]=?, [打印票据次数]=?"_s, {u"河东店"_s, 1});
    home.writeIni(u"setini/init_ini.ini"_s, u"[SetPrint]\r\nPrintTitle=新标题\r\n"_s);
    qm::loginSession().CanQueryStock = true;
    f->ui->Edit1->setText(u"typed"_s);
    f->hide();
    f->show();
    EXPECT_EQ(qm::loginSession().ShopName, u"河东店"_s);
    EXPECT_EQ(qm::loginSession().ReceiptCopies, 1);
    EXPECT_EQ(qm::loginSession().PrintTitle, u"新标题"_s);
    // PrintToPort is false now because the rewritten file has no pos=1; each showing reads the
    // settings again rather than keeping the old ones.
    EXPECT_FALSE(qm::loginSession().PrintToPort);
    EXPECT_FALSE(qm::loginSession().CanQueryStock);
    EXPECT_TRUE(f->ui->Edit1->text().isEmpty());
}

TEST_P(LoginWindow, RightPasswordOpensTheProgramWindowWithTheStateFilled)
{
    db().exec(u"update [管理员] set [销售仓库]=? where [用户名]=?"_s, {u"一店"_s, u"admin"_s});
    // The key column's name is taken from the schema model rather than written into the query.
    const qint64 adminKey = db().scalar(u"select ["_s + qm::findTable(u"管理员"_s)->key
                                        + u"] from [管理员] where [用户名]='admin'"_s).toLongLong();
    TfrmLogin* f = showLogin();

    bool checked = false;
    // Queued before the login, so it runs inside the login's wait for the program window; checked
    // proves that it ran at all.
    closeProgramWindowOnceShown([&] {
        checked = true;
        // shown, and not modal: the back office's main window opens the POS beside it
        EXPECT_TRUE(programWindow->isVisible());
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(f->se.isRegistered(programWindow.get()));
        EXPECT_EQ(qm::loginSession().OperatorName, u"admin"_s);
        EXPECT_EQ(qm::loginSession().OperatorKey, adminKey);
        EXPECT_EQ(qm::loginSession().SaleStore, u"一店"_s);
        EXPECT_TRUE(f->ui->Edit1->text().isEmpty());
        EXPECT_EQ(ended, 0);
    });
    login(u"admin"_s);

    EXPECT_TRUE(checked);
    EXPECT_TRUE(ui.messages().isEmpty());
    // the shipped administrator has every right
    for (bool flag : {qm::loginSession().CanQueryStock, qm::loginSession().CanQueryMembers, qm::loginSession().CanRegisterPurchase, qm::loginSession().CanDiscount,
                      qm::loginSession().CanRoundOff, qm::loginSession().CanOpenMember, qm::loginSession().CanRecharge, qm::loginSession().CanGiveGifts, qm::loginSession().CanSetUp})
        EXPECT_TRUE(flag);
    // With every right granted, no item of the main window's menu is left disabled.
    EXPECT_TRUE(mainWindow->disabledItems().isEmpty());
    // the program window closed: the login window closes and the program ends
    EXPECT_FALSE(f->isVisible());
    // ended counts calls to endProgram; exactly one follows the closing of the program window.
    EXPECT_EQ(ended, 1);
}

// What is typed goes to the hash check alone: no text in the box is SQL, blanks around it
// are dropped, blanks inside it count.
TEST_P(LoginWindow, OnlyTheRightPasswordLogsIn)
{
    // Passwords with an inner blank and a quote, used by the trimming and quoting cases below.
    addUser(u"li"_s, u"a b"_s);
    addUser(u"o'neil"_s, u"x'y"_s);
    struct Case {
        QString user;
        QString typed;
        bool ok;
    };
    // Each case gives the chosen user, the typed text and whether login succeeds. Blanks and tabs
    // around the text are dropped, inner blanks and letter case count, and text shaped like SQL is
    // just a wrong password.
    const QList<Case> cases{
        {u"admin"_s, u"admin"_s, true},
        {u"admin"_s, u"  admin  "_s, true},
        {u"admin"_s, u"\tadmin"_s, true},
        {u"li"_s, u" a b "_s, true},
        {u"li"_s, u"ab"_s, false},
        {u"li"_s, u"a  b"_s, false},
        {u"o'neil"_s, u"x'y"_s, true},
        {u"admin"_s, u"Admin"_s, false},
        {u"admin"_s, u""_s, false},
        {u"admin"_s, u"' or '1'='1"_s, false},
        {u"admin"_s, u"admin' --"_s, false},
        {u"admin"_s, u"x' or [用户名]='admin"_s, false},
        {u"o'neil"_s, u"' or ''='"_s, false},
        {u"li"_s, u"admin"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.toStdString() + " / " + c.typed.toStdString());
        ui.clear();
        ended = 0;
        // A new main window for each case, so items disabled in an earlier case cannot carry over.
        mainWindow = std::make_unique<DummyMainWindow>();
        TfrmLogin* f = showLogin();
        programWindowShows = 0;
        // The closing task is queued only for cases expected to succeed, since only they show the
        // program window.
        if (c.ok)
            closeProgramWindowOnceShown();
        login(c.typed, c.user);
        if (c.ok) {
            EXPECT_TRUE(ui.messages().isEmpty());
            EXPECT_EQ(programWindowShows, 1);
            EXPECT_EQ(qm::loginSession().OperatorName, c.user);
            EXPECT_EQ(ended, 1);
        } else {
            // ASSERT rather than EXPECT, so first() below is never called on an empty list.
            ASSERT_EQ(ui.messages(), QStringList{kWrong});
            EXPECT_EQ(ui.shown().first().icon, MsgIcon::Error);
            EXPECT_EQ(programWindowShows, 0);
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(ended, 0);
            EXPECT_TRUE(qm::loginSession().OperatorName.isEmpty());
            // A failed login sets neither the operator nor any right.
            EXPECT_FALSE(qm::loginSession().CanSetUp);
            // the text is selected for typing again
            EXPECT_EQ(f->ui->Edit1->text(), c.typed);
            EXPECT_EQ(f->ui->Edit1->selectedText(), c.typed);
            EXPECT_EQ(f->focusWidget(), f->ui->Edit1);
            EXPECT_TRUE(mainWindow->disabledItems().isEmpty());
        }
        // Destroys the login window, so the next case's showLogin builds a new one.
        destroyAllForms();
    }
}

// A password stored as it was typed (not as a hash) never lets anyone in.
TEST_P(LoginWindow, PlainStoredPasswordIsRefused)
{
    // The stored value is the plain word rather than the result of hashPassword, so the hash check
    // of the typed text fails.
    db().exec(u"update [管理员] set [密码]='admin' where [用户名]='admin'"_s);
    showLogin();
    login(u"admin"_s);
    EXPECT_EQ(ui.messages(), QStringList{kWrong});
    EXPECT_EQ(modalShows(), 0);
    EXPECT_TRUE(qm::loginSession().OperatorName.isEmpty());
}

TEST_P(LoginWindow, EmptyUserTableGivesEmptyListAndNoLogin)
{
    // Removes the admin row too, leaving no user at all.
    db().exec(u"delete from [管理员]"_s);
    TfrmLogin* f = showLogin();
    EXPECT_EQ(f->ui->ComboBox1->count(), 0);
    login(u"admin"_s);
    EXPECT_EQ(ui.messages(), QStringList{kWrong});
    EXPECT_EQ(modalShows(), 0);
    EXPECT_EQ(ended, 0);
}

// Enter in the password box and a click on Image1 each log in like the button. The counters run on
// across both halves, giving 1 and then 2.
TEST_P(LoginWindow, EnterAndTheLoginPictureLogIn)
{
    closeProgramWindowOnceShown();
    TfrmLogin* f = showLogin();
    f->ui->Edit1->setText(u"admin"_s);
    QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
    EXPECT_EQ(programWindowShows, 1);
    EXPECT_EQ(ended, 1);
    destroyAllForms();

    closeProgramWindowOnceShown();
    f = showLogin();
    f->ui->Edit1->setText(u"admin"_s);
    QTest::mouseClick(f->ui->Image1, Qt::LeftButton);
    EXPECT_EQ(programWindowShows, 2);
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Escape, BitBtn2 and Image3 each call endProgram once with no login and no message. The same
// window stays in use, so ended goes 1, 2, 3.
TEST_P(LoginWindow, EscCancelAndTheCancelPictureEndTheProgram)
{
    TfrmLogin* f = showLogin();
    f->ui->Edit1->setText(u"admin"_s);
    QTest::keyClick(f->ui->Edit1, Qt::Key_Escape);
    EXPECT_EQ(ended, 1);
    QTest::mouseClick(f->ui->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(ended, 2);
    QTest::mouseClick(f->ui->Image3, Qt::LeftButton);
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(modalShows(), 0);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(qm::loginSession().OperatorName.isEmpty());
}

TEST_P(LoginWindow, WithoutAProgramWindowTheProgramSaysSoAndEnds)
{
    // With no factory the login still records the operator. Instead of a program window it shows
    // one information message, hides itself and ends the program.
    TfrmLogin::programWindowFactory = nullptr;
    TfrmLogin* f = showLogin();
    login(u"admin"_s);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.shown().first().icon, MsgIcon::Information);
    EXPECT_EQ(modalShows(), 0);
    EXPECT_EQ(qm::loginSession().OperatorName, u"admin"_s);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(ended, 1);
}

// Records what the login asks of the card reader.
class RecordingReader : public CardReader {
public:
    // What open returns; in these cases 0 lets the login go on silently, and any other value
    // brings kCardFailed.
    int answer = 0;
    // The ports passed to open, in call order.
    QList<int> opened;
    int open(int port) override
    {
        opened << port;
        return answer;
    }
    int read(int, char*) override { return 1; }
    int write(int, const char*) override { return 1; }
};

TEST_P(LoginWindow, CardReaderIsOpenedWhenTheSettingsSaySo)
{
    struct Case {
        QString ini;
        int answer;
        QList<int> opened;
        QStringList messages;
    };
    // Each case gives the file text, the reader's answer, the ports expected to be opened and the
    // expected messages. The reader is opened only when IsOpenCard is non-zero, names match
    // whatever their case, and a missing ComPost passes 0.
    const QList<Case> cases{
        {QString(), 0, {}, {}},
        {u"[SetCard]\r\nComPost=3\r\n"_s, 0, {}, {}},
        {u"[SetCard]\r\nComPost=3\r\n[OpenCard]\r\nIsOpenCard=0\r\n"_s, 0, {}, {}},
        {u"[SetCard]\r\nComPost=3\r\n[OpenCard]\r\nIsOpenCard=1\r\n"_s, 0, {3}, {}},
        {u"[setcard]\r\ncompost=2\r\n[OPENCARD]\r\nisopencard=1\r\n"_s, 0, {2}, {}},
        {u"[SetCard]\r\nComPost=4\r\n[OpenCard]\r\nIsOpenCard=1\r\n"_s, 7, {4}, {kCardFailed}},
        // never chosen: the stored 0 is passed as it is
        {u"[OpenCard]\r\nIsOpenCard=1\r\n"_s, 1, {0}, {kCardFailed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        ui.clear();
        // Removes the previous case's file, so a case with empty text starts with no file.
        QFile::remove(home.file(u"setini/init_ini.ini"_s));
        if (!c.ini.isEmpty())
            home.writeIni(u"setini/init_ini.ini"_s, c.ini);
        RecordingReader reader;
        reader.answer = c.answer;
        setCardReader(&reader);
        TfrmLogin* f = showLogin();
        EXPECT_EQ(reader.opened, c.opened);
        EXPECT_EQ(ui.messages(), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(ui.shown().first().icon, MsgIcon::Error);
        }
        // the login goes on
        EXPECT_EQ(f->ui->ComboBox1->count(), 1);
        EXPECT_EQ(f->focusWidget(), f->ui->Edit1);
        destroyAllForms();
        // The reader is local to this iteration, so it is unset before it goes out of scope.
        setCardReader(nullptr);
    }
}

// The simulated reader of the run: COM1-COM4 answer, the port never chosen does not.
TEST_P(LoginWindow, SimulatedReaderAnswersOnAChosenPortOnly)
{
    // Setting no reader makes cardReader() give the simulated one, which refuses port 0 and
    // accepts port 1.
    setCardReader(nullptr);
    home.writeIni(u"setini/init_ini.ini"_s, u"[OpenCard]\r\nIsOpenCard=1\r\n"_s);
    showLogin();
    EXPECT_EQ(ui.messages(), QStringList{kCardFailed});
    destroyAllForms();

    ui.clear();
    home.writeIni(u"setini/init_ini.ini"_s, u"[OpenCard]\r\nIsOpenCard=1\r\n[SetCard]\r\nComPost=1\r\n"_s);
    showLogin();
    EXPECT_TRUE(ui.messages().isEmpty());
    // The cast checks that the reader in use is the simulated one before asking which port it
    // opened.
    auto* sim = dynamic_cast<SimulatedCardReader*>(&cardReader());
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(sim->openPort(), 1);
}

TEST_P(LoginWindow, LabelsKeepTheirOwnLookButtonsTakeTheSkin)
{
    TfrmLogin* f = showLogin();
    for (const char* name : {"Label1", "Label2", "Label3"}) {
        auto* label = f->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_FALSE(SkinEngine::isSkinned(label)) << name;
    }
    EXPECT_TRUE(SkinEngine::isSkinned(f->ui->BitBtn1));
    EXPECT_TRUE(SkinEngine::isSkinned(f->ui->Edit1));
    // BitBtn1 being the default button is what lets Enter in the password box log in.
    EXPECT_TRUE(f->ui->BitBtn1->isDefault());
    EXPECT_EQ(f->ui->BitBtn1->text(), u"登录(&E)"_s);
    EXPECT_EQ(f->ui->BitBtn2->text(), u"取消(&C)"_s);
}

TEST(Splash, ShowsOnePictureWithoutFrame)
{
    Tfrmqidong splash;
    splash.show();
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    ASSERT_FALSE(splash.ui->Image1->pixmap().isNull());
    // The single picture covers the whole window.
    EXPECT_EQ(splash.ui->Image1->geometry(), splash.rect());
    expectFitsSmallScreen(&splash);
    saveScreenshot(&splash);
}

// testEngines gives the engines, and engineParamName names each instance after its engine.
INSTANTIATE_TEST_SUITE_P(Engines, LoginWindow, ::testing::ValuesIn(testEngines()), engineParamName);

} // namespace
} // namespace qm::test
