/*
 * Tests the fixed-point Money type, which counts units of 0.0001 in a qint64: 12.5 is 125000
 * units. times() and roundedToUnit() round halves to even, while fromDouble(), parse() and
 * format2() round halves away from zero. The tests also cover reading doubles, driver variants and
 * text, exact arithmetic and ordering, and the MoneyRangeError thrown by any result outside the
 * qint64 range. A parameterized test runs once per engine from testEngines() and checks which
 * amounts a bound statement stores unchanged and which it refuses before writing.
 */
#include "core/base/Money.h"
#include "core/data/Database.h"
#include "tests/support/TestDatabase.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::Money;

namespace {

// Parses a literal for the tables below. Text that does not parse fails the current test and comes
// back as zero Money, so the remaining cases still run.
Money m(const char* text)
{
    const auto v = Money::parse(QString::fromLatin1(text));
    EXPECT_TRUE(v.has_value()) << text;
    return v.value_or(Money());
}

// ---- line pricing: value x factor to 0.0001, halves to even -------------------------

TEST(Money, TimesRoundsToFourDecimalsHalvesToEven)
{
    // Each case expects price × factor rounded to 0.0001 with ties going to the even digit. For
    // example, 0.0005 × 0.5 = 0.00025 lies between 0.0002 and 0.0003 and goes to 0.0002. Likewise
    // 3.0003 × 0.5 = 1.50015 becomes 1.5002.
    const struct {
        const char* price;
        double factor;
        const char* expected;
    } cases[] = {
        // exact ties go to the even last digit
        {"0.0001", 0.5, "0"}, {"0.0003", 0.5, "0.0002"}, {"0.0005", 0.5, "0.0002"},
        {"3.0001", 0.5, "1.5"}, {"3.0003", 0.5, "1.5002"},
        // the binary 0.9 and 0.3 lie a hair off: the tie must still be a tie
        {"1.0005", 0.9, "0.9004"}, {"1.0005", 0.3, "0.3002"}, {"1.0015", 0.9, "0.9014"},
        // where the product in doubles lands below or above the tie
        {"0.0045", 0.7, "0.0032"}, {"0.011", 0.55, "0.006"}, {"0.005", 1.15, "0.0058"},
        // products of two discounts, as with stacked discounts (0.98 x 0.95 = 0.931)
        {"99.99", 0.9 * 0.85, "76.4924"}, {"0.85", 0.98 * 0.95, "0.7914"},
        {"0.14", 0.85 * 0.85, "0.1012"},
        // a small factor: 100 x 0.0000015 = 0.00015
        {"100", 0.0000015, "0.0002"},
        // negatives: returns and negative quantities
        {"-1.0005", 0.9, "-0.9004"}, {"0.0003", -0.5, "-0.0002"}, {"-0.0001", 0.5, "0"},
        {"-3.0003", -0.5, "1.5002"},
        // no ties
        {"10.0003", 0.85, "8.5003"}, // 8.500255
        {"1.0001", 0.15, "0.15"},    // 0.150015
        {"2.0003", 0.25, "0.5001"},  // 0.500075
        {"123456.7891", 3, "370370.3673"}, {"58", 1, "58"}, {"58", 0, "0"},
        {"19.9", 12, "238.8"}, {"12.5", -2, "-25"}, {"100", 1e-30, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m(c.price).times(c.factor), m(c.expected)) << c.price << " x " << c.factor;
}

// ---- whole units, halves to even ------------------------------------------------------

TEST(Money, RoundedToUnitHalvesToEven)
{
    // Ties go to the even whole number, so 2.5 → 2 and 3.5 → 4. Anything past the half, such as
    // 2.5001, rounds outward. -0.5 rounds to zero, and the expected value is plain 0.
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {{"2.5", "2"},     {"3.5", "4"},     {"-2.5", "-2"},    {"-3.5", "-4"},
                 {"0.5", "0"},     {"-0.5", "0"},    {"1.5", "2"},      {"2.5001", "3"},
                 {"2.4999", "2"},  {"-2.5001", "-3"}, {"-0.4999", "0"}, {"7", "7"},
                 {"12345.5", "12346"}};
    for (const auto& c : cases)
        EXPECT_EQ(m(c.value).roundedToUnit(), m(c.expected)) << c.value;
}

// ---- doubles from the database ----------------------------------------------------------

TEST(Money, FromDoubleDropsBinaryNoiseAndRoundsHalvesAway)
{
    // Expectations are in units, not text. 0.1 + 0.2 is 0.30000000000000004 as a double but lands
    // on exactly 3000 units. Ties at the fifth decimal round away from zero: 1.00005 → 10001 and
    // -1.00005 → -10001. NaN gives 0.
    const struct {
        double value;
        qint64 units;
    } cases[] = {{0.1 + 0.2, 3000},       {0.30000000000000004, 3000}, {1.00005, 10001},
                 {-1.00005, -10001},      {12.34565, 123457},          {2.00004, 20000},
                 {0.00005, 1},            {0.00001, 0},                {-0.00004, 0},
                 {199.99 * 3, 5999700},   {1234567.8912, 12345678912}, {0.0, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromDouble(c.value).units(), c.units) << c.value;
}

// A QVariant holding a double, an integer or text all convert. A null variant, a null double and
// text that is no number each give zero Money instead of failing.
TEST(Money, FromVariantTakesEachDriverForm)
{
    EXPECT_EQ(Money::fromVariant(QVariant(0.1 + 0.2)), m("0.3"));
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(7))), m("7"));
    EXPECT_EQ(Money::fromVariant(QVariant(-3)), m("-3"));
    // PostgreSQL numeric arrives as text: taken exactly, beyond what a double holds
    EXPECT_EQ(Money::fromVariant(QVariant(u"12.3400"_s)), m("12.34"));
    // 1234567890123457 units is 123456789012.3457 × 10000, kept digit for digit.
    EXPECT_EQ(Money::fromVariant(QVariant(u"123456789012.3457"_s)).units(), 1234567890123457);
    EXPECT_EQ(Money::fromVariant(QVariant(u"-0.0001"_s)).units(), -1);
    EXPECT_EQ(Money::fromVariant(QVariant()), Money());
    EXPECT_EQ(Money::fromVariant(QVariant(QMetaType(QMetaType::Double))), Money());
    EXPECT_EQ(Money::fromVariant(QVariant(u"abc"_s)), Money());
}

