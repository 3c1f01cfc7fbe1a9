// The till's settings windows: the sale and points row, the receipt texts, the receipt
// output with its test pages, the shop's receipt templates and the card reader's port.

#include "core/base/Gbk.h"
#include "core/platform/CardReader.h"
#include "core/platform/ReportPreview.h"
#include "core/ui/designer/ReportDesigner.h"
#include "core/ui/login/WindowRegistry.h"
#include "sales/PosSettings.h"
#include "sales/ReceiptPort.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/PosOpeners.h"
#include "sales/ui/PrintTextDlg.h"
#include "sales/ui/SetCardPostDlg.h"
#include "sales/ui/SetMoneyDlg.h"
#include "sales/ui/SetPosDlg.h"
#include "sales/ui/setprtDlg.h"
#include "sales/ui/setprtpfdlg.h"
#include "tests/sales/SellManFixture.h"
#include "tests/support/GoldenFiles.h"
#include "ui_TfrmSetPrt.h"
#include "ui_TfrmSetPos.h"
#include "ui_TfrmSetMoney.h"
#include "ui_TfrmSetCardPost.h"
#include "ui_TfrmSellMan.h"
#include "ui_TfrmPrintText.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

// The file as text, its lines as they stand.
QStringList iniLines(const QString& path)
{
    // The settings file is GBK, so it is decoded before any text work; turning CRLF into LF makes
    // "a\r\nb\r\n" become "a\nb\n", and the chop leaves "a\nb", which splits into {"a","b"} with
    // no empty last element.
    QString text = Gbk::decode(readFile(path));
    text.replace(u"\r\n"_s, u"\n"_s);
    if (text.endsWith(u'\n'))
        text.chop(1);
    // An empty file splits into a list holding one empty string, not an empty list.
    return text.split(u'\n');
}

// The golden folder beside this source, or found walking up from the test program.
QString goldenFile(const QString& relative)
{
    // This is the path tried from each folder above the test program when the folder beside the
    // source is not usable.
    const QString inTree = u"tests/sales/golden/"_s + relative;
    // __FILE__ may be relative, depending on how the build passes paths, so the folder beside the
    // source is used only when it is absolute and the golden file really exists there.
    const QFileInfo source(QString::fromUtf8(__FILE__));
    if (source.isAbsolute() && QFileInfo::exists(source.absolutePath() + u"/golden/"_s + relative))
        return source.absolutePath() + u"/golden/"_s + relative;
    // Walks up from the program's own folder; cdUp fails at the root, which ends the loop.
    QDir dir(QCoreApplication::applicationDirPath());
    do {
        if (dir.exists(inTree))
            return dir.filePath(inTree);
    } while (dir.cdUp());
    // Empty when neither place has the file; the caller asserts on an empty result before reading.
    return {};
}

// Each window checks its size and leaves a screenshot when asked.
void expectFitsAndSnap(QDialog* w)
{
    // Both the layout's hint and any minimum set on the window must fit within 1024 by 700.
    EXPECT_LE(w->minimumSizeHint().width(), 1024);
    EXPECT_LE(w->minimumSizeHint().height(), 700);
    EXPECT_LE(w->minimumSize().width(), 1024);
    EXPECT_LE(w->minimumSize().height(), 700);
    saveScreenshot(w);
}

// Tests for the settings windows, each opened through its menu item or POS button on the sample
// shop set up by SellManTest; hooks for ports, printers, text jobs and the card reader are set per
// test and cleared in TearDown.
class PosSettingsTest : public SellManTest {
protected:
    void SetUp() override
    {
        SellManTest::SetUp();
        // Registered after the base setup so runOpener and runPosOpener can resolve the menu items
        // and POS buttons used below.
        registerSalesOpeners();
    }
    void TearDown() override
    {
        // Every hook a test may set is cleared, so one test's ports, printer names, job starter or
        // card reader never reach the next; the card reader pointer is cleared because it points
        // to a local of the test body.
        setPortDevices({});
        setPrinterNamesSource({});
        setTextJobStarter({});
        setCardReader(nullptr);
        SellManTest::TearDown();
    }

    // The settings file every window here reads and writes, under the test's home folder.
    QString iniPath() const { return home.file(u"setini/init_ini.ini"_s); }

    // Opens the menu item's window; `play` acts in it while it is shown.
    template <class W>
    void open(const QString& item, const std::function<void(W*)>& play)
    {
        // Set only when the handler actually gets the window; if the opener shows nothing, the
        // second expectation fails.
        bool reached = false;
        // The handler runs while the window is modal, and its return value becomes the modal
        // result; a wrong window type returns 0 without running `play`.
        ui.onModal([&](QObject* o) {
            auto* w = qobject_cast<W*>(o);
            EXPECT_NE(w, nullptr) << o->metaObject()->className();
            if (!w)
                return 0;
            reached = true;
            play(w);
            // `play` closes the window through its own buttons, so the result reported is whatever
            // that button left.
            return w->result();
        });
        EXPECT_TRUE(runOpener(item));
        EXPECT_TRUE(reached) << item.toStdString();
    }

    // Rows a receipt left in the work table: 衬衫0, 衬衫1...
    void insertPrintRows(int n)
    {
        // For n = 3 this inserts A1000/衬衫0, A1001/衬衫1 and A1002/衬衫2, each at price 100, quantity
        // 1, discount 1 and total 100.
        for (int i = 0; i < n; ++i)
            db().exec(u"insert into [打印表] ([操作员],[产品货号],[产品名称],[颜色],[尺码],[单价],[数量],"
                      "[折扣],[合计],[打折价]) values (?,?,?,?,?,?,?,?,?,?)"_s,
                      {u"店员甲"_s, u"A100%1"_s.arg(i), u"衬衫%1"_s.arg(i), u"红"_s, u"M"_s, 100.0, 1.0,
                       1.0, 100.0, 100.0});
    }

