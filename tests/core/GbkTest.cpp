#include "core/base/Gbk.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::Gbk;

namespace {

QByteArray bytes(std::initializer_list<unsigned char> list)
{
    QByteArray out;
    for (unsigned char c : list)
        out += char(c);
    return out;
}

TEST(Gbk, EncodesCodePage936)
{
    EXPECT_EQ(Gbk::encode(u"中文a"_s), bytes({0xD6, 0xD0, 0xCE, 0xC4, 'a'}));
    // the code page's own single byte for the euro sign, and full-width forms
    EXPECT_EQ(Gbk::encode(u"€"_s), bytes({0x80}));
    EXPECT_EQ(Gbk::encode(u"￥12"_s), bytes({0xA3, 0xA4, '1', '2'}));
    EXPECT_EQ(Gbk::encode(u"\r\n"_s), "\r\n"_ba);
}

TEST(Gbk, UnencodableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(Gbk::encode(u"a한b"_s), "a?b"_ba);
    EXPECT_EQ(Gbk::encode(u"x😀y"_s), "x?y"_ba); // one mark for the surrogate pair
}

// What a settings file can hold exactly: everything code page 936 has a place for.
TEST(Gbk, HoldsOnlyTextThatComesBackUnchanged)
{
    const struct {
        QString text;
        bool held;
    } cases[] = {
        {u""_s, true},
        {u"密码 = ; [ ] a#1"_s, true},
        {u"€ ￥ ·"_s, true},
        {u"pä😀ss"_s, false},
        {u"密码😀"_s, false},
        {u"한"_s, false},
        {u"?"_s, true},
        {QString(QChar(QChar::ReplacementCharacter)), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Gbk::holds(c.text), c.held) << c.text.toStdString();
}

TEST(Gbk, ByteLengthCountsTwoPerChineseCharacter)
{
    const struct {
        QString text;
        int length;
    } cases[] = {{u""_s, 0},          {u"abc"_s, 3},        {u"中文"_s, 4},
                 {u"T恤 XL"_s, 6},    {u"合计：12.50"_s, 11}, {u"한"_s, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Gbk::byteLength(c.text), c.length) << c.text.toStdString();
}

TEST(Gbk, DecodeRoundTripsAndMarksACutCharacter)
{
    const QString receipt = u"收银小票：￥12.50 欢迎光临"_s;
    EXPECT_EQ(Gbk::decode(Gbk::encode(receipt)), receipt);
    EXPECT_EQ(Gbk::decode(QByteArray()), QString());
    // a column cut inside the second character: the first stays, the half shows
    const QByteArray cut = Gbk::leftBytes(Gbk::encode(u"中文"_s), 3);
    EXPECT_EQ(Gbk::decode(cut), u"中"_s + QChar(QChar::ReplacementCharacter));
    // an ASCII byte after a lead byte is a trail byte in GBK, not a character of its own
    EXPECT_EQ(Gbk::decode(bytes({'a', 0xD6, 0xD0, 'b'})), u"a中b"_s);
}

TEST(Gbk, LeftBytesCutsRawBytes)
{
    const QByteArray name = Gbk::encode(u"休闲T恤"_s); // 2+2+1+2 bytes
    ASSERT_EQ(name.size(), 7);
    EXPECT_EQ(Gbk::leftBytes(name, 5), name.left(5));
    EXPECT_EQ(Gbk::leftBytes(name, 3), name.left(3)); // inside 闲
    EXPECT_EQ(Gbk::leftBytes(name, 0), QByteArray());
    EXPECT_EQ(Gbk::leftBytes(name, -1), QByteArray());
    EXPECT_EQ(Gbk::leftBytes(name, 100), name);
}

TEST(Gbk, PadRightFillsWithBlanksOrCuts)
{
    const QByteArray word = Gbk::encode(u"中a"_s);
    EXPECT_EQ(Gbk::padRight(word, 6), bytes({0xD6, 0xD0, 'a', ' ', ' ', ' '}));
    EXPECT_EQ(Gbk::padRight(word, 3), word);
    EXPECT_EQ(Gbk::padRight(word, 1), bytes({0xD6})); // half a character, as printed
    EXPECT_EQ(Gbk::padRight(QByteArray(), 10), QByteArray(10, ' '));
    EXPECT_EQ(Gbk::padRight(word, 0), QByteArray());
}

TEST(Gbk, LeadBytes)
{
    EXPECT_FALSE(Gbk::isLeadByte('A'));
    EXPECT_FALSE(Gbk::isLeadByte(0x80)); // the euro sign stands alone
    EXPECT_TRUE(Gbk::isLeadByte(0x81));
    EXPECT_TRUE(Gbk::isLeadByte(0xD6));
    EXPECT_TRUE(Gbk::isLeadByte(0xFE));
    EXPECT_FALSE(Gbk::isLeadByte(0xFF));
}

} // namespace