// ---- text in and out -------------------------------------------------------------------

TEST(Money, ParseReadsDecimalTextAndRoundsExtraDecimalsHalvesAway)
{
    // Digits past the fourth decimal round half away from zero and may carry. 9.99995 becomes
    // 10.0000, so 100000 units. The largest qint64, 9223372036854775807, reads back from its own
    // text.
    const struct {
        const char* text;
        qint64 units;
    } cases[] = {{"12.5", 125000},     {" -3 ", -30000},    {"+0.0001", 1},      {".5", 5000},
                 {"5.", 50000},        {"007.10", 71000},   {"1.23455", 12346},  {"-1.23455", -12346},
                 {"1.234549", 12345},  {"0.00005", 1},      {"-0.00004", 0},     {"9.99995", 100000},
                 {"922337203685477.5807", std::numeric_limits<qint64>::max()}};
    for (const auto& c : cases) {
        const auto v = Money::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->units(), c.units) << c.text;
    }
}

// Parsing refuses blanks, lone signs, commas, exponents, hex, embedded spaces and any value one
// unit past the largest qint64.
TEST(Money, ParseRefusesBlankAndGarbage)
{
    for (const char* text : {"", "   ", "-", "+", ".", "-.", "abc", "1.2.3", "1,5", "1e3", "12a",
                             "1 2", "--1", "0x10", "922337203685477.5808", "99999999999999999999"})
        EXPECT_FALSE(Money::parse(QString::fromLatin1(text)).has_value()) << text;
    // Parsing refuses full-width digits as well.
    EXPECT_FALSE(Money::parse(u"１２"_s).has_value()); // full-width digits are not digits here
}

