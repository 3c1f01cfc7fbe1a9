/*
 * Checks the settings-file class against real files in a temporary folder. Lookups ignore the case
 * of section and key names, and any value that is missing or cannot be read falls back to the
 * caller's default. Writes change only the lines they touch, keep the file's own spelling, end
 * lines in CRLF and store text as GBK. A write that cannot be done faithfully is refused and the
 * file is left as it was. The owner-only mode and the home-folder path helpers are covered too.
 * The fixture's put lays down exact file contents before an IniFile is built on them, and raw
 * returns the bytes on disk so each test can compare them exactly after a write.
 */
#include "core/base/Gbk.h"
#include "core/base/IniFile.h"
#include "core/base/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::IniFile;

namespace {

// Only the owner may read or write; group and others get nothing.
bool ownerOnly(const QString& file)
{
    const auto p = QFileInfo(file).permissions();
    // Any read, write or execute bit for group or others makes the file fail the check.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // Both owner bits must also be set, so a file with no rights at all does not count as
    // owner-only.
    return (p & others) == 0 && (p & QFile::ReadOwner) && (p & QFile::WriteOwner);
}

// Each test gets a fresh temporary directory, and QTemporaryDir removes it with everything in it
// when the fixture is destroyed.
class IniFileTest : public ::testing::Test {
protected:
    // The default name sits in a subfolder, so the tests also show whether a missing folder is
    // created or left alone.
    QString path(const QString& name = u"setini/init_ini.ini"_s) const { return dir.filePath(name); }

