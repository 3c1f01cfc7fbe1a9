#include "core/base/Gbk.h"
#include "spellkey/SpellKey.h"
#include "spellkey/SpellKeyQt.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kWubiFile = u"五笔V100.TXT"_s;
const QString kPinyinFile = u"拼音V100.TXT"_s;

using Buffer = std::array<unsigned char, 256>;

Buffer bufferOf(const QByteArray& text)
{
    Buffer b{};
    const int n = int(std::min<qsizetype>(text.size(), 255));
    b[0] = static_cast<unsigned char>(n);
    std::memcpy(b.data() + 1, text.constData(), std::size_t(n));
    // Bytes beyond the text are not ours to touch either; make them visible.
    for (std::size_t i = std::size_t(n) + 1; i < b.size(); ++i)
        b[i] = 0xEE;
    return b;
}

QByteArray textOf(const Buffer& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data() + 1), b[0]);
}

QByteArray gbk(const QString& s)
{
    return qm::Gbk::encode(s);
}

// Each test gets its own cache folder.
class SpellKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = qgetenv("SPELLKEY_CACHE_DIR");
        m_hadPrevious = qEnvironmentVariableIsSet("SPELLKEY_CACHE_DIR");
        useCacheDir(m_dir.path());
    }
    void TearDown() override
    {
        if (m_hadPrevious)
            qputenv("SPELLKEY_CACHE_DIR", m_previous);
        else
            qunsetenv("SPELLKEY_CACHE_DIR");
    }

    static void useCacheDir(const QString& dir) { qputenv("SPELLKEY_CACHE_DIR", QFile::encodeName(dir)); }
    QString cacheFile(const QString& name) const { return m_dir.filePath(name); }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The result of one call, or "FAILED" when the call reports failure.
    static QByteArray codes(const QByteArray& text, int mode, int capacity = 255)
    {
        Buffer b = bufferOf(text);
        if (getbm(b.data(), capacity, mode) != 1)
            return "FAILED";
        return textOf(b);
    }

    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

TEST_F(SpellKeyTest, codesOfShippedTables)
{
    struct Case {
        QString text;
        int mode;
        QByteArray expected;
    };
    const Case cases[] = {
        {u"服装店"_s, 3, "fzd"},
        {u"服装店"_s, 4, "fu zhuang dian "},
        {u"服装店"_s, 1, "euy"},
        {u"服装店"_s, 2, "eb ufy yhk "},
        // One-letter short codes are not prefixes of the full codes (我 trnt, 的 rqyy).
        {u"我的"_s, 1, "qr"},
        {u"我的"_s, 2, "q r "},
        {u""_s, 3, ""},
        {u""_s, 4, ""},
        // Latin letters, digits and blanks add nothing, in every mode.
        {u"abc 123-XY"_s, 1, ""},
        {u"abc 123-XY"_s, 4, ""},
        {u"ABC服装123店x"_s, 3, "fzd"},
        {u"女装T恤"_s, 3, "nzx"},
        {u"长 袖"_s, 4, "chang xiu "},
        // Readings a clothing shop expects.
        {u"藏青"_s, 3, "zq"},
        {u"弹力"_s, 4, "tan li "},
        {u"商行"_s, 4, "shang hang "},
        {u"〇"_s, 4, "ling "},
        // A character of the GBK extension.
        {u"丂"_s, 3, "k"},
        // In the wubi table but not in the pinyin one.
        {u"兙"_s, 3, ""},
        {u"兙"_s, 1, "d"},
        // Two-byte GBK symbols are in neither table.
        {u"※Ａ服"_s, 3, "f"},
        {u"※Ａ服"_s, 2, "eb "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " mode " + std::to_string(c.mode));
        EXPECT_EQ(codes(gbk(c.text), c.mode), c.expected);
    }
}

TEST_F(SpellKeyTest, leadByteWithoutTrailAddsNothing)
{
    const QByteArray fu = gbk(u"服"_s);
    EXPECT_EQ(codes(fu + fu.left(1), 3), "f");
    EXPECT_EQ(codes(fu.left(1), 4), "");
    // A trail byte below 0x80 still pairs with the lead byte before it (丂 is 81 40).
    EXPECT_EQ(codes(QByteArray("\x81\x40", 2), 3), "k");
}