// For each case, toString() gives the shortest text and format2() gives two decimals, rounding
// half away from zero. 23450 units is 2.345 and formats as 2.35, and -50 units formats as -0.01.
// -1 unit shows as "0.00" with no sign. Parsing toString()'s text must give back the same value.
TEST(Money, TextForms)
{
    const struct {
        qint64 units;
        const char* shortest;
        const char* fixed2;
    } cases[] = {{125000, "12.5", "12.50"},   {-30000, "-3", "-3.00"},     {1, "0.0001", "0.00"},
                 {-1, "-0.0001", "0.00"},     {23450, "2.345", "2.35"},    {-23450, "-2.345", "-2.35"},
                 {23449, "2.3449", "2.34"},   {0, "0", "0.00"},            {9999950, "999.995", "1000.00"},
                 {-50, "-0.005", "-0.01"},    {10500, "1.05", "1.05"}};
    for (const auto& c : cases) {
        const Money v = Money::fromUnits(c.units);
        EXPECT_EQ(v.toString(), QString::fromLatin1(c.shortest)) << c.units;
        EXPECT_EQ(v.format2(), QString::fromLatin1(c.fixed2)) << c.units;
        EXPECT_EQ(Money::parse(v.toString()), v) << c.units;
    }
    // The most negative qint64 still prints all its digits. Its magnitude is one unit beyond the
    // largest value parse() accepts.
    EXPECT_EQ(Money::fromUnits(std::numeric_limits<qint64>::min()).toString(), u"-922337203685477.5808"_s);
}

// Ten additions of 0.1 give exactly 1, which doubles cannot promise. Subtracting 1 then gives
// zero.
TEST(Money, ArithmeticAndOrderAreExact)
{
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += m("0.1");
    EXPECT_EQ(sum, m("1"));
    EXPECT_TRUE(sum.isZero() == false);
    sum -= m("1");
    EXPECT_TRUE(sum.isZero());
    EXPECT_EQ(m("2.5") + m("-3.75"), m("-1.25"));
    EXPECT_EQ(m("2.5") - m("3.75"), -m("1.25"));
    EXPECT_LT(m("-0.0001"), Money());
    EXPECT_GT(m("10"), m("9.9999"));
    EXPECT_DOUBLE_EQ(m("12.34").toDouble(), 12.34);
}

// ---- the range: a result that leaves it throws, it never wraps or sticks at the limit --