    // The file as written on disk, as GBK bytes.
    void put(const QString& text, const QString& name = u"setini/init_ini.ini"_s) const
    {
        // The folder is made first because QFile::open does not create missing directories.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile f(path(name));
        // A fatal assertion here returns only from put, so the calling test goes on and then fails
        // on the file it expected.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(qm::Gbk::encode(text));
    }
    QByteArray raw(const QString& name = u"setini/init_ini.ini"_s) const
    {
        QFile f(path(name));
        // A missing or unreadable file gives empty bytes, so a comparison with the expected
        // contents fails instead of throwing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

// Reading a file that does not exist must give back each default and must not create the file or
// its folder.
TEST_F(IniFileTest, MissingFileGivesEveryDefaultAndCreatesNothing)
{
    const IniFile ini(path());
    EXPECT_EQ(ini.readString(u"setnet"_s, u"sn"_s, u"none"_s), u"none"_s);
    EXPECT_EQ(ini.readInteger(u"setnet"_s, u"net"_s, 0), 0);
    EXPECT_TRUE(ini.readBool(u"SelPrint"_s, u"pos"_s, true));
    EXPECT_DOUBLE_EQ(ini.readFloat(u"SetUserInfo"_s, u"tc"_s, 0.5), 0.5);
    EXPECT_FALSE(ini.sectionExists(u"setnet"_s));
    EXPECT_FALSE(ini.valueExists(u"setnet"_s, u"net"_s));
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path()));
    EXPECT_FALSE(QFileInfo::exists(path(u"setini"_s)));
}

// Section and key names match in any case, and a value is taken exactly as it stands. Two headers
// that differ only in case form one section, which is listed under the first spelling seen.
TEST_F(IniFileTest, ReadsRawValuesWithNamesInAnyCase)
{
    put(u"[setnet]\r\n"
        "net=1\r\n"
        "sn=server01\r\n"
        "pw= a=b;c \r\n"
        "[SetPrint]\r\n"
        "PrintTitle=\"欢迎光临\"\r\n"
        "PrintEnd1=\r\n"
        "[SelPrint]\r\n"
        "pos=1\r\n"
        "[selPrint]\r\n"
        "poswid=76MM\r\n"_s);
    const IniFile ini(path());
    EXPECT_EQ(ini.readInteger(u"SETNET"_s, u"NET"_s, 0), 1);
    EXPECT_EQ(ini.readString(u"setnet"_s, u"sn"_s, {}), u"server01"_s);
    // everything after the first '=' as it stands: blanks, '=' and ';' included
    EXPECT_EQ(ini.readString(u"setnet"_s, u"pw"_s, {}), u" a=b;c "_s);
    // The quotes belong to the value, because the reader does not strip them.
    EXPECT_EQ(ini.readString(u"setprint"_s, u"printtitle"_s, {}), u"\"欢迎光临\""_s);
    // present but empty is empty, not the default
    EXPECT_EQ(ini.readString(u"SetPrint"_s, u"PrintEnd1"_s, u"x"_s), QString());
    EXPECT_TRUE(ini.valueExists(u"SetPrint"_s, u"PrintEnd1"_s));
    EXPECT_FALSE(ini.valueExists(u"SetPrint"_s, u"PrintEnd2"_s));
    // both spellings are one section
    EXPECT_TRUE(ini.readBool(u"selPrint"_s, u"pos"_s, false));
    EXPECT_EQ(ini.readString(u"SelPrint"_s, u"poswid"_s, u"58MM"_s), u"76MM"_s);
    // Each section appears once, in the order of its first header. selPrint folds into SelPrint
    // here.
    EXPECT_EQ(ini.sections(), (QStringList{u"setnet"_s, u"SetPrint"_s, u"SelPrint"_s}));
    EXPECT_TRUE(ini.sectionExists(u"SELPRINT"_s));
    // a key of another section is not found
    EXPECT_EQ(ini.readString(u"setnet"_s, u"poswid"_s, u"58MM"_s), u"58MM"_s);
}

// An integer must parse whole once blanks around it are trimmed, as sp shows. Text, an empty value
// and a number too large for int all give the default.
TEST_F(IniFileTest, UnreadableNumbersGiveTheDefault)
{
    put(u"[a]\nnet=abc\nnum=\nbig=99999999999\nneg=-2\nzero=0\ntwo=2\nsp= 7 \nf=0.15\nfx=0,15\nyes=true\n"_s);
    const IniFile ini(path());
    EXPECT_EQ(ini.readInteger(u"a"_s, u"net"_s, 5), 5);
    EXPECT_EQ(ini.readInteger(u"a"_s, u"num"_s, 5), 5);
    // 99999999999 is beyond the range of int, so it counts as unreadable rather than being cut
    // down.
    EXPECT_EQ(ini.readInteger(u"a"_s, u"big"_s, 5), 5);
    EXPECT_EQ(ini.readInteger(u"a"_s, u"neg"_s, 5), -2);
    EXPECT_EQ(ini.readInteger(u"a"_s, u"sp"_s, 5), 7);
    // Booleans are read as integers: zero is false, and every other number, -2 included, is true.
    EXPECT_FALSE(ini.readBool(u"a"_s, u"zero"_s, true));
    EXPECT_TRUE(ini.readBool(u"a"_s, u"two"_s, false));
    EXPECT_TRUE(ini.readBool(u"a"_s, u"neg"_s, false));
    // The word true is not a number, so the default comes back whichever default is passed.
    EXPECT_TRUE(ini.readBool(u"a"_s, u"yes"_s, true));
    EXPECT_FALSE(ini.readBool(u"a"_s, u"yes"_s, false));
    // An empty value is unreadable too, so the default false is returned.
    EXPECT_FALSE(ini.readBool(u"a"_s, u"num"_s, false));
    EXPECT_DOUBLE_EQ(ini.readFloat(u"a"_s, u"f"_s, 9), 0.15);
    // A comma as the decimal mark is not accepted, so 0,15 gives the default 9.
    EXPECT_DOUBLE_EQ(ini.readFloat(u"a"_s, u"fx"_s, 9), 9);
    EXPECT_DOUBLE_EQ(ini.readFloat(u"a"_s, u"net"_s, 9), 9);
}

// The first write creates both the folder and the file. Sections follow the order in which they
// were first written, every line ends in CRLF, and booleans are stored as 1 or 0.
TEST_F(IniFileTest, WritesCreateFolderAndFileWithCrLfAndBooleansAsDigits)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.writeBool(u"setpos"_s, u"ispos"_s, true));
    ASSERT_TRUE(ini.writeBool(u"setpos"_s, u"isbox"_s, false));
    ASSERT_TRUE(ini.writeInteger(u"SetCard"_s, u"ComPost"_s, 3));
    EXPECT_EQ(raw(), "[setpos]\r\nispos=1\r\nisbox=0\r\n[SetCard]\r\nComPost=3\r\n"_ba);
    EXPECT_TRUE(ini.readBool(u"setpos"_s, u"ispos"_s, false));
    EXPECT_FALSE(ini.readBool(u"setpos"_s, u"isbox"_s, true));
    // Writing under another case finds the existing key and changes only its value. The spelling
    // already on disk stays, and so does the line's place.
    ASSERT_TRUE(ini.writeBool(u"SETPOS"_s, u"ISPOS"_s, false));
    EXPECT_EQ(raw(), "[setpos]\r\nispos=0\r\nisbox=0\r\n[SetCard]\r\nComPost=3\r\n"_ba);
}