    QVariantList shopRow()
    {
        // These are the seven columns the sale settings window shows; their order is the order the
        // expected lists below use.
        QSqlQuery q = db().select(u"select [店铺名称],[消费金额],[积分数],[打印票据],[四舍五入],"
                                  "[打印票据次数],[默认折扣] from [系统信息]"_s);
        // Only the first row of 系统信息 is read.
        EXPECT_TRUE(q.next());
        // Each value is converted to a fixed type, so the list compares equal to literals such as
        // 20.0 or 2 whatever column types the engine reports.
        return {q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toString(),
                q.value(4).toString(), q.value(5).toInt(), q.value(6).toDouble()};
    }
};

// Runs the sale settings tests once per engine in testEngines(); engine() hands the current
// parameter to the base fixture.
class SaleSettings : public PosSettingsTest, public ::testing::WithParamInterface<Engine> {
protected:
    Engine engine() const override { return GetParam(); }
};

// Every refusal of 保存, how it is shown and where the focus goes; nothing is written.
TEST_P(SaleSettings, RefusesEachWrongValueBeforeWritingAnything)
{
    // `field` is an object name looked up in the window; `focus` is null where the test does not
    // check where the focus goes.
    struct Case {
        const char* field;
        QString value;
        QString shown;   // "kind|caption|text"
        MsgIcon icon;
        const char* focus;
    };
    // messageBox entries carry a caption, while messageDlg entries carry only the text.
    const QString box = u"messageBox|提示|"_s;
    // Each case opens a fresh window, so a refusal in one case cannot leave state behind for the
    // next.
    const Case cases[] = {
        {"Edit1", u""_s, u"messageDlg|请输入相关信息！"_s, MsgIcon::Warning, nullptr},
        {"Edit2", u""_s, u"messageDlg|请输入相关信息！"_s, MsgIcon::Warning, nullptr},
        {"Edit4", u""_s, u"messageDlg|请输入相关信息！"_s, MsgIcon::Warning, nullptr},
        {"Edit5", u""_s, u"messageDlg|请输入相关信息！"_s, MsgIcon::Warning, nullptr},
        {"ComboBox1", u""_s, u"messageDlg|请输入相关信息！"_s, MsgIcon::Warning, nullptr},
        {"Edit5", u"abc"_s, box + u"折扣输入错误！"_s, MsgIcon::Warning, "Edit5"},
        {"Edit5", u"1.2"_s, box + u"折扣不能大于1！"_s, MsgIcon::Information, "Edit5"},
        // beyond the discount box's size still hears the discount's rule
        {"Edit5", u"20"_s, box + u"折扣不能大于1！"_s, MsgIcon::Information, "Edit5"},
        // below 0 every retail line left on the preset would come out negative
        {"Edit5", u"-0.5"_s, box + u"折扣不能小于0！"_s, MsgIcon::Information, "Edit5"},
        {"Edit5", u"-0"_s, box + u"折扣不能小于0！"_s, MsgIcon::Information, "Edit5"},
        {"Edit5", u"-20"_s, box + u"折扣不能小于0！"_s, MsgIcon::Information, "Edit5"},
        {"Edit1", u"abc"_s, box + u"消费金额输入错误！"_s, MsgIcon::Warning, "Edit1"},
        {"Edit1", u"0"_s, box + u"消费金额输入错误！"_s, MsgIcon::Warning, "Edit1"},
        {"Edit1", u"-5"_s, box + u"消费金额输入错误！"_s, MsgIcon::Warning, "Edit1"},
        {"Edit2", u"x1"_s, box + u"积分数输入错误！"_s, MsgIcon::Warning, "Edit2"},
        {"Edit4", u"1.5"_s, box + u"票据打印数量输入错误！"_s, MsgIcon::Warning, "Edit4"},
        {"Edit4", u"两"_s, box + u"票据打印数量输入错误！"_s, MsgIcon::Warning, "Edit4"},
    };
    // IsOpenCard starts at 0 and each case checks CheckBox1, so any save that got through would
    // change the file.
    home.writeIni(u"setini/init_ini.ini"_s, u"[OpenCard]\r\nIsOpenCard=0\r\n"_s);
    // Both the file's bytes and the shop row are captured once and compared after every case.
    const QByteArray iniBefore = readFile(iniPath());
    const QVariantList rowBefore = shopRow();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.toStdString());
        open<TfrmSetMoney>(u"N78"_s, [&](TfrmSetMoney* w) {
            // Checking the box makes a write visible in the settings file if the refusal came too
            // late.
            w->ui->CheckBox1->setChecked(true);
            // ComboBox1 is not a QLineEdit, so its case falls to the else branch, where index -1
            // leaves the box with no text.
            if (auto* edit = w->findChild<QLineEdit*>(QString::fromLatin1(c.field)))
                edit->setText(c.value);
            else
                w->ui->ComboBox1->setCurrentIndex(-1);
            // Focus is parked on BitBtn2 first, so the focus check proves the refusal moved focus
            // to the wrong field.
            w->ui->BitBtn2->setFocus();
            // Clearing the list keeps only this click's messages for comparison.
            ui.clear();
            w->ui->BitBtn1->click();
            EXPECT_EQ(messages(), QStringList{c.shown});
            // value(0) gives a default entry when nothing was shown, so the comparison fails
            // instead of reading past the list.
            EXPECT_EQ(ui.shown().value(0).icon, c.icon);
            if (c.focus) {
                EXPECT_EQ(w->focusWidget(), w->findChild<QWidget*>(QString::fromLatin1(c.focus)));
            }
            EXPECT_TRUE(w->isVisible());
            // Closing through BitBtn2 ends the modal so the next case can open the window again.
            w->ui->BitBtn2->click();
        });
        EXPECT_EQ(shopRow(), rowBefore);
        EXPECT_EQ(readFile(iniPath()), iniBefore);
    }
}

