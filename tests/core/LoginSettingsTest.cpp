// The keys of the settings files, with their defaults.
#include "core/base/IniFile.h"
#include "core/base/LoginSettings.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Flattens the fields that readLoginSettings fills, so a whole result can be compared against one
// expected value through the defaulted equality.
struct Flat {
    QString PrintTitle, PrintEnd1, PrintEnd2, PrintPost;
    bool PrintToPort, PrintToPrinter;
    int PrinterIndex;
    QString PortPaperWidth, PrinterLayout;
    int CardPort;
    bool CardReaderOn;
    bool operator==(const Flat&) const = default;
};

// Copies the fields in the declaration order of Flat, because the braced return fills them by
// position; a field added to Flat must be added here at the same place.
Flat flat(const qm::LoginSettings& s)
{
    return {s.PrintTitle,     s.PrintEnd1,      s.PrintEnd2,    s.PrintPost,
            s.PrintToPort,    s.PrintToPrinter, s.PrinterIndex, s.PortPaperWidth,
            s.PrinterLayout,  s.CardPort,       s.CardReaderOn};
}

// Lets gtest print a Flat when a check fails: the fields joined by '|', with the two print flags
// written side by side as digits.
void PrintTo(const Flat& f, std::ostream* os)
{
    *os << f.PrintTitle.toStdString() << '|' << f.PrintEnd1.toStdString() << '|' << f.PrintEnd2.toStdString()
        << '|' << f.PrintPost.toStdString() << '|' << f.PrintToPort << f.PrintToPrinter << '|' << f.PrinterIndex
        << '|' << f.PortPaperWidth.toStdString() << '|' << f.PrinterLayout.toStdString() << '|' << f.CardPort
        << '|' << f.CardReaderOn;
}

// What readLoginSettings gives for every absent key: empty texts, flags false, index and port 0,
// and the paper widths 58MM and 10CM.
const Flat kDefaults{{}, {}, {}, {}, false, false, 0, u"58MM"_s, u"10CM"_s, 0, false};

TEST(LoginSettings, KeysAndTheirDefaults)
{
    struct Case {
        const char* what;
        QString text;   // empty: no file at all
        Flat expected;
    };
    // Section and key names match whatever their case, numbers are trimmed, any non-zero number
    // counts as true, and an unreadable number gives its default. Texts are kept unchanged even
    // when empty, so poswid= gives an empty width rather than 58MM.
    const QList<Case> cases{
        {"no file", QString(), kDefaults},
        {"no known key", u"[setnet]\r\nnet=0\r\n[SetPrint]\r\n"_s, kDefaults},
        {"every key",
         u"[SetPrint]\r\nPrintTitle=岚禾服装店\r\nPrintEnd1=谢谢惠顾\r\nPrintEnd2=欢迎再来\r\nPrintPost=LPT1\r\n"
         "[SelPrint]\r\npos=1\r\nnor=1\r\nnum=2\r\n[selPrint]\r\nposwid=76MM\r\nnorwid=自定义\r\n"
         "[SetCard]\r\nComPost=3\r\n[OpenCard]\r\nIsOpenCard=1\r\n"_s,
         {u"岚禾服装店"_s, u"谢谢惠顾"_s, u"欢迎再来"_s, u"LPT1"_s, true, true, 2, u"76MM"_s, u"自定义"_s, 3, true}},
        {"SelPrint and selPrint are one section, written either way",
         u"[selprint]\r\nPOS=1\r\nNum=4\r\nPosWid=76MM\r\n"_s,
         {{}, {}, {}, {}, true, false, 4, u"76MM"_s, u"10CM"_s, 0, false}},
        {"some keys missing",
         u"[SetPrint]\r\nPrintEnd2=再见\r\n[SelPrint]\r\nnor=1\r\n"_s,
         {{}, {}, u"再见"_s, {}, false, true, 0, u"58MM"_s, u"10CM"_s, 0, false}},
        {"unreadable numbers give the defaults",
         u"[SelPrint]\r\npos=yes\r\nnor=true\r\nnum=二\r\n[SetCard]\r\nComPost=COM2\r\n"
         "[OpenCard]\r\nIsOpenCard=\r\n"_s,
         kDefaults},
        {"numbers with blanks and any non-zero as true",
         u"[SelPrint]\r\npos= 2 \r\nnum= 1\r\n[OpenCard]\r\nIsOpenCard=-1\r\n"_s,
         {{}, {}, {}, {}, true, false, 1, u"58MM"_s, u"10CM"_s, 0, true}},
        {"texts are kept as they stand",
         u"[SetPrint]\r\nPrintTitle= 店 = 名 \r\n[selPrint]\r\nposwid=\r\n"_s,
         {u" 店 = 名 "_s, {}, {}, {}, false, false, 0, QString(), u"10CM"_s, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new TestHome, so no file from an earlier case is left behind; the case
        // with no file depends on that.
        qm::test::TestHome home;
        if (!c.text.isNull())
            home.writeIni(u"setini/init_ini.ini"_s, c.text);
        // initIniPath must resolve to setini/init_ini.ini under the test home, and the next check
        // confirms it before any key is read.
        const qm::IniFile ini(qm::initIniPath());
        EXPECT_EQ(ini.fileName(), home.file(u"setini/init_ini.ini"_s));
        EXPECT_EQ(flat(qm::readLoginSettings(ini)), c.expected);
    }
}

TEST(LoginSettings, TheOtherKeysOfBothFiles)
{
    qm::test::TestHome home;
    {
        // With no file written, each reader gives its default: the three POS switches false, money
        // confirm and commission share the text "0", and the operation password empty.
        const qm::IniFile ini(qm::initIniPath());
        const qm::IniFile para(qm::paraIniPath());
        const qm::PosSwitches pos = qm::readPosSwitches(ini);
        EXPECT_FALSE(pos.PrintReceipt);
        EXPECT_FALSE(pos.OpenDrawer);
        EXPECT_FALSE(pos.IsSong);
        EXPECT_EQ(qm::readMoneyConfirm(ini), u"0"_s);
        EXPECT_EQ(qm::readCommissionShare(ini), u"0"_s);
        EXPECT_EQ(qm::readOperationPassword(para), QString());
    }
    // isbox=0 checks that a key that is present but holds zero still reads as false.
    home.writeIni(u"setini/init_ini.ini"_s,
                  u"[SETPOS]\r\nispos=1\r\nisbox=0\r\nissong=1\r\n[SetMoney]\r\nMoneyConfir=1\r\n"
                  "[SetUserInfo]\r\ntc=0.05\r\n"_s);
    home.writeIni(u"setini/para.ini"_s, u"[ips]\r\nps=清空\r\n"_s);
    // The files are read anew here; the readers above went out of scope at the end of their block.
    const qm::IniFile ini(qm::initIniPath());
    const qm::PosSwitches pos = qm::readPosSwitches(ini);
    EXPECT_TRUE(pos.PrintReceipt);
    EXPECT_FALSE(pos.OpenDrawer);
    EXPECT_TRUE(pos.IsSong);
    EXPECT_EQ(qm::readMoneyConfirm(ini), u"1"_s);
    // The commission share comes back as the text written, "0.05", not as a number.
    EXPECT_EQ(qm::readCommissionShare(ini), u"0.05"_s);
    EXPECT_EQ(qm::readOperationPassword(qm::IniFile(qm::paraIniPath())), u"清空"_s);
}

} // namespace
