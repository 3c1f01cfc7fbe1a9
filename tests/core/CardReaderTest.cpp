// The card reader layer on the simulated reader.
#include "core/base/Gbk.h"
#include "core/platform/CardReader.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

using qm::CardReader;
using qm::SimulatedCardReader;

void putCard(const qm::test::TestHome& home, int port, const QByteArray& bytes)
{
    QDir().mkpath(home.file(u"setini"_s));
    QFile f(SimulatedCardReader::cardFile(port));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray cardBytes(int port)
{
    QFile f(SimulatedCardReader::cardFile(port));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no card>");
}

// Installs a reader for one test and goes back to the run's own after it.
struct ScopedReader {
    explicit ScopedReader(CardReader* r) { qm::setCardReader(r); }
    ~ScopedReader() { qm::setCardReader(nullptr); }
};

TEST(SimulatedCardReader, OpensOnComOneToFourOnly)
{
    qm::test::TestHome home;
    SimulatedCardReader reader;
    for (int port : {0, 5, -1, 1, 4, 2}) {
        SCOPED_TRACE(port);
        const bool answers = port >= 1 && port <= 4;
        EXPECT_EQ(reader.open(port) == 0, answers);
        EXPECT_EQ(reader.openPort(), answers ? port : 0);
    }
    EXPECT_EQ(SimulatedCardReader::cardFile(3), home.file(u"setini/card-COM3.txt"_s));
}

TEST(SimulatedCardReader, ReadsAndWritesTheCardOfTheOpenPort)
{
    qm::test::TestHome home;
    SimulatedCardReader reader;
    ScopedReader scoped(&reader);
    putCard(home, 2, "88001234");
    putCard(home, 3, "");

    // nothing answers before the reader is opened
    EXPECT_EQ(qm::readCardNumber(), std::nullopt);
    EXPECT_FALSE(qm::writeCardNumber(u"1"_s));

    ASSERT_EQ(reader.open(2), 0);
    EXPECT_EQ(qm::readCardNumber(), u"88001234"_s);
    EXPECT_TRUE(qm::writeCardNumber(u"VIP会员0007"_s));
    EXPECT_EQ(cardBytes(2), qm::Gbk::encode(u"VIP会员0007"_s));
    EXPECT_EQ(qm::readCardNumber(), u"VIP会员0007"_s);

    // a blank card reads as an empty number; another port, another card
    ASSERT_EQ(reader.open(3), 0);
    EXPECT_EQ(qm::readCardNumber(), QString());
    EXPECT_TRUE(qm::writeCardNumber(u"3001"_s));
    EXPECT_EQ(cardBytes(3), QByteArray("3001"));
    EXPECT_EQ(cardBytes(2), qm::Gbk::encode(u"VIP会员0007"_s));

    // no card on the reader of COM1: both fail, and no card appears
    ASSERT_EQ(reader.open(1), 0);
    EXPECT_EQ(qm::readCardNumber(), std::nullopt);
    EXPECT_FALSE(qm::writeCardNumber(u"1"_s));
    EXPECT_FALSE(QFile::exists(SimulatedCardReader::cardFile(1)));

    // a failed open leaves the reader closed
    ASSERT_NE(reader.open(0), 0);
    EXPECT_EQ(qm::readCardNumber(), std::nullopt);
}

TEST(SimulatedCardReader, BufferRules)
{
    qm::test::TestHome home;
    SimulatedCardReader reader;
    ASSERT_EQ(reader.open(1), 0);
    char buffer[CardReader::BufferSize];

    // only area 2 holds the card number
    putCard(home, 1, "42");
    EXPECT_NE(reader.read(1, buffer), 0);
    EXPECT_NE(reader.write(3, "7"), 0);
    EXPECT_EQ(cardBytes(1), QByteArray("42"));

    // the number ends at the first zero byte, and at 250 bytes at most
    putCard(home, 1, QByteArray("12\0" "34", 5));
    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_EQ(reader.read(CardReader::CardNumberArea, buffer), 0);
    EXPECT_STREQ(buffer, "12");
    putCard(home, 1, QByteArray(300, '9'));
    ASSERT_EQ(reader.read(CardReader::CardNumberArea, buffer), 0);
    EXPECT_EQ(QByteArray(buffer), QByteArray(250, '9'));

    // what is written is the text up to the zero byte
    char out[CardReader::BufferSize] = "5566";
    std::memset(out + 5, 'z', sizeof out - 5);
    ASSERT_EQ(reader.write(CardReader::CardNumberArea, out), 0);
    EXPECT_EQ(cardBytes(1), QByteArray("5566"));
}

TEST(SimulatedCardReader, CardNumbersLongerThanTheBufferAreRefused)
{
    qm::test::TestHome home;
    SimulatedCardReader reader;
    ScopedReader scoped(&reader);
    putCard(home, 4, "old");
    ASSERT_EQ(reader.open(4), 0);

    EXPECT_TRUE(qm::writeCardNumber(QString(250, u'8')));
    EXPECT_EQ(cardBytes(4), QByteArray(250, '8'));
    EXPECT_EQ(qm::readCardNumber(), QString(250, u'8'));
    // 251 bytes, or 126 Chinese characters of two bytes: nothing is written
    EXPECT_FALSE(qm::writeCardNumber(QString(251, u'8')));
    EXPECT_FALSE(qm::writeCardNumber(QString(126, u'卡')));
    EXPECT_EQ(cardBytes(4), QByteArray(250, '8'));
    EXPECT_TRUE(qm::writeCardNumber(QString(125, u'卡')));
    EXPECT_EQ(qm::readCardNumber(), QString(125, u'卡'));
}

TEST(CardReader, TheRunsReaderFollowsTheSettings)
{
    qm::test::TestHome home;
    qm::setCardReader(nullptr);
    EXPECT_NE(dynamic_cast<SimulatedCardReader*>(&qm::cardReader()), nullptr);

    // a library that cannot be loaded fails every call, it is not simulated
    home.writeIni(u"setini/init_ini.ini"_s,
                  u"[SetCard]\r\nComPost=1\r\nLibrary=/nonexistent/libHCE300_Api.so\r\n"_s);
    qm::setCardReader(nullptr);
    CardReader& vendor = qm::cardReader();
    EXPECT_EQ(dynamic_cast<SimulatedCardReader*>(&vendor), nullptr);
    char buffer[CardReader::BufferSize] = {};
    EXPECT_NE(vendor.open(1), 0);
    EXPECT_NE(vendor.read(CardReader::CardNumberArea, buffer), 0);
    EXPECT_NE(vendor.write(CardReader::CardNumberArea, buffer), 0);

    // an installed reader wins until it is removed
    SimulatedCardReader mine;
    qm::setCardReader(&mine);
    EXPECT_EQ(&qm::cardReader(), &mine);
    qm::setCardReader(nullptr);
    EXPECT_NE(&qm::cardReader(), &mine);
    qm::setCardReader(nullptr);
}

} // namespace