// 保存 writes the six columns and IsOpenCard, nothing else; the POS shows the new
// discount, rounding and stacked switch the next time it is shown.
TEST_P(SaleSettings, SaveWritesTheRowAndTheSwitchAndThePosShowsThemNextTime)
{
    // The comment line, the other sections and the key after IsOpenCard are there to show the save
    // rewrites one value in place and keeps every other line as it stands.
    const QString ini = u"; the shop's settings\r\n[SetPrint]\r\nPrintTitle=岚禾\r\n"
                        "[OpenCard]\r\nIsOpenCard=0\r\nOther=x\r\n[setpos]\r\nispos=1\r\n"_s;
    home.writeIni(u"setini/init_ini.ini"_s, ini);
    // Before the save the POS shows discount "1", 否 in Edit23 and no rounding.
    TfrmSellMan* pos = showPos();
    EXPECT_EQ(pos->ui->EDIT8->currentText(), u"1"_s);
    EXPECT_EQ(pos->ui->Edit23->text(), u"否"_s);
    EXPECT_FALSE(pos->Bill->roundAmounts);
    // Hidden so that the next showPos shows it again and rereads the settings.
    pos->hide();

    open<TfrmSetMoney>(u"N78"_s, [&](TfrmSetMoney* w) {
        // what the shipped row holds
        EXPECT_EQ(w->ui->Edit1->text(), u"10"_s);
        EXPECT_EQ(w->ui->Edit2->text(), u"1"_s);
        EXPECT_EQ(w->ui->ComboBox1->currentText(), u"否"_s);
        EXPECT_EQ(w->ui->ComboBox2->currentText(), u"否"_s);
        EXPECT_EQ(w->ui->Edit4->text(), u"1"_s);
        EXPECT_EQ(w->ui->Edit5->text(), u"1"_s);
        EXPECT_FALSE(w->ui->CheckBox1->isChecked());
        // 2.5 points shows the points count is stored as a fraction, not cut to an integer.
        w->ui->Edit1->setText(u"20"_s);
        w->ui->Edit2->setText(u"2.5"_s);
        w->ui->ComboBox1->setCurrentText(u"是"_s);
        w->ui->ComboBox2->setCurrentText(u"是"_s);
        w->ui->Edit4->setText(u"2"_s);
        w->ui->Edit5->setText(u"0.85"_s);
        w->ui->CheckBox1->setChecked(true);
        ui.clear();
        w->ui->BitBtn1->click();
        EXPECT_EQ(messages(), QStringList{u"messageDlg|设置成功！"_s});
        EXPECT_EQ(ui.shown().value(0).icon, MsgIcon::Information);
        EXPECT_FALSE(w->isVisible());
    });
    // The shop name is untouched; both combo boxes were set to 是, so both text columns read 是, the
    // copies read 2 and the discount reads 0.85.
    EXPECT_EQ(shopRow(), (QVariantList{u"岚禾服装店"_s, 20.0, 2.5, u"是"_s, u"是"_s, 2, 0.85}));
    // Only IsOpenCard changed, from 0 to 1; the comment line and key order are kept.
    EXPECT_EQ(iniLines(iniPath()),
              (QStringList{u"; the shop's settings"_s, u"[SetPrint]"_s, u"PrintTitle=岚禾"_s, u"[OpenCard]"_s,
                           u"IsOpenCard=1"_s, u"Other=x"_s, u"[setpos]"_s, u"ispos=1"_s}));

    // the receipt copies are read with the login: not before the next start
    const int copies = qm::loginSession().ReceiptCopies;
    // Shown again, the POS rereads the row: discount 0.85, 是 in Edit23, and rounding on.
    pos = showPos();
    EXPECT_EQ(pos->ui->EDIT8->currentText(), u"0.85"_s);
    EXPECT_EQ(pos->ui->Edit23->text(), u"是"_s);
    EXPECT_TRUE(pos->Bill->roundAmounts);
    EXPECT_EQ(qm::loginSession().ReceiptCopies, copies);

    // a discount of 0 is a discount; the window shows the stored row again
    open<TfrmSetMoney>(u"N78"_s, [&](TfrmSetMoney* w) {
        // The reopened window shows the stored values, not the ones typed before.
        EXPECT_EQ(w->ui->Edit2->text(), u"2.5"_s);
        EXPECT_TRUE(w->ui->CheckBox1->isChecked());
        // "0" passes where "-0" was refused, because only values below zero and above 1 are
        // rejected.
        w->ui->Edit5->setText(u"0"_s);
        w->ui->CheckBox1->setChecked(false);
        w->ui->BitBtn1->click();
    });
    EXPECT_EQ(shopRow().value(6), 0.0);
    // Unchecking the box writes IsOpenCard back to 0.
    EXPECT_EQ(IniFile(iniPath()).readString(u"OpenCard"_s, u"IsOpenCard"_s, {}), u"0"_s);
}

// engineParamName gives each instantiation the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, SaleSettings, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

