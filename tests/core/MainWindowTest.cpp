// The main window: what its items, hot keys, navigation pages and pictures do.
#include "core/base/Clock.h"
#include "core/base/IniFile.h"
#include "core/base/Paths.h"
#include "core/data/DataSet.h"
#include "core/platform/SkinEngine.h"
#include "core/ui/help/HelpBrowser.h"
#include "core/ui/help/HelpDlg.h"
#include "tests/core/MainWindowTestSupport.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/Screenshot.h"
#include "ui_TfrmHelp.h"


#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

using namespace Qt::StringLiterals;
using qm::test::expectFitsSmallScreen;

namespace {

using qm::test::MainWindowFixture;

// Sets an environment variable for one test.
class ScopedEnv {
public:
    // The initialisers read whether the variable was set, and its old value, before the body
    // overwrites it; members are initialised before the constructor body runs.
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    // Checks m_had rather than m_old because qgetenv gives an empty array both for an unset
    // variable and for one set to empty, and only the first must be unset again.
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name passed in must outlive the object; the string literals
    // the tests pass do.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// Adds a fixed clock and a few helpers to the shared fixture for every main-window test below.
class MainWindow : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // Pins the clock before the base SetUp creates the forms, so any period the window
        // computes counts from this fixed moment.
        qm::Clock::setTestNow(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        MainWindowFixture::SetUp();
    }
    void TearDown() override
    {
        // Runs in the reverse order of SetUp: the forms are destroyed while the clock is still
        // pinned, and only then is the real clock put back.
        MainWindowFixture::TearDown();
        qm::Clock::clearTestNow();
    }

    // Shown, active, and laid out: as the shop sees it after login.
    void showActive()
    {
        // Leaves any maximised state first, because a maximised window would ignore the resize.
        frmMain->setWindowState(Qt::WindowNoState);
        frmMain->resize(1024, 700);
        frmMain->show();
        QApplication::setActiveWindow(frmMain);
        // The window must be active, or the key clicks in the hot-key and F1 tests would not reach
        // its shortcuts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frmMain));
    }