TEST_F(IniFileTest, ChineseValuesRoundTripAsGbk)
{
    IniFile writer(path());
    const QString title = u"欢迎光临 本店·新品"_s;
    ASSERT_TRUE(writer.writeString(u"SetPrint"_s, u"PrintTitle"_s, title));
    // The stored value is exactly the GBK encoding of the string, with nothing quoted or escaped.
    EXPECT_EQ(raw(), "[SetPrint]\r\nPrintTitle="_ba + qm::Gbk::encode(title) + "\r\n"_ba);
    // another settings object on the same file sees it at its next read
    const IniFile reader(path());
    EXPECT_EQ(reader.readString(u"setprint"_s, u"printtitle"_s, {}), title);
    // The reader was built before this write, so the check below requires it to read the file
    // again rather than keep a copy taken earlier.
    ASSERT_TRUE(writer.writeString(u"selPrint"_s, u"norwid"_s, u"自定义"_s));
    EXPECT_EQ(reader.readString(u"SelPrint"_s, u"norwid"_s, u"10CM"_s), u"自定义"_s);
}

// Only the targeted lines change, and comments, blank lines and the file's own spelling of each
// name survive. A new key goes after the last key of the first block of its section, before that
// block's blank line. A new section is added at the end of the file.
TEST_F(IniFileTest, RewritingOneKeyKeepsEveryOtherLine)
{
    put(u"; shop settings\r\n"
        "[SelPrint]\r\n"
        "pos=0\r\n"
        "Num=2\r\n"
        "\r\n"
        "; the receipt paper\r\n"
        "[selPrint]\r\n"
        "poswid=58MM\r\n"
        "[setnet]\r\n"
        "net=0\r\n"_s);
    IniFile ini(path());
    ASSERT_TRUE(ini.writeInteger(u"selprint"_s, u"num"_s, 1));  // spelling in the file kept
    ASSERT_TRUE(ini.writeBool(u"selPrint"_s, u"nor"_s, true));  // new key: into the first block
    // poswid sits in the second block of the same section, so an existing key is found in
    // whichever block holds it.
    ASSERT_TRUE(ini.writeString(u"selPrint"_s, u"poswid"_s, u"76MM"_s));
    ASSERT_TRUE(ini.writeString(u"picturepath"_s, u"pathstr"_s, u"/photo/背景.jpg"_s));
    EXPECT_EQ(qm::Gbk::decode(raw()),
              u"; shop settings\r\n"
              "[SelPrint]\r\n"
              "pos=0\r\n"
              "Num=1\r\n"
              "nor=1\r\n"
              "\r\n"
              "; the receipt paper\r\n"
              "[selPrint]\r\n"
              "poswid=76MM\r\n"
              "[setnet]\r\n"
              "net=0\r\n"
              "[picturepath]\r\n"
              "pathstr=/photo/背景.jpg\r\n"_s);
    // The two spellings of the section are still listed once, under the first one in the file.
    EXPECT_EQ(ini.sections(), (QStringList{u"SelPrint"_s, u"setnet"_s, u"picturepath"_s}));
}

// Bare LF line ends are read as well. The rewrite turns every line end into CRLF and adds the
// missing final one.
TEST_F(IniFileTest, LfOnlyFilesAreReadAndWrittenBackWithCrLf)
{
    put(u"[setnet]\nnet=1\nsn=srv"_s); // no line break at the end either
    IniFile ini(path());
    EXPECT_EQ(ini.readString(u"setnet"_s, u"sn"_s, {}), u"srv"_s);
    ASSERT_TRUE(ini.writeString(u"setnet"_s, u"pw"_s, u"x"_s));
    EXPECT_EQ(raw(), "[setnet]\r\nnet=1\r\nsn=srv\r\npw=x\r\n"_ba);
}

TEST_F(IniFileTest, ALineBreakInAValueCannotAddLines)
{
    IniFile ini(path());
    // Each CRLF pair and each bare LF becomes one space, so a value can never start a line of its
    // own or open a section.
    ASSERT_TRUE(ini.writeString(u"SetPrint"_s, u"PrintEnd1"_s, u"谢谢\r\n[setnet]\nnet=1"_s));
    EXPECT_EQ(ini.readString(u"SetPrint"_s, u"PrintEnd1"_s, {}), u"谢谢 [setnet] net=1"_s);
    EXPECT_FALSE(ini.sectionExists(u"setnet"_s));
    EXPECT_EQ(ini.readInteger(u"setnet"_s, u"net"_s, 0), 0);
}

// A value GBK cannot hold would be read back changed: the write is refused and the file
// stays as it was.
TEST_F(IniFileTest, AValueGbkCannotHoldIsNotWritten)
{
    // The file is written first so the test can show that a refused write leaves its bytes
    // untouched.
    put(u"[setnet]\r\nnet=1\r\npw=old\r\n"_s);
    const QByteArray before = raw();
    IniFile ini(path());
    // The value holds characters that the test expects GBK not to hold. The whole write fails, and
    // an error text is set.
    EXPECT_FALSE(ini.writeString(u"setnet"_s, u"pw"_s, u"pä😀ss"_s));
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_EQ(raw(), before);
    // '=', ';' and brackets inside a value are written and read back as they are, because only the
    // first '=' on a line splits the key from the value.
    ASSERT_TRUE(ini.writeString(u"setnet"_s, u"pw"_s, u"密码=;[x]"_s));
    EXPECT_EQ(ini.readString(u"setnet"_s, u"pw"_s, {}), u"密码=;[x]"_s);
}

