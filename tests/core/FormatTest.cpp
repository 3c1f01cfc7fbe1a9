/*
 * Checks the number text helpers with tables of cases. formatFixed rounds to a fixed count of
 * decimals, with halves going away from zero as the decimal text reads. shortestText gives at most
 * fifteen significant digits and uses an exponent only for very large or very small values.
 * parseNumber and parseInteger accept only plain ASCII decimal text and return an empty optional
 * for anything else. The round-trip test ties shortestText to parseNumber, so a change to either
 * one shows up there.
 */
#include "core/base/Format.h"

#include <QString>
#include <limits>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Format, FixedRoundsHalvesAwayOnTheDecimalText)
{
    // The double for 1.005 or 2.345 lies just below the half, yet both cases expect rounding up,
    // so rounding follows the written decimal. -0.001 to two places must print 0.00 with no minus
    // sign, while -0.005 reaches -0.01.
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {1.005, 2, "1.01"},   {2.345, 2, "2.35"},   {-2.345, 2, "-2.35"}, {0.125, 2, "0.13"},
        {1.0049, 2, "1.00"},  {9.995, 2, "10.00"},  {-9.995, 2, "-10.00"}, {0.1 + 0.2, 2, "0.30"},
        {2.5, 0, "3"},        {-2.5, 0, "-3"},      {0.5, 0, "1"},        {12, 0, "12"},
        {1.5, 3, "1.500"},    {0, 2, "0.00"},       {-0.0, 2, "0.00"},    {-0.001, 2, "0.00"},
        {-0.005, 2, "-0.01"}, {0.00005, 4, "0.0001"}, {1e-7, 4, "0.0000"}, {1234567.891, 2, "1234567.89"},
        {999999999999.995, 2, "1000000000000.00"}, {1e20, 1, "100000000000000000000.0"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "NAN"},
        {-std::numeric_limits<double>::infinity(), 2, "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qm::formatFixed(c.value, c.decimals), QString::fromLatin1(c.expected))
            << c.value << " to " << c.decimals;
}

TEST(Format, ShortestTextHasFifteenDigitsAndNoExponentAtShopSizes)
{
    // 1.0 / 3 stops at fifteen digits and 1e20 still prints in full. 1e21 and 1.5e-11 switch to an
    // exponent with a capital E.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0.1 + 0.2, "0.3"},        {2.0, "2"},         {1e-5, "0.00001"},   {-0.0, "0"},
        {1500, "1500"},            {-12.5, "-12.5"},   {1.0 / 3, "0.333333333333333"},
        {100 * 1.1, "110"},        {2.675, "2.675"},   {123456789.123, "123456789.123"},
        {-0.0001, "-0.0001"},      {1e20, "100000000000000000000"}, {1e-10, "0.0000000001"},
        {1e21, "1E21"},            {1.5e-11, "1.5E-11"}, {0.1 + 0.2 - 0.3, "5.55111512312578E-17"},
        {std::numeric_limits<double>::infinity(), "INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qm::shortestText(c.value), QString::fromLatin1(c.expected)) << c.expected;
}

TEST(Format, ShortestTextReadsBackAsTheSameNumberAtFifteenDigits)
{
    // value_or(-1) turns a failed parse into a wrong value, so the failure is reported rather than
    // dereferencing an empty optional.
    for (double v : {0.1, 12.34, -987654.321, 1e-8, 3.14159265358979, 19.99 * 3})
        EXPECT_DOUBLE_EQ(qm::parseNumber(qm::shortestText(v)).value_or(-1), v) << v;
}

TEST(Format, ParseNumber)
{
    const struct {
        const char* text;
        double value;
    } good[] = {{"12.5", 12.5}, {"  -3 ", -3},   {"+0.25", 0.25}, {".5", 0.5}, {"5.", 5},
                {"1E21", 1e21}, {"1.5e-3", 0.0015}, {"-0", 0},    {"007", 7}};
    for (const auto& c : good) {
        const auto v = qm::parseNumber(QString::fromLatin1(c.text));
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
    // Hex text, the words inf and nan, a comma as decimal mark, doubled signs and an exponent that
    // overflows (1e400) must all give no value.
    for (const char* text : {"", "  ", "-", ".", "abc", "1,5", "1.2.3", "12a", "1 2", "e5", "1e",
                             "1e+", "inf", "nan", "0x10", "1e400", "--1"})
        EXPECT_FALSE(qm::parseNumber(QString::fromLatin1(text)).has_value()) << text;
    // Full-width digits are rejected, so only ASCII digits count.
    EXPECT_FALSE(qm::parseNumber(u"１２"_s).has_value());
}

TEST(Format, ParseInteger)
{
    const struct {
        const char* text;
        int value;
    } good[] = {{"0", 0},   {" 42 ", 42}, {"-7", -7}, {"+3", 3}, {"2147483647", 2147483647},
                {"-2147483648", std::numeric_limits<int>::min()}, {"0010", 10}};
    for (const auto& c : good)
        EXPECT_EQ(qm::parseInteger(QString::fromLatin1(c.text)), c.value) << c.text;
    // The limits are those of int: one past either end, or a longer run of digits, gives no value
    // rather than a wrapped one.
    for (const char* text : {"", " ", "-", "1.0", "1e3", "12a", "2147483648", "-2147483649",
                             "99999999999999999999", "0x1F", "$1F", "1 2"})
        EXPECT_FALSE(qm::parseInteger(QString::fromLatin1(text)).has_value()) << text;
}

} // namespace