TEST(Money, AnOperationThatLeavesTheRangeThrowsInsteadOfWrapping)
{
    // tick is one unit, 0.0001. min's magnitude exceeds max's by one tick, so -min has no
    // representation.
    const Money max = Money::fromUnits(std::numeric_limits<qint64>::max());
    const Money min = Money::fromUnits(std::numeric_limits<qint64>::min());
    const Money tick = Money::fromUnits(1);
    // Every operation below must throw MoneyRangeError. For example, 900000000000000 +
    // 900000000000000 = 1.8e15, beyond max ≈ 9.22e14. roundedToUnit() on max fails because its
    // .5807 rounds up one whole unit past the limit.
    const struct {
        const char* what;
        std::function<Money()> op;
    } beyond[] = {
        // a recharge of 900000000000000 plus a bonus of as much
        {"sum", [] { return m("900000000000000") + m("900000000000000"); }},
        {"sum down", [&] { return min + -tick; }},
        {"difference", [&] { return min - tick; }},
        {"difference up", [&] { return max - -tick; }},
        {"negation", [&] { return -min; }},
        {"+=", [&] { Money v = max; return v += tick; }},
        {"-=", [&] { Money v = min; return v -= tick; }},
        // a wholesale quantity of 1e15 at 9999.99
        {"times", [] { return m("9999.99").times(1e15); }},
        {"times negative", [] { return m("-9999.99").times(1e15); }},
        {"times exponent", [] { return m("1").times(1e300); }},
        {"fromDouble", [] { return Money::fromDouble(1e16); }},
        {"fromDouble negative", [] { return Money::fromDouble(-1e16); }},
        {"fromVariant integer", [] { return Money::fromVariant(QVariant(qlonglong(1e16))); }},
        {"fromVariant text", [] { return Money::fromVariant(QVariant(u"1e300"_s)); }},
        {"roundedToUnit", [&] { return max.roundedToUnit(); }},
    };
    // Each lambda must throw MoneyRangeError rather than return a wrapped or clamped value.
    for (const auto& c : beyond)
        EXPECT_THROW(c.op(), qm::MoneyRangeError) << c.what;

    // up to the edges everything still works
    const struct {
        const char* what;
        std::function<Money()> op;
        Money expected;
    } within[] = {
        {"sum to max", [] { return m("900000000000000") + m("22337203685477.5807"); }, max},
        {"difference to min", [&] { return -max - tick; }, min},
        {"negation", [&] { return -max; }, Money::fromUnits(-std::numeric_limits<qint64>::max())},
        {"times", [] { return m("9999.99").times(999999); }, m("9999980000.01")},
        {"fromDouble", [] { return Money::fromDouble(9e14); }, m("900000000000000")},
        {"fromVariant integer", [] { return Money::fromVariant(QVariant(qlonglong(900000000000000))); },
         m("900000000000000")},
    };
    for (const auto& c : within)
        EXPECT_EQ(c.op(), c.expected) << c.what;

    // the shop's sentence, through every guard that shows a failed statement
    EXPECT_EQ(qm::MoneyRangeError().message(), u"金额超出了系统能够处理的范围，操作没有完成！"_s);
}

// ---- what a statement binds ------------------------------------------------------------

class MoneyStorageTest : public ::testing::TestWithParam<qm::Engine> {};

// Both engines keep every bound amount up to 99,999,999,999.9999 exactly (SQLite's REAL holds
// 15 significant digits); one beyond it is refused before anything is written, where it was
// stored rounded on SQLite and exact on PostgreSQL.
TEST_P(MoneyStorageTest, BothEnginesStoreEveryBoundAmountExactly)
{
    // Runs once for each engine that testEngines() lists.
    qm::test::TestDatabase t(GetParam());
    qm::Database& db = t.db();
    // Empties the table, binds one amount through sqlValue() and reads it back through
    // fromVariant(). Each call therefore sees only its own row.
    const auto stored = [&](const char* text) {
        db.exec(u"delete from [会员充值]"_s);
        db.exec(u"insert into [会员充值] ([会员卡号],[充值金额]) values ('M1',?)"_s, {m(text).sqlValue()});
        return Money::fromVariant(db.scalar(u"select [充值金额] from [会员充值]"_s));
    };
    // These are amounts up to 15 significant digits, including the extremes and the smallest
    // units. Each must read back equal to what was bound.
    for (const char* text : {"0.0001", "-0.0001", "12.5", "99999999.99", "12345678901.2345", "99999999999.9999",
                             "-99999999999.9999", "99999999999.9991"})
        EXPECT_EQ(stored(text), m(text)) << text;

    // The table starts empty, so the count at the end shows whether anything was written.
    db.exec(u"delete from [会员充值]"_s);
    for (const char* text : {"100000000000", "-100000000000", "123456789012.3457", "900000000000000"}) {
        // exec() must throw MoneyRangeError for each amount beyond 99,999,999,999.9999.
        EXPECT_THROW(db.exec(u"insert into [会员充值] ([会员卡号],[充值金额]) values ('M1',?)"_s,
                             {m(text).sqlValue()}),
                     qm::MoneyRangeError)
            << text;
    }
    // No rejected insert may leave a row behind.
    EXPECT_EQ(db.scalar(u"select count(*) from [会员充值]"_s).toInt(), 0);
}

// Each engine runs as its own instance of the suite, named by engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, MoneyStorageTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