// Which bytes lead a two-byte character: 0x81-0xFE only. 0x80 (the euro sign of code
// page 936) and 0xFF stand alone, so the character after them keeps its code.
TEST_F(SpellKeyTest, onlyBytes81ToFELeadACharacter)
{
    const QByteArray zhong = gbk(u"中"_s);
    const QByteArray wen = gbk(u"文"_s);
    struct Case {
        QByteArray text;
        QByteArray expected;
    };
    const Case cases[] = {
        {QByteArray("\x80", 1) + zhong + wen, "zw"},     // "€中文"
        {QByteArray("\xFF", 1) + zhong + wen, "zw"},
        {QByteArray("\x7F", 1) + zhong + wen, "zw"},
        {zhong + QByteArray("\x80\x80\xFF", 3) + wen, "zw"},
        {QByteArray("\x81\x40", 2) + zhong, "kz"},      // 0x81 leads (丂)
        {QByteArray("\x80", 1), ""},
        {QByteArray("\xFF", 1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toHex().toStdString());
        EXPECT_EQ(codes(c.text, 3), c.expected);
    }
}

TEST_F(SpellKeyTest, longTextGivesEachCharactersCodesInOrderCutAt255Bytes)
{
    const QString chars = u"服装店长袖女裤男鞋童帽藏青色弹力牛仔短裙衬衫外套"_s;
    QString text;
    while (text.size() < 127)
        text += chars;
    text.truncate(127); // 254 bytes: the longest a buffer can hold
    const QByteArray bytes = gbk(text);
    ASSERT_EQ(bytes.size(), 254);

    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        QByteArray expected;
        for (QChar ch : text)
            expected += codes(gbk(QString(ch)), mode);
        expected.truncate(255);
        const QByteArray got = codes(bytes, mode);
        EXPECT_EQ(got, expected);
        // The 255-byte cut holds whatever room the caller claims.
        EXPECT_EQ(codes(bytes, mode, 1000), expected);
        if (mode == 1 || mode == 3)
            EXPECT_EQ(got.size(), 127);
        else
            EXPECT_EQ(got.size(), 255);
    }
}

TEST_F(SpellKeyTest, capacityKeepsTheFirstBytes)
{
    const QByteArray text = gbk(u"服装店"_s);
    EXPECT_EQ(codes(text, 3, 2), "fz");
    EXPECT_EQ(codes(text, 4, 5), "fu zh");
    EXPECT_EQ(codes(text, 4, 0), "");
    EXPECT_EQ(codes(text, 4, -1), "");
    EXPECT_EQ(codes(text, 4, 1000), "fu zhuang dian ");

    // Bytes past the new length stay as they were.
    const Buffer before = bufferOf(text);
    Buffer b = before;
    ASSERT_EQ(getbm(b.data(), 2, 3), 1);
    EXPECT_EQ(b[0], 2);
    EXPECT_TRUE(std::equal(b.begin() + 3, b.end(), before.begin() + 3));
}

TEST_F(SpellKeyTest, failuresLeaveTheBufferAsItWas)
{
    const QByteArray text = gbk(u"服装店"_s);
    const Buffer before = bufferOf(text);

    for (int mode : {0, 5, -1, 100}) {
        SCOPED_TRACE(mode);
        Buffer b = before;
        EXPECT_EQ(getbm(b.data(), 255, mode), 0);
        EXPECT_EQ(b, before);
    }
    EXPECT_EQ(getbm(nullptr, 255, 3), 0);
    // A mode without a table touches no file.
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());

    // A folder that cannot be made (its parent is a file); a table read before from
    // another folder must not be used instead.
    ASSERT_EQ(codes(text, 3), "fzd");
    ASSERT_EQ(codes(text, 1), "euy");
    writeFile(m_dir.filePath(u"plain"_s), "x");
    useCacheDir(m_dir.filePath(u"plain/cache"_s));
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        Buffer b = before;
        EXPECT_EQ(getbm(b.data(), 255, mode), 0);
        EXPECT_EQ(b, before);
    }
}