TEST_F(PosSettingsTest, ReceiptTextsAreShownAndWrittenBackAlone)
{
    // The section and key are in lower case here, yet the window finds the title, and the save
    // writes into the same `printtitle` line; the two new keys go at the end of that section,
    // before [SelPrint].
    home.writeIni(u"setini/init_ini.ini"_s,
                  u"[setprint]\r\nPrintPost=LPT1\r\nprinttitle=旧标题\r\n[SelPrint]\r\npos=1\r\n"_s);
    // POS2 and N89 both open this window.
    open<TfrmPrintText>(u"POS2"_s, [&](TfrmPrintText* w) {
        EXPECT_EQ(w->ui->Edit1->text(), u"旧标题"_s);
        EXPECT_EQ(w->ui->Edit2->text(), QString());
        EXPECT_EQ(w->ui->Edit3->text(), QString());
        w->ui->Edit1->setText(u"岚禾服装店"_s);
        w->ui->Edit2->setText(u"谢谢惠顾"_s);
        // A value containing " = " is written whole and read back whole, as the second opening
        // checks.
        w->ui->Edit3->setText(u"欢迎再来 = 多谢"_s);
        ui.clear();
        w->ui->BitBtn1->click();
        EXPECT_EQ(messages(), QStringList{u"messageDlg|设置成功！请重新运行本软件！"_s});
        EXPECT_FALSE(w->isVisible());
    });
    // PrintPost and the other section stay as they were.
    EXPECT_EQ(iniLines(iniPath()),
              (QStringList{u"[setprint]"_s, u"PrintPost=LPT1"_s, u"printtitle=岚禾服装店"_s,
                           u"PrintEnd1=谢谢惠顾"_s, u"PrintEnd2=欢迎再来 = 多谢"_s, u"[SelPrint]"_s, u"pos=1"_s}));
    // 取消 writes nothing
    const QByteArray before = readFile(iniPath());
    open<TfrmPrintText>(u"N89"_s, [&](TfrmPrintText* w) {
        EXPECT_EQ(w->ui->Edit3->text(), u"欢迎再来 = 多谢"_s);
        w->ui->Edit1->setText(u"x"_s);
        // BitBtn2 closes the window, leaving the edit to Edit1 unsaved.
        w->ui->BitBtn2->click();
    });
    EXPECT_EQ(readFile(iniPath()), before);
}

// A receipt text the GBK settings file cannot hold is refused by its box's name, and none
// of the three is written; Chinese, "= ; [ ]" and ASCII are saved exactly.
TEST_F(PosSettingsTest, ReceiptTextsGbkCannotHoldAreRefused)
{
    home.writeIni(u"setini/init_ini.ini"_s, u"[SetPrint]\r\nPrintTitle=旧标题\r\n"_s);
    const QByteArray before = readFile(iniPath());
    open<TfrmPrintText>(u"N89"_s, [&](TfrmPrintText* w) {
        // Brackets, a semicolon and an equals sign in the title must survive the file format
        // unchanged.
        w->ui->Edit1->setText(u"[岚禾]; a=b"_s);
        // The emoji has no GBK form, so Edit2 is the box named in the refusal.
        w->ui->Edit2->setText(u"谢谢😀"_s);
        w->ui->Edit3->setText(u"再见"_s);
        ui.clear();
        w->ui->BitBtn1->click();
        EXPECT_EQ(messages(),
                  QStringList{u"messageDlg|“结束行标语（第一行）”中有不能保存的字符，请改用其它字符！"_s});
        EXPECT_TRUE(w->isVisible());
        // Edit1 and Edit3 are acceptable, yet nothing is written while any one box is refused.
        EXPECT_EQ(readFile(iniPath()), before);
        // Once Edit2 holds only GBK characters, the same click saves and closes the window.
        w->ui->Edit2->setText(u"谢谢"_s);
        w->ui->BitBtn1->click();
        EXPECT_FALSE(w->isVisible());
    });
    // readReceiptTexts reads the title and both end lines back from the file, so the check covers
    // the round trip through the file format.
    const ReceiptTexts texts = readReceiptTexts(IniFile(iniPath()));
    EXPECT_EQ(texts.title, u"[岚禾]; a=b"_s);
    EXPECT_EQ(texts.end1, u"谢谢"_s);
    EXPECT_EQ(texts.end2, u"再见"_s);
}

// A folder where the settings file should be cannot be written: the failure is shown
// and the window stays open.
TEST_F(PosSettingsTest, AFailedWriteIsShownAndTheWindowStays)
{
    // With a directory at the file's path, opening the file for writing fails.
    QDir().mkpath(iniPath());   // a folder in the file's place
    open<TfrmPrintText>(u"N89"_s, [&](TfrmPrintText* w) {
        w->ui->Edit1->setText(u"标题"_s);
        ui.clear();
        w->ui->BitBtn1->click();
        // The window shows the shared write-failure text with an error icon, rather than its
        // success message.
        EXPECT_EQ(messages(), QStringList{u"messageDlg|"_s + settingsWriteFailedMessage()});
        EXPECT_EQ(ui.shown().value(0).icon, MsgIcon::Error);
        EXPECT_TRUE(w->isVisible());
        // Closed by hand because the failed save left the window open.
        w->ui->BitBtn2->click();
    });
}