    // Walks the recorded requests from newest to oldest and returns the text of the latest one of
    // that kind, or an empty string when there is none.
    QString lastShown(const QString& kind) const
    {
        for (auto it = ui.shown().crbegin(); it != ui.shown().crend(); ++it)
            if (it->kind == kind)
                return it->text;
        return {};
    }
};

// Items the next test skips because they do not simply call the opener registered under their
// name: the shell items are checked further down, N157 asks for a background picture, and the
// birthday test disables N64.
const QStringList kOwnHandlers{u"N64"_s,   u"N157"_s, u"N160"_s, u"N162"_s,
                               u"N146"_s,  u"SQLSERVER1"_s, u"N167"_s, u"N149"_s};

// For every plain item, exactly one opener must run, and it must be the one recorded under the
// item's own name.
TEST_F(MainWindow, EveryItemOpensTheWindowRegisteredUnderItsName)
{
    for (QAction* item : frmMain->menuItems()) {
        const QString name = item->objectName();
        if (item->menu() || kOwnHandlers.contains(name))
            continue;
        // Cleared per item, so one item's entry never shows up in the next item's expectation.
        openers->opened.clear();
        item->trigger();
        EXPECT_EQ(openers->openedText(), name.toStdString());
    }
    // None of these items may ask the desktop or show a message.
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(MainWindow, AnItemWithoutAWindowOpensNothing)
{
    // Destroying the recorder re-registers the openers it saved. N3 then gets an empty opener, and
    // N55 keeps whatever the core registered for it; neither may show anything.
    openers.reset();   // the registry as the core alone has it
    qm::registerOpener(u"N3"_s, {});
    frmMain->menuItem(u"N3"_s)->trigger();
    frmMain->menuItem(u"N55"_s)->trigger();
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(MainWindow, ProfitAnalysisAndFundSummaryOpenOnTheirPeriods)
{
    // Must be the same day SetUp pins, or every expected range below shifts.
    const QDate today(2026, 3, 15);
    const QList<std::tuple<QString, QDate, QDate>> expected{
        {u"N55"_s, QDate(2026, 3, 8), today},   // this week: the last seven days
        {u"N70"_s, QDate(2026, 3, 1), today},   // this month
        {u"N116"_s, today, today},              // any period: starts on today
        {u"N44"_s, today, today},               // today's accounts
        {u"N178"_s, QDate(2026, 3, 1), today},  // fund summary: this month
    };
    for (const auto& e : expected)
        frmMain->menuItem(std::get<0>(e))->trigger();
    // The whole list is compared, so each item must record exactly one period, in the order the
    // items were triggered.
    EXPECT_EQ(openers->periods, expected);
}

TEST_F(MainWindow, HelpWebMailAndDesktopProgramsGoThroughTheShell)
{
    // The command is split at its first blank: "qalc --mode basic" becomes the program "qalc" with
    // the argument "--mode basic", and "mousepad" has an empty argument string.
    const ScopedEnv calc("QUILLMART_CALCULATOR", "qalc --mode basic");
    const ScopedEnv pad("QUILLMART_NOTEPAD", "mousepad");
    struct Case {
        QString item;
        QString kind;
        QString text;
        QString detail;
    };
    const QString site = u"https://www.lanhesoft.example/"_s;
    const QString program = QCoreApplication::applicationDirPath();
    // The two folders must differ, or the test could not tell documents taken beside the program
    // from documents taken from the data folder.
    ASSERT_NE(QDir(program), QDir(home.path()));
    const QList<Case> cases{
        // the documents ship beside the program, not in the data folder
        {u"N146"_s, u"openPath"_s, program + u"/help.html"_s, {}},
        {u"SQLSERVER1"_s, u"openPath"_s, program + u"/sqlsetup.html"_s, {}},
        {u"N167"_s, u"openPath"_s, program + u"/setnet.html"_s, {}},
        {u"N149"_s, u"openPath"_s, site, {}},
        {u"N160"_s, u"startProgram"_s, u"qalc"_s, u"--mode basic"_s},
        {u"N162"_s, u"startProgram"_s, u"mousepad"_s, {}},
    };
    for (const Case& c : cases) {
        ui.clear();
        frmMain->menuItem(c.item)->trigger();
        ASSERT_EQ(ui.shown().size(), 1) << c.item.toStdString();
        EXPECT_EQ(ui.shown().first().kind, c.kind);
        EXPECT_EQ(ui.shown().first().text, c.text);
        EXPECT_EQ(ui.shown().first().detail, c.detail);
    }
    // The shell items must not fall through to the opener registry as well.
    EXPECT_EQ(openers->openedText(), "");

    // the help page does the same, and mails the maker
    frmMain->ui->Image6->click();
    TNavPage* page = shownPage();
    ASSERT_NE(page, nullptr);
    ui.clear();
    // Four icons are clicked but only three go to the shell; the fourth runs the N151 opener,
    // which the last line checks.
    iconOf(page, u"使用帮助"_s)->click();
    iconOf(page, u"访问网站"_s)->click();
    iconOf(page, u"发送邮件"_s)->click();
    iconOf(page, u"关于我们"_s)->click();
    ASSERT_EQ(ui.shown().size(), 3);
    EXPECT_EQ(ui.shown().at(0).text, program + u"/help.html"_s);
    EXPECT_EQ(ui.shown().at(1).text, site);
    const QUrl mail(ui.shown().at(2).text);
    EXPECT_EQ(mail.scheme(), u"mailto"_s);
    // Decoded fully, so a percent-encoded subject still compares equal to the plain text.
    EXPECT_EQ(QUrlQuery(mail).queryItemValue(u"subject"_s, QUrl::FullyDecoded), u"岚禾软件咨询"_s);
    EXPECT_EQ(openers->openedText(), "N151");
}

// A PC without a browser: the help opens in the program's own window on the document
// asked for, with every picture and every link between the documents working there.
TEST_F(MainWindow, WithoutABrowserTheHelpOpensInTheProgramsOwnWindow)
{
    // The window must be active for the F1 key click in the first case to reach it.
    showActive();
    // Every desktop request is now reported as failing, so each request for a help document falls
    // back to frmHelp.
    ui.setNothingOpens(true);
    struct Case {
        const char* what;
        std::function<void()> ask;
        QString document;
    };
    const QList<Case> cases{
        {"F1", [this] { QTest::keyClick(frmMain, Qt::Key_F1); }, u"help.html"_s},
        {"N146", [] { frmMain->menuItem(u"N146"_s)->trigger(); }, u"help.html"_s},
        {"SQLSERVER1", [] { frmMain->menuItem(u"SQLSERVER1"_s)->trigger(); }, u"sqlsetup.html"_s},
        {"N167", [] { frmMain->menuItem(u"N167"_s)->trigger(); }, u"setnet.html"_s},
        {"help page", [this] {
             frmMain->ui->Image6->click();
             iconOf(shownPage(), u"使用帮助"_s)->click();
         }, u"help.html"_s},
    };
    const QString program = QCoreApplication::applicationDirPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        // Closed first, so each case proves that its own request shows the window again.
        if (frmHelp)
            frmHelp->close();
        c.ask();
        EXPECT_EQ(lastShown(u"openPath"_s), program + u'/' + c.document);   // the desktop was asked first
        // The fallback shows no message; any message would be joined into the failure text.
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u' ').toStdString();
        ASSERT_NE(frmHelp, nullptr);
        EXPECT_TRUE(frmHelp->isVisible());
        EXPECT_EQ(frmHelp->ui->TextBrowser1->source(), QUrl::fromLocalFile(program + u'/' + c.document));
        EXPECT_FALSE(frmHelp->windowTitle().isEmpty());
    }
    // frmHelp is the window left by the last case.
    expectFitsSmallScreen(frmHelp);
    qm::test::saveScreenshot(frmHelp, u"TfrmHelp"_s);

    // what each document shows and links to is there
    for (const QString& document : {u"help.html"_s, u"sqlsetup.html"_s, u"setnet.html"_s}) {
        SCOPED_TRACE(document.toStdString());
        // Each document is loaded directly, so its contents are checked without going through the
        // desktop first.
        frmHelp->showDocument(program + u'/' + document);
        qm::HelpBrowser* text = frmHelp->ui->TextBrowser1;
        const QUrl source = text->source();
        int pictures = 0;
        int links = 0;
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.isImageFormat()) {
                    const QString name = format.toImageFormat().name();
                    // Loaded through the browser's own loadResource, the same path the window
                    // takes when it paints the picture.
                    const QImage image = text->loadResource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
                    EXPECT_FALSE(image.isNull()) << name.toStdString();
                    EXPECT_LE(image.width(), qm::HelpBrowser::kPictureWidth) << name.toStdString();
                    ++pictures;
                }
                if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                    // Resolving against the document's source turns a relative href such as
                    // "setnet.html" into the file beside it in the program folder; toLocalFile
                    // drops any fragment before the existence check.
                    const QUrl target = source.resolved(QUrl(format.anchorHref()));
                    EXPECT_TRUE(target.isLocalFile() && QFileInfo(target.toLocalFile()).isFile())
                        << format.anchorHref().toStdString();
                    ++links;
                }
            }
        }
        EXPECT_GT(links, 0);
        if (document == u"help.html") {
            // Only help.html must have pictures; the other two documents must merely have links.
            EXPECT_GT(pictures, 10);
        }
    }

    // a click on a link to another document follows it in the window, and 后退 comes back
    frmHelp->showDocument(program + u"/help.html"_s);
    qm::HelpBrowser* text = frmHelp->ui->TextBrowser1;
    QTextCursor link = text->document()->find(u"网络版配置说明"_s);
    ASSERT_FALSE(link.isNull());
    ASSERT_TRUE(link.charFormat().anchorHref().startsWith(u"setnet.html"_s));
    text->setTextCursor(link);
    // Scrolls the link into view, so the click below lands inside the viewport.
    text->ensureCursorVisible();
    // The cursor from find sits at the end of the match, so its rectangle lies on the link's right
    // edge; moving 4 pixels left puts the click on the link's last character.
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, text->cursorRect(link).center() - QPoint(4, 0));
    // The fragment is removed because the href may carry an anchor after the file name.
    EXPECT_EQ(text->source().adjusted(QUrl::RemoveFragment), QUrl::fromLocalFile(program + u"/setnet.html"_s));
    EXPECT_TRUE(frmHelp->ui->ToolButton1->isEnabled());
    frmHelp->ui->ToolButton1->click();
    // Compared exactly, because help.html was first shown with no fragment.
    EXPECT_EQ(text->source(), QUrl::fromLocalFile(program + u"/help.html"_s));
}