// Erasing a section removes every case spelling of it, together with its key lines, and leaves the
// other sections as they were.
TEST_F(IniFileTest, EraseSectionRemovesEverySpellingWithItsLines)
{
    put(u"[SelPrint]\r\npos=1\r\n[setnet]\r\nnet=1\r\n[selPrint]\r\nposwid=76MM\r\n"_s);
    IniFile ini(path());
    ASSERT_TRUE(ini.eraseSection(u"SELPRINT"_s));
    EXPECT_EQ(raw(), "[setnet]\r\nnet=1\r\n"_ba);
    EXPECT_FALSE(ini.sectionExists(u"SelPrint"_s));
    EXPECT_EQ(ini.readString(u"selPrint"_s, u"poswid"_s, u"58MM"_s), u"58MM"_s);
    // erasing what is not there leaves no file behind
    IniFile none(path(u"setini/para.ini"_s));
    // Erasing in a file that does not exist counts as success and creates nothing.
    EXPECT_TRUE(none.eraseSection(u"ips"_s));
    EXPECT_FALSE(QFileInfo::exists(path(u"setini/para.ini"_s)));
}

TEST_F(IniFileTest, OwnerOnlyFileIsWrittenReadableByItsOwnerAlone)
{
    put(u"[setnet]\r\nnet=1\r\n"_s);
    // The file starts readable by group and others, so the check below shows that the write
    // narrowed its rights.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    ASSERT_FALSE(ownerOnly(path()));
    IniFile ini(path());
    ini.setOwnerOnly(true);
    ASSERT_TRUE(ini.writeString(u"setnet"_s, u"pw"_s, u"s3cret"_s));
    EXPECT_TRUE(ownerOnly(path()));
    EXPECT_EQ(ini.readString(u"setnet"_s, u"net"_s, {}), u"1"_s);

    // A file in a folder that does not exist yet is also created with owner-only rights.
    IniFile fresh(path(u"other/para.ini"_s));
    fresh.setOwnerOnly(true);
    ASSERT_TRUE(fresh.writeString(u"ips"_s, u"ps"_s, u"x"_s));
    EXPECT_TRUE(ownerOnly(path(u"other/para.ini"_s)));
}

// If the existing file cannot be read, the write fails instead of replacing the file with one that
// holds only the new key.
TEST_F(IniFileTest, AFileThatCannotBeReadIsNotReplacedByAWrite)
{
    put(u"[setnet]\r\nnet=1\r\nsn=srv\r\n"_s);
    QFile::setPermissions(path(), QFileDevice::Permissions());
    // Under an account that can read any file, the unreadable file cannot be set up, so the test
    // is skipped.
    if (QFile f(path()); f.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    IniFile ini(path());
    EXPECT_FALSE(ini.writeString(u"setnet"_s, u"pw"_s, u"x"_s));
    // Rights are given back so that raw can read the file and the temporary folder can be removed.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(raw(), "[setnet]\r\nnet=1\r\nsn=srv\r\n"_ba);
}

// Where the settings files live.
TEST(HomePaths, FollowQuillmartHomeAtEachCall)
{
    // Both the value and whether the variable was set at all are kept, so the end of the test can
    // restore either state.
    const QByteArray previous = qgetenv("QUILLMART_HOME");
    const bool hadPrevious = qEnvironmentVariableIsSet("QUILLMART_HOME");

    // homeDir reads the variable at each call, so a change made between calls shows at once.
    qputenv("QUILLMART_HOME", "/tmp/shop-a");
    EXPECT_EQ(qm::homeDir(), u"/tmp/shop-a"_s);
    EXPECT_EQ(qm::homePath(u"setini/init_ini.ini"_s), u"/tmp/shop-a/setini/init_ini.ini"_s);
    // A trailing slash in the variable does not double the separator in homePath.
    qputenv("QUILLMART_HOME", "/tmp/shop-b/");
    EXPECT_EQ(qm::homePath(u"database/database.db"_s), u"/tmp/shop-b/database/database.db"_s);
    // An empty value counts as unset, and the home falls back to the application's folder.
    qputenv("QUILLMART_HOME", "");
    EXPECT_EQ(qm::homeDir(), QCoreApplication::applicationDirPath());

    // The variable is unset rather than set empty when it was absent, so later tests see the
    // environment as it was before.
    if (hadPrevious)
        qputenv("QUILLMART_HOME", previous);
    else
        qunsetenv("QUILLMART_HOME");
}

} // namespace