// Without paper widths the port printer shows 76MM and the printer 58MM; each save stores
// what is shown and leaves the other kind's keys alone.
TEST_F(PosSettingsTest, PrinterChoiceSavesItsOwnKeysOnly)
{
    // These names fill ListBox1 in this order, so row 1 is 办公室 and row 2 is PDF.
    setPrinterNamesSource([] { return QStringList{u"前台打印机"_s, u"办公室"_s, u"PDF"_s}; });
    // There is no poswid key, so ComboBox1 falls back to 76MM, while norwid holds 自定义 and is shown
    // as stored.
    const QString ini = u"[SetPrint]\r\nPrintPost=COM2\r\nPrintTitle=店\r\n"
                        "[selprint]\r\nnum=1\r\nnorwid=自定义\r\n[Other]\r\nk=v\r\n"_s;
    home.writeIni(u"setini/init_ini.ini"_s, ini);

    open<TfrmSetPos>(u"N77"_s, [&](TfrmSetPos* w) {
        // With a port kind shown, GroupBox1 holds the port choices and GroupBox2, the printer
        // list, is hidden.
        EXPECT_TRUE(w->ui->RadioButton2->isChecked());   // COM2 as stored
        EXPECT_TRUE(w->ui->RadioButton7->isChecked());
        EXPECT_FALSE(w->ui->GroupBox1->isHidden());
        EXPECT_TRUE(w->ui->GroupBox2->isHidden());
        EXPECT_EQ(w->ui->ComboBox1->currentText(), u"76MM"_s);
        EXPECT_EQ(w->ui->ComboBox2->currentText(), u"自定义"_s);
        EXPECT_EQ(w->ui->ListBox1->count(), 3);
        EXPECT_EQ(w->ui->ListBox1->item(1)->text(), u"办公室"_s);
        // The memo's text is fixed and read-only; only its line count is checked.
        EXPECT_EQ(w->ui->Memo1->toPlainText().split(u'\n').size(), 7);
        EXPECT_TRUE(w->ui->Memo1->isReadOnly());

        // No to the question: nothing written, the window stays
        w->ui->RadioButton4->setChecked(true);
        ui.clear();
        // The answer is queued before the click that asks the question.
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn1->click();
        EXPECT_EQ(messages(), QStringList{u"messageDlg|是否已经确定好端口？"_s});
        EXPECT_EQ(ui.shown().value(0).icon, MsgIcon::Warning);
        EXPECT_EQ(ui.shown().value(0).buttons, MsgButtons::YesNo);
        EXPECT_TRUE(w->isVisible());

        ui.clear();
        // Yes lets the save go through; its notice is the second message.
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn1->click();
        EXPECT_EQ(messages(), (QStringList{u"messageDlg|是否已经确定好端口？"_s,
                                           u"messageDlg|打印端口设置完毕，请重新运行本软件！"_s}));
        EXPECT_EQ(ui.shown().value(1).icon, MsgIcon::Warning);
        EXPECT_FALSE(w->isVisible());
    });
    // one [selprint] section, num and norwid as they were
    EXPECT_EQ(iniLines(iniPath()),
              (QStringList{u"[SetPrint]"_s, u"PrintPost=COM4"_s, u"PrintTitle=店"_s, u"[selprint]"_s,
                           u"num=1"_s, u"norwid=自定义"_s, u"pos=1"_s, u"nor=0"_s, u"poswid=76MM"_s,
                           u"[Other]"_s, u"k=v"_s}));

    // N154 opens the same window, which shows the port saved by the first opening.
    open<TfrmSetPos>(u"N154"_s, [&](TfrmSetPos* w) {
        EXPECT_TRUE(w->ui->RadioButton4->isChecked());
        EXPECT_EQ(w->ui->ComboBox1->currentText(), u"76MM"_s);
        // Switching to the printer kind hides the port group and shows the printer list.
        w->ui->RadioButton8->click();
        EXPECT_TRUE(w->ui->GroupBox1->isHidden());
        EXPECT_FALSE(w->ui->GroupBox2->isHidden());
        // no printer selected
        ui.clear();
        ui.answerNext(MsgAnswer::Yes);
        // The question is asked before the selection is checked, so a Yes still ends in the
        // refusal and the window stays.
        w->ui->BitBtn1->click();
        EXPECT_EQ(messages(), (QStringList{u"messageDlg|是否已经确定好端口？"_s, u"messageBox|提示|请选中一个打印机！"_s}));
        EXPECT_EQ(ui.shown().value(1).icon, MsgIcon::Warning);
        EXPECT_TRUE(w->isVisible());

        // Row 2 is stored as num=2 and 58MM as norwid, while pos=0 and nor=1 mark the printer
        // kind.
        w->ui->ListBox1->setCurrentRow(2);
        w->ui->ComboBox2->setCurrentText(u"58MM"_s);
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn1->click();
        EXPECT_FALSE(w->isVisible());
    });
    // PrintPost and poswid as they were
    EXPECT_EQ(iniLines(iniPath()),
              (QStringList{u"[SetPrint]"_s, u"PrintPost=COM4"_s, u"PrintTitle=店"_s, u"[selprint]"_s,
                           u"num=2"_s, u"norwid=58MM"_s, u"pos=0"_s, u"nor=1"_s, u"poswid=76MM"_s,
                           u"[Other]"_s, u"k=v"_s}));

    // the printer kind shows again at the next showing
    open<TfrmSetPos>(u"N77"_s, [&](TfrmSetPos* w) {
        // The saved kind comes back checked, with the port group hidden again.
        EXPECT_TRUE(w->ui->RadioButton8->isChecked());
        EXPECT_TRUE(w->ui->GroupBox1->isHidden());
        EXPECT_EQ(w->ui->ComboBox2->currentText(), u"58MM"_s);
        w->ui->BitBtn2->click();
    });
}