// Nothing on the PC opens the website, a mail, the calculator or the notepad: each says so.
TEST_F(MainWindow, WithoutDesktopProgramsEachOtherItemSaysWhy)
{
    ui.setNothingOpens(true);
    struct Case {
        const char* what;
        std::function<void()> click;
        QString kind;
        QString says;
    };
    // For each case: the kind of the failed request, and a piece of text the warning must contain.
    const QList<Case> cases{
        {"N149", [] { frmMain->menuItem(u"N149"_s)->trigger(); }, u"openPath"_s, u"https://www.lanhesoft.example/"_s},
        {"访问网站", [this] {
             frmMain->ui->Image6->click();
             iconOf(shownPage(), u"访问网站"_s)->click();
         }, u"openPath"_s, u"https://www.lanhesoft.example/"_s},
        {"发送邮件", [this] {
             frmMain->ui->Image6->click();
             iconOf(shownPage(), u"发送邮件"_s)->click();
         }, u"openPath"_s, u"support@lanhesoft.example"_s},
        {"N160", [] { frmMain->menuItem(u"N160"_s)->trigger(); }, u"startProgram"_s, u"计算器"_s},
        {"N162", [] { frmMain->menuItem(u"N162"_s)->trigger(); }, u"startProgram"_s, u"记事本"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        c.click();
        // The failed desktop request comes first, then the warning naming what is missing.
        ASSERT_EQ(ui.shown().size(), 2);
        EXPECT_EQ(ui.shown().at(0).kind, c.kind);
        EXPECT_EQ(ui.shown().at(1).icon, qm::MsgIcon::Warning);
        EXPECT_TRUE(ui.shown().at(1).text.startsWith(u"这台电脑上没有"_s)) << ui.shown().at(1).text.toStdString();
        EXPECT_TRUE(ui.shown().at(1).text.contains(c.says)) << ui.shown().at(1).text.toStdString();
    }
    // No fallback window is made for these items; only the help documents have one.
    EXPECT_EQ(frmHelp, nullptr);
}

TEST_F(MainWindow, EveryHotKeyReachesItsItemOnlyWhileItIsEnabled)
{
    showActive();
    struct Case {
        Qt::Key key;
        QString item;
    };
    // Each item stays disabled for the rest of this test only, because the fixture makes a new
    // window for every test.
    const QList<Case> cases{{Qt::Key_F3, u"POS1"_s}, {Qt::Key_F4, u"N33"_s}, {Qt::Key_F5, u"N80"_s}};
    for (const Case& c : cases) {
        openers->opened.clear();
        QTest::keyClick(frmMain, c.key);
        EXPECT_EQ(openers->openedText(), c.item.toStdString());
        frmMain->menuItem(c.item)->setEnabled(false);
        openers->opened.clear();
        QTest::keyClick(frmMain, c.key);
        EXPECT_EQ(openers->openedText(), "") << c.item.toStdString();
    }
    // F1: the help from the program's folder, wherever the program was started from
    const QString started = QDir::currentPath();
    // The data folder becomes the working directory, so a help path resolved against the working
    // directory would fail the check below.
    QDir::setCurrent(home.path());
    ui.clear();
    QTest::keyClick(frmMain, Qt::Key_F1);
    // Put back straight after the key click and before the checks run.
    QDir::setCurrent(started);
    EXPECT_EQ(lastShown(u"openPath"_s), QCoreApplication::applicationDirPath() + u"/help.html"_s);
}

TEST_F(MainWindow, ClosingAsksAndOnlyYesCloses)
{
    showActive();
    // The scripted services answer the next question with No, so the window must stay open.
    ui.answerNext(qm::MsgAnswer::No);
    frmMain->ui->Image7->click();
    EXPECT_TRUE(frmMain->isVisible());
    ASSERT_EQ(ui.shown().size(), 1);
    const auto& asked = ui.shown().first();
    EXPECT_EQ(asked.kind, u"messageBox"_s);
    EXPECT_EQ(asked.text, u"是否确定退出本系统？"_s);
    EXPECT_EQ(asked.caption, u"提示"_s);
    EXPECT_EQ(asked.icon, qm::MsgIcon::Warning);
    EXPECT_EQ(asked.buttons, qm::MsgButtons::YesNo);

    ui.answerNext(qm::MsgAnswer::Yes);
    frmMain->ui->Image7->click();
    EXPECT_FALSE(frmMain->isVisible());
    // Both questions are counted, because ui was not cleared between the two clicks.
    EXPECT_EQ(ui.messages().size(), 2);
}

TEST_F(MainWindow, CaptionIsTheShopNameAtEveryShowing)
{
    showActive();
    EXPECT_EQ(frmMain->windowTitle(), u"岚禾服装专卖店"_s);
    frmMain->hide();
    // The caption is changed while the window is hidden, so only a reading of the session at show
    // time can pass the second check.
    qm::loginSession().ShopName = u"新店"_s;
    frmMain->show();
    EXPECT_EQ(frmMain->windowTitle(), u"新店"_s);
}

TEST_F(MainWindow, ExitAndHelpIconsStayAtTheBannersRightEdge)
{
    showActive();
    for (const QSize size : {QSize(900, 600), QSize(1280, 800), QSize(700, 500)}) {
        frmMain->resize(size);
        // Flushes the posted layout requests, so the geometry below reflects the new size.
        QApplication::sendPostedEvents();
        const int width = frmMain->ui->Image1->width();
        EXPECT_EQ(width, frmMain->centralWidget()->width());
        // The exit icon is 40 wide with an 8-pixel margin and the help icon sits 20 pixels to its
        // left: for a 1000-pixel banner that gives 952 and 900.
        EXPECT_EQ(frmMain->ui->Image7->x(), width - 40 - 8);
        EXPECT_EQ(frmMain->ui->Image6->x(), width - 40 - 40 - 20);
    }
}

TEST_F(MainWindow, NavigationButtonsDockOnePageAtATime)
{
    // The panel stays hidden until a page is docked in it.
    EXPECT_TRUE(frmMain->ui->Panel1->isHidden());
    frmMain->ui->SpeedButton17->click();
    ASSERT_NE(frmSunXs, nullptr);
    EXPECT_FALSE(frmMain->ui->Panel1->isHidden());
    EXPECT_EQ(frmSunXs->parentWidget(), frmMain->ui->Panel1);
    EXPECT_EQ(shownPage(), frmSunXs);
    // A docked page is not registered with the skin engine.
    EXPECT_FALSE(qm::SkinEngine::instance().isRegistered(frmSunXs));

    // the showing page's button again: nothing changes
    TfrmSunXs* const first = frmSunXs;
    frmMain->ui->SpeedButton17->click();
    EXPECT_EQ(frmSunXs, first);
    EXPECT_EQ(shownPage(), frmSunXs);

    // another button replaces it; the page is kept for later
    frmMain->ui->SpeedButton15->click();
    EXPECT_EQ(shownPage(), frmSunHy);
    EXPECT_TRUE(frmSunXs->isHidden());
    frmMain->ui->SpeedButton17->click();
    EXPECT_EQ(frmSunXs, first);
    EXPECT_EQ(shownPage(), frmSunXs);

    frmMain->closeWin();
    EXPECT_EQ(shownPage(), nullptr);
    // closeWin hides the page but leaves the panel showing.
    EXPECT_FALSE(frmMain->ui->Panel1->isHidden());

    // the help picture shows the help page
    frmMain->ui->Image6->click();
    EXPECT_EQ(shownPage(), frmSunBz);

    // The address of each page pointer is stored, so it is read after the click has set it.
    const QList<std::pair<QToolButton*, QWidget**>> buttons{
        {frmMain->ui->SpeedButton14, reinterpret_cast<QWidget**>(&frmSunJh)},
        {frmMain->ui->SpeedButton16, reinterpret_cast<QWidget**>(&frmSunKc)},
        {frmMain->ui->SpeedButton21, reinterpret_cast<QWidget**>(&frmSunPh)},
        {frmMain->ui->SpeedButton18, reinterpret_cast<QWidget**>(&frmSunLr)},
        {frmMain->ui->SpeedButton23, reinterpret_cast<QWidget**>(&frmSunFl)},
        {frmMain->ui->SpeedButton22, reinterpret_cast<QWidget**>(&frmSunCw)},
        {frmMain->ui->SpeedButton24, reinterpret_cast<QWidget**>(&frmSunWh)},
        {frmMain->ui->SpeedButton25, reinterpret_cast<QWidget**>(&frmSunBz)},
    };
    for (const auto& [button, page] : buttons) {
        button->click();
        EXPECT_EQ(shownPage(), *page) << button->objectName().toStdString();
    }
}

TEST_F(MainWindow, BirthdayIconDoesNothingWithoutTheRight)
{
    // With N64 disabled, the birthday icon must neither open anything nor say why.
    frmMain->menuItem(u"N64"_s)->setEnabled(false);
    frmMain->ui->SpeedButton15->click();
    iconOf(shownPage(), u"会员生日提醒"_s)->click();
    EXPECT_EQ(openers->openedText(), "");
    EXPECT_TRUE(ui.messages().isEmpty());
}

class BackgroundPicture : public MainWindow {
protected:
    // A picture outside the data folder, as a person would pick one.
    QString makePicture(const QString& name, QSize size)
    {
        // Made in a temporary folder outside the data folder; a failed save is reported, but the
        // path is still returned.
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = m_pictures.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    QString savedName() const
    {
        return qm::IniFile(home.file(u"setini/init_ini.ini"_s))
            .readString(u"picturepath"_s, u"pathstr"_s, u"<none>"_s);
    }
    // Removed together with its pictures when the fixture is destroyed.
    QTemporaryDir m_pictures;
};

TEST_F(BackgroundPicture, ChosenPictureIsShownKeptUnderPhotoAndNamed)
{
    const QString picked = makePicture(u"海滩.png"_s, QSize(32, 24));
    ui.answerFile(picked);
    frmMain->menuItem(u"N157"_s)->trigger();
    ASSERT_FALSE(ui.shown().isEmpty());
    EXPECT_EQ(ui.shown().first().kind, u"openFileName"_s);
    EXPECT_EQ(ui.shown().first().caption, u"更换背景图片"_s);
    EXPECT_EQ(frmMain->ui->Image2->pixmap().size(), QSize(32, 24));
    QFile kept(home.file(u"photo/海滩.png"_s));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    QFile original(picked);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The copy kept under photo/ must match the picked file byte for byte.
    EXPECT_EQ(kept.readAll(), original.readAll());
    // Only the bare file name is stored, not the path it was picked from.
    EXPECT_EQ(savedName(), u"海滩.png"_s);

    // the next start shows it again
    qm::destroyAllForms();
    qm::ensureForm(frmLogin);
    qm::ensureForm(frmMain);
    frmMain->show();
    EXPECT_EQ(frmMain->ui->Image2->pixmap().size(), QSize(32, 24));
}

TEST_F(BackgroundPicture, PickingTheKeptPictureItselfKeepsIt)
{
    QDir().mkpath(home.file(u"photo"_s));
    QImage image(QSize(20, 10), QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = home.file(u"photo/bg.png"_s);
    ASSERT_TRUE(image.save(path));
    ui.answerFile(path);
    frmMain->menuItem(u"N157"_s)->trigger();
    // Picking the file already kept must leave it in place; it is not copied onto itself.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QImage(path).size(), QSize(20, 10));
    EXPECT_EQ(savedName(), u"bg.png"_s);
}

// photo/ holds the goods pictures: a background of the same name never replaces one.
TEST_F(BackgroundPicture, AGoodsPictureOfTheSameNameIsKept)
{
    QDir().mkpath(home.file(u"photo"_s));
    QImage goods(QSize(10, 10), QImage::Format_RGB32);
    goods.fill(Qt::red);
    ASSERT_TRUE(goods.save(home.file(u"photo/a.png"_s)));
    QFile goodsFile(home.file(u"photo/a.png"_s));
    ASSERT_TRUE(goodsFile.open(QIODevice::ReadOnly));
    const QByteArray goodsBytes = goodsFile.readAll();

    const QString picked = makePicture(u"a.png"_s, QSize(32, 24));
    ui.answerFile(picked);
    frmMain->menuItem(u"N157"_s)->trigger();
    EXPECT_TRUE(ui.messages().isEmpty());
    QFile kept(home.file(u"photo/a.png"_s));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), goodsBytes);
    // The goods picture keeps "a.png", so the new background becomes "a(2).png".
    EXPECT_EQ(savedName(), u"a(2).png"_s);
    EXPECT_EQ(QImage(home.file(u"photo/a(2).png"_s)).size(), QSize(32, 24));

    // the same picture chosen again keeps its name; another one takes the next
    ui.answerFile(picked);
    frmMain->menuItem(u"N157"_s)->trigger();
    EXPECT_EQ(savedName(), u"a(2).png"_s);
    ui.answerFile(makePicture(u"a.png"_s, QSize(8, 8)));
    frmMain->menuItem(u"N157"_s)->trigger();
    // A different picture of the same name takes the next free number, so photo/ ends with a.png,
    // a(2).png and a(3).png: three files.
    EXPECT_EQ(savedName(), u"a(3).png"_s);
    EXPECT_EQ(QDir(home.file(u"photo"_s)).entryList(QDir::Files).size(), 3);
}

TEST_F(BackgroundPicture, CancelOrAnUnreadableFileChangesNothing)
{
    const QSize before = frmMain->ui->Image2->pixmap().size();
    // An empty answer is a cancel, and it must pass silently.
    ui.answerFile(QString());
    frmMain->menuItem(u"N157"_s)->trigger();
    EXPECT_TRUE(ui.messages().isEmpty());

    const QString broken = m_pictures.filePath(u"broken.jpg"_s);
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    ui.answerFile(broken);
    frmMain->menuItem(u"N157"_s)->trigger();
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(frmMain->ui->Image2->pixmap().size(), before);
    EXPECT_FALSE(QFile::exists(home.file(u"photo/broken.jpg"_s)));
    // The setting was never written, so the failed pick stored nothing.
    EXPECT_EQ(savedName(), u"<none>"_s);
}

TEST_F(MainWindow, ApplyGridLayoutGivesEachColumnItsRow)
{
    struct Case {
        const char* what;
        QList<std::pair<bool, int>> rows;
        int columns;
        QList<bool> hidden;
        QList<int> widths;
    };
    // Row i of the layout table drives column i. Extra rows are ignored, and a column without a
    // row keeps its default width (-1 here) and stays shown.
    const QList<Case> cases{
        {"mixed", {{true, 50}, {false, 70}, {true, 90}}, 3, {false, true, false}, {50, 70, 90}},
        {"all hidden keep their widths", {{false, 40}, {false, 60}}, 2, {true, true}, {40, 60}},
        {"fewer rows than columns", {{false, 66}}, 3, {true, false, false}, {66, -1, -1}},
        {"more rows than columns", {{true, 45}, {false, 55}, {true, 65}, {false, 75}}, 2,
         {false, true}, {45, 55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied per case, so rows from an earlier case cannot drive this grid.
        qm::db().exec(u"delete from [库存资料_界面]"_s);
        for (const auto& [shown, width] : c.rows)
            qm::db().exec(u"insert into [库存资料_界面] ([显示],[宽度]) values (?,?)"_s, {shown, width});
        qm::DataSet layout;
        layout.setSql(u"select * from [库存资料_界面]"_s);
        layout.open();

        QStandardItemModel model(2, c.columns);
        QTableView grid;
        grid.setModel(&model);
        // Read before ApplyGridLayout, so the -1 entries can be checked against the widths the
        // view started with.
        QList<int> defaults;
        for (int i = 0; i < c.columns; ++i)
            defaults.append(grid.columnWidth(i));
        frmMain->ApplyGridLayout(layout, &grid);
        for (int i = 0; i < c.columns; ++i) {
            EXPECT_EQ(grid.isColumnHidden(i), c.hidden.at(i)) << i;
            grid.setColumnHidden(i, false);   // a hidden column shows its width when shown again
            EXPECT_EQ(grid.columnWidth(i), c.widths.at(i) < 0 ? defaults.at(i) : c.widths.at(i)) << i;
        }
    }
}

// Shows the window as after login; saves it as a picture when asked to.
TEST_F(MainWindow, Smoke)
{
    showActive();
    frmMain->ui->SpeedButton17->click();
    // Flushes pending layout work, so the size check and the screenshot see the settled window.
    QApplication::sendPostedEvents();
    EXPECT_TRUE(frmMain->isVisible());
    // The banner picture must have loaded.
    EXPECT_FALSE(frmMain->ui->Image1->pixmap().isNull());
    expectFitsSmallScreen(frmMain);
    qm::test::saveScreenshot(frmMain, u"TfrmMain"_s);
}

} // namespace