TEST_F(SpellKeyTest, cacheFileIsWrittenOnFirstUseAndAgainAfterDeletion)
{
    const QByteArray text = gbk(u"服装店"_s);
    ASSERT_EQ(codes(text, 3), "fzd");
    EXPECT_TRUE(QFile::exists(cacheFile(kPinyinFile)));
    EXPECT_FALSE(QFile::exists(cacheFile(kWubiFile)));

    const QByteArray pinyin = readFile(cacheFile(kPinyinFile));
    EXPECT_TRUE(pinyin.startsWith(gbk(u"丂kao\r\n"_s)));
    EXPECT_TRUE(pinyin.contains("\n" + gbk(u"服fu\r\n"_s)));
    EXPECT_TRUE(pinyin.endsWith("\r\n"));

    ASSERT_EQ(codes(text, 2), "eb ufy yhk ");
    const QByteArray wubi = readFile(cacheFile(kWubiFile));
    EXPECT_TRUE(wubi.contains("\n" + gbk(u"服eb\r\n"_s)));

    ASSERT_TRUE(QFile::remove(cacheFile(kPinyinFile)));
    EXPECT_EQ(codes(text, 4), "fu zhuang dian ");
    EXPECT_EQ(readFile(cacheFile(kPinyinFile)), pinyin);

    ASSERT_TRUE(QFile::remove(cacheFile(kWubiFile)));
    EXPECT_EQ(codes(text, 1), "euy");
    EXPECT_EQ(readFile(cacheFile(kWubiFile)), wubi);

    // Nothing else is left behind in the folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(SpellKeyTest, missingCacheFolderIsCreated)
{
    useCacheDir(m_dir.filePath(u"a/b/c"_s));
    EXPECT_EQ(codes(gbk(u"服装店"_s), 3), "fzd");
    EXPECT_TRUE(QFile::exists(m_dir.filePath(u"a/b/c/"_s + kPinyinFile)));
}

// The file in the cache folder is what is read: an existing one is never refreshed, and
// its lines follow the plain line rules.
TEST_F(SpellKeyTest, existingCacheFileIsReadAsItStands)
{
    const QByteArray fu = gbk(u"服"_s), zhuang = gbk(u"装"_s), dian = gbk(u"店"_s);
    const QByteArray yi = gbk(u"衣"_s), ku = gbk(u"裤"_s);
    writeFile(cacheFile(kWubiFile),
              "abc\r\n"                       // lines of ASCII never match
              + fu + "  xyz \t\r\n"           // blanks around the code are dropped
              + fu + "abc\r\n"                // only the first line of a character counts
              + dian + "abcdefghijklmn\n"     // at most 10 letters; LF alone ends a line
              + yi + "\r"                     // an empty code adds nothing; CR alone too
              + ku + "k u");                  // blanks inside stay; last line unended

    struct Case {
        QByteArray text;
        int mode;
        QByteArray expected;
    };
    const Case cases[] = {
        {fu, 1, "x"},
        {fu, 2, "xyz "},
        {dian, 2, "abcdefghij "},
        {yi + fu, 1, "x"},
        {yi + fu, 2, "xyz "},
        {ku, 2, "k u "},
        // Missing from this wubi table, but the pinyin table has it.
        {zhuang + fu, 1, "x"},
        {zhuang + fu, 2, "xyz "},
        {zhuang + fu, 3, "zf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qm::Gbk::decode(c.text).toStdString() + " mode " + std::to_string(c.mode));
        EXPECT_EQ(codes(c.text, c.mode), c.expected);
    }

    // A change to the file is seen by the next call.
    writeFile(cacheFile(kWubiFile), fu + "qq\r\n");
    EXPECT_EQ(codes(fu + dian, 2), "qq ");
}

TEST_F(SpellKeyTest, concurrentCallsAgree)
{
    const QByteArray text = gbk(u"服装店长袖衬衫"_s);
    const QByteArray wubi = codes(text, 1), pinyin = codes(text, 3);
    ASSERT_EQ(pinyin, "fzdcxcs");
    ASSERT_EQ(wubi.size(), 7);
    // A fresh folder, so that the threads race to write and load the tables.
    useCacheDir(m_dir.filePath(u"race"_s));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const int mode = (t + i) % 2 ? 3 : 1;
                if (codes(text, mode) != (mode == 3 ? pinyin : wubi))
                    ++wrong;
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(wrong.load(), 0);
    // Sorted by name: 五 before 拼.
    EXPECT_EQ(QDir(m_dir.filePath(u"race"_s)).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({kWubiFile, kPinyinFile}));
}

TEST_F(SpellKeyTest, qtWrapper)
{
    EXPECT_EQ(qm::spellCodes(u"服装店"_s, 3), u"fzd"_s);
    EXPECT_EQ(qm::spellCodes(u"服装店"_s, 4), u"fu zhuang dian "_s);
    // Characters GBK has no place for add nothing.
    EXPECT_EQ(qm::spellCodes(u"한服😀"_s, 3), u"f"_s);
    EXPECT_EQ(qm::spellCodes(u"服"_s, 7), std::nullopt);

    // Cut to 255 bytes on a character boundary: 2 + 126 * 2 bytes are kept.
    const QString longName = u"ab"_s + QString(200, QChar(u'服'));
    EXPECT_EQ(qm::spellCodes(longName, 3), QString(126, QChar(u'f')));

    writeFile(m_dir.filePath(u"plain"_s), "x");
    useCacheDir(m_dir.filePath(u"plain/cache"_s));
    EXPECT_EQ(qm::spellCodes(u"服"_s, 3), std::nullopt);
}

} // namespace