// No settings file is written first, so each choice starts from the window's own defaults.
TEST_F(PosSettingsTest, AnIniWithoutPaperWidthsStoresWhatIsShown)
{
    setPrinterNamesSource([] { return QStringList{u"P1"_s}; });
    open<TfrmSetPos>(u"N77"_s, [&](TfrmSetPos* w) {
        EXPECT_TRUE(w->ui->RadioButton5->isChecked());   // LPT1 from the layout
        EXPECT_EQ(w->ui->ComboBox1->currentText(), u"76MM"_s);
        EXPECT_EQ(w->ui->ComboBox2->currentText(), u"58MM"_s);
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn1->click();
    });
    // The same IniFile is read again after the second save, and the expectations need the new keys
    // there.
    IniFile ini(iniPath());
    EXPECT_EQ(ini.readString(u"SetPrint"_s, u"PrintPost"_s, {}), u"LPT1"_s);
    // Section names are spelled selPrint and SelPrint in these reads; the expectations rely on the
    // lookup ignoring case.
    EXPECT_EQ(ini.readString(u"selPrint"_s, u"poswid"_s, {}), u"76MM"_s);
    // Saving the port kind writes no printer-kind width.
    EXPECT_FALSE(ini.valueExists(u"selPrint"_s, u"norwid"_s));

    open<TfrmSetPos>(u"N77"_s, [&](TfrmSetPos* w) {
        w->ui->RadioButton8->click();
        w->ui->ListBox1->setCurrentRow(0);
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn1->click();
    });
    // Row 0 of the one-printer list is stored as num=0.
    EXPECT_EQ(ini.readString(u"selPrint"_s, u"norwid"_s, {}), u"58MM"_s);
    EXPECT_EQ(ini.readString(u"SelPrint"_s, u"num"_s, {}), u"0"_s);
}

// The port test page goes to the checked port, not to the stored one; a port that does
// not open gets the message and no page.
TEST_F(PosSettingsTest, PortTestPageGoesToTheCheckedPort)
{
    // Two empty files receive the port output; COM1 maps into a folder that does not exist, so it
    // cannot be opened.
    const QString com3 = home.file(u"com3.bin"_s);
    const QString lpt1 = home.file(u"lpt1.bin"_s);
    for (const QString& f : {com3, lpt1}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    setPortDevices({{u"COM3"_s, com3}, {u"LPT1"_s, lpt1}, {u"COM1"_s, home.file(u"missing/com1"_s)}});
    home.writeIni(u"setini/init_ini.ini"_s, u"[SetPrint]\r\nPrintPost=LPT1\r\n"_s);
    const QByteArray iniBefore = readFile(iniPath());

    open<TfrmSetPos>(u"N77"_s, [&](TfrmSetPos* w) {
        // The stored LPT1 is what the window shows checked.
        EXPECT_TRUE(w->ui->RadioButton5->isChecked());
        // The page goes to the COM3 file, so this is the button the test page follows.
        w->ui->RadioButton3->setChecked(true);
        ui.clear();
        // A successful test page shows no message at all.
        w->ui->Button1->click();
        EXPECT_TRUE(messages().isEmpty()) << joined(messages());

        // COM1's path cannot be opened, which gives the warning and no page.
        w->ui->RadioButton1->setChecked(true);
        w->ui->Button1->click();
        EXPECT_EQ(messages(), QStringList{u"messageDlg|此端口不能进行打印！"_s});
        EXPECT_EQ(ui.shown().value(0).icon, MsgIcon::Warning);
        w->ui->BitBtn2->click();
    });
    // Nothing reached the stored port, and printing a test page writes no setting.
    EXPECT_EQ(readFile(lpt1), QByteArray());
    EXPECT_EQ(readFile(iniPath()), iniBefore);

    const QByteArray actual = readFile(com3);
    const QString golden = goldenFile(u"pos_test_page/expected.bin"_s);
    ASSERT_FALSE(golden.isEmpty()) << "golden file not found";
    // On a mismatch the bytes are left as actual.bin beside the golden file for inspection, and
    // the expectation below then fails.
    if (readFile(golden) != actual) {
        QFile out(QFileInfo(golden).absolutePath() + u"/actual.bin"_s);
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
    }
    EXPECT_EQ(actual, readFile(golden));
    // The output must also match portTestPageBytes(), so the golden file and that function must
    // agree.
    EXPECT_EQ(actual, portTestPageBytes());
}

// The printer test page prints on the selected printer; without a selection nothing.
TEST_F(PosSettingsTest, PrinterTestPageGoesToTheSelectedPrinter)
{
    setPrinterNamesSource([] { return QStringList{u"前台"_s, u"后台"_s}; });
    // One Job records what one started print job received.
    struct Job {
        int index;
        int fontSize;
        QStringList lines;
        bool finished = false;
    };
    QList<Job> jobs;
    // Reports fixed metrics of 20 by 30, keeps each drawn line in its job, and succeeds on finish.
    class Recorder : public TextPrintJob {
    public:
        explicit Recorder(Job* job) : m_job(job) {}
        int charWidth() const override { return 20; }
        int lineHeight() const override { return 30; }
        void drawText(int, int, const QString& text) override { m_job->lines << text; }
        bool finish(QString*) override { return m_job->finished = true; }

    private:
        Job* m_job;
    };
    // Each Recorder keeps a pointer to its list entry; reserving room for 4 stops append from
    // moving the entries while up to four jobs are started.
    jobs.reserve(4);
    // The starter gets the printer's row in the list and the font size, and records both before
    // any line is drawn.
    setTextJobStarter([&](int index, int fontSize, QString*) -> std::unique_ptr<TextPrintJob> {
        jobs.append({index, fontSize, {}});
        return std::make_unique<Recorder>(&jobs.last());
    });
    open<TfrmSetPos>(u"N77"_s, [&](TfrmSetPos* w) {
        w->ui->RadioButton8->click();
        ui.clear();
        // With no printer selected the click starts no job and shows nothing.
        w->ui->Button1->click();
        EXPECT_TRUE(jobs.isEmpty());
        // Row 1 is 后台, which the job must receive as index 1.
        w->ui->ListBox1->setCurrentRow(1);
        w->ui->Button1->click();
        EXPECT_TRUE(messages().isEmpty()) << joined(messages());
        w->ui->BitBtn2->click();
    });
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].index, 1);
    EXPECT_EQ(jobs[0].fontSize, 10);
    EXPECT_TRUE(jobs[0].finished);
    EXPECT_EQ(jobs[0].lines, printerTestPageLines());
    // Past its first line, the page is these two fixed lines.
    EXPECT_EQ(jobs[0].lines.mid(1), (QStringList{u"打印测试"_s, u"   2004-10-15"_s}));
}

// A reader that answers only on one port.
class OnePortReader : public CardReader {
public:
    // open() answers 0 only for the one given port and 1 for any other, recording every port it
    // was asked for; read and write always answer 1.
    explicit OnePortReader(int port) : m_port(port) {}
    int open(int port) override
    {
        opened << port;
        return port == m_port ? 0 : 1;
    }
    int read(int, char*) override { return 1; }
    int write(int, const char*) override { return 1; }
    QList<int> opened;

private:
    int m_port;
};

TEST_F(PosSettingsTest, CardReaderPortIsKeptOnlyWhenTheReaderAnswers)
{
    // Only port 3 answers.
    OnePortReader reader(3);
    setCardReader(&reader);
    // ComPost=2 makes RadioButton2 the checked choice when the window opens.
    home.writeIni(u"setini/init_ini.ini"_s, u"[SetCard]\r\nComPost=2\r\n"_s);
    open<TfrmSetCardPost>(u"N91"_s, [&](TfrmSetCardPost* w) {
        EXPECT_TRUE(w->ui->RadioButton2->isChecked());
        // Port 4 does not answer, so the error shows, the window stays and the file keeps 2.
        w->ui->RadioButton4->setChecked(true);
        ui.clear();
        w->ui->Button1->click();
        EXPECT_EQ(messages(), QStringList{u"messageDlg|初始化失败！请选择其它端口！"_s});
        EXPECT_EQ(ui.shown().value(0).icon, MsgIcon::Error);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(IniFile(iniPath()).readInteger(u"SetCard"_s, u"ComPost"_s, 0), 2);

        // Port 3 answers, so it is written as ComPost=3 and the window closes.
        w->ui->RadioButton3->setChecked(true);
        ui.clear();
        w->ui->Button1->click();
        EXPECT_EQ(messages(), QStringList{u"messageDlg|选择成功！请重新运行本软件！"_s});
        EXPECT_EQ(ui.shown().value(0).icon, MsgIcon::Information);
        EXPECT_FALSE(w->isVisible());
    });
    // The reader was opened only on the two clicks, in click order, and never when the window was
    // first shown.
    EXPECT_EQ(reader.opened, (QList<int>{4, 3}));
    EXPECT_EQ(iniLines(iniPath()), (QStringList{u"[SetCard]"_s, u"ComPost=3"_s}));
}

// Prints through the print dialog into a PDF; returns the file's bytes.
QByteArray printThroughTheDialog(ScopedServices& ui, TfrmSetPrt* w, const QString& pdf)
{
    // The print dialog's printer is turned into a PDF file at `pdf` and accepted; any other modal
    // counts as a failure and is rejected.
    ui.onModal([&](QObject* o) {
        auto* dialog = qobject_cast<QPrintDialog*>(o);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0;
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    w->ui->Button4->click();
    return readFile(pdf);
}

// Collects the text of every item on every prepared preview page, in page order.
QStringList preparedTexts(const TfrmSetPrt* w)
{
    QStringList out;
    for (const PreparedPage& page : w->ui->frPreview1->report().pages)
        for (const PreparedItem& item : page.items)
            out << item.text;
    return out;
}

// Each template window previews and prints its own template over the work table's first
// rows; a layout saved in the designer shows at the next 刷新预览.
TEST_F(PosSettingsTest, TemplateWindowsPreviewPrintAndDesignTheirOwnTemplate)
{
    // Seven rows are inserted while the windows take five, so 衬衫4 must show and 衬衫5 must not.
    insertPrintRows(7);
    struct Case {
        const char* item;
        const char* title;
        const char* marker;   // a text only this template has
        const char* design;
        const char* print;
    };
    // Each menu item has its own title, button texts and a marker found only in its template.
    const Case cases[] = {
        {"N118", "设置零售结账票据", "欢迎光临", "设计零售结账票据", "打印零售结账票据"},
        {"N180", "设置批发结账票据", "批发销售单", "设计批发结账票据", "打印批发结账票据"},
    };
    // The PDFs go to a temporary folder that is removed when the test ends.
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString item = QString::fromLatin1(c.item);
        open<TfrmSetPrt>(item, [&](TfrmSetPrt* w) {
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));
            EXPECT_EQ(w->ui->Button2->text(), QString::fromUtf8(c.design));
            EXPECT_EQ(w->ui->Button4->text(), QString::fromUtf8(c.print));
            EXPECT_EQ(w->ui->Button3->text(), u"关    闭"_s);
            EXPECT_EQ(w->ADOQuery4->recordCount(), 5);
            const QStringList shown = preparedTexts(w);
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.marker))) << joined(shown);
            EXPECT_TRUE(shown.join(u' ').contains(u"衬衫4"_s));
            EXPECT_FALSE(shown.join(u' ').contains(u"衬衫5"_s));

            // Each template prints to its own PDF, named after its menu item.
            const QByteArray pdf = printThroughTheDialog(ui, w, dir.filePath(item + u".pdf"_s));
            EXPECT_TRUE(pdf.startsWith("%PDF"));

            // the designer saves a changed layout under the same name
            ui.onModal([&](QObject* o) {
                // Only the report designer is expected from Button2.
                auto* d = qobject_cast<ReportDesigner*>(o);
                EXPECT_NE(d, nullptr);
                if (!d)
                    return 0;
                // The designer edits the template the window is using.
                EXPECT_EQ(d->templateName(), w->templateName());
                // The marker is swapped for 新版面, and the layout is saved under the same name.
                d->setSource(d->source().replace(QString::fromUtf8(c.marker), u"新版面"_s));
                EXPECT_TRUE(d->save());
                return 0;
            });
            // The preview is not rebuilt when the designer closes, so the old marker still shows.
            w->ui->Button2->click();
            EXPECT_TRUE(preparedTexts(w).contains(QString::fromUtf8(c.marker)));
            // Button1 rebuilds the preview from the saved file, so the new text replaces the
            // marker.
            w->ui->Button1->click();
            EXPECT_TRUE(preparedTexts(w).contains(u"新版面"_s));
            EXPECT_FALSE(preparedTexts(w).contains(QString::fromUtf8(c.marker)));
            EXPECT_TRUE(messages().isEmpty()) << joined(messages());
            w->ui->Button3->click();
            EXPECT_FALSE(w->isVisible());
        });
    }
    // After the designer saves, both templates exist as files under the home folder's report
    // folder.
    EXPECT_TRUE(QFileInfo::exists(home.file(u"report/chkreport.frf"_s)));
    EXPECT_TRUE(QFileInfo::exists(home.file(u"report/chkreportpf.frf"_s)));
}

// A template that cannot be read is reported; the window stays usable.
TEST_F(PosSettingsTest, ABrokenTemplateIsReported)
{
    // writeIni is used here only to put text that is not a template into the template file.
    home.writeIni(u"report/chkreport.frf"_s, u"{ not a template"_s);
    // Opening with the unreadable template shows exactly one message; any messageDlg among what
    // was shown carries the error icon.
    open<TfrmSetPrt>(u"N174"_s, [&](TfrmSetPrt* w) {
        ASSERT_EQ(ui.messages().size(), 1);
        for (const auto& shown : ui.shown())
            if (shown.kind == u"messageDlg") {
                EXPECT_EQ(shown.icon, MsgIcon::Error);
            }
        ui.clear();
        // Printing again gives one message and opens no print dialog.
        w->ui->Button4->click();
        EXPECT_EQ(ui.messages().size(), 1);
        for (const auto& shown : ui.shown())
            EXPECT_NE(shown.kind, u"modal"_s);
        w->ui->Button3->click();
    });
}

// The POS side buttons open the windows of their menu items.
TEST_F(PosSettingsTest, PosButtonsOpenTheSettingsWindows)
{
    // Each POS button, by object name, with the class of the window it must open.
    const std::pair<const char*, const char*> buttons[] = {
        {"SpeedButton18", "TfrmSetMoney"}, {"SpeedButton19", "TfrmSetPos"},
        {"SpeedButton20", "TfrmPrintText"}, {"SpeedButton21", "TfrmSetPrt"}};
    for (const auto& [button, window] : buttons) {
        QString shown;
        // Only the class name is recorded; returning 0 closes the window untouched.
        ui.onModal([&](QObject* o) {
            shown = QString::fromLatin1(o->metaObject()->className());
            return 0;
        });
        EXPECT_TRUE(runPosOpener(QString::fromLatin1(button)));
        EXPECT_EQ(shown, QString::fromLatin1(window)) << button;
    }
}

// Each window on the sample shop, fitting the screen; screenshots when asked.
TEST_F(PosSettingsTest, SmokeShowsEveryWindow)
{
    // Two printer names and the three receipt texts fill the windows for the screenshots.
    setPrinterNamesSource([] { return QStringList{u"前台打印机"_s, u"办公室激光打印机"_s}; });
    home.writeIni(u"setini/init_ini.ini"_s,
                  u"[SetPrint]\r\nPrintTitle=岚禾服装店\r\nPrintEnd1=谢谢惠顾\r\nPrintEnd2=欢迎再次光临\r\n"_s);
    // Three work-table rows give the template windows something to preview.
    insertPrintRows(3);
    const auto snap = [&](const QString& item) {
        ui.onModal([&](QObject* o) {
            auto* w = qobject_cast<QDialog*>(o);
            expectFitsAndSnap(w);
            return 0;
        });
        EXPECT_TRUE(runOpener(item));
    };
    // Each menu item is opened once, in this order, and closed straight away.
    for (const QString& item : {u"N78"_s, u"N89"_s, u"N77"_s, u"N118"_s, u"N139"_s, u"N91"_s})
        snap(item);
    // Opening all six windows must show no message.
    EXPECT_TRUE(messages().isEmpty()) << joined(messages());
}

} // namespace
} // namespace qm::test
