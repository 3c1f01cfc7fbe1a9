/*
 * Reads and writes the numbers people see. A double is first reduced to at most 15 significant
 * decimal digits and an exponent, and rounding, fixed text and shortest text are all worked on
 * those digits as text, never on the binary value. Parsing goes through one strict scanner,
 * validNumberText, which hands std::from_chars a plain ASCII copy; parseNumber lets an exponent
 * through and the box parsers refuse it. The refusal helpers rerun the same scanner, so a message
 * matches what the parser refused.
 */
#include "core/base/Format.h"

#include "core/base/NumberLimits.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

constexpr int kSignificantDigits = 15;

QString notFiniteText(double v)
{
    if (std::isnan(v))
        return u"NAN"_s;
    return v < 0 ? u"-INF"_s : u"INF"_s;
}

enum class Exponent { Allowed, Refused };

// Accepts [+-]digits[.digits][(e|E)[+-]digits] with at least one mantissa digit;
// returns the text with the plus signs dropped (from_chars does not take them).
std::optional<QByteArray> validNumberText(const QString& text, Exponent exponent)
{
    const QString t = text.trimmed();
    QByteArray out;
    out.reserve(t.size());
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto isDigit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            out += '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (isDigit(i)) {
        out += char(t[i].unicode());
        ++i;
        ++mantissaDigits;
    }
    if (i < n && t[i] == u'.') {
        out += '.';
        ++i;
        while (isDigit(i)) {
            out += char(t[i].unicode());
            ++i;
            ++mantissaDigits;
        }
    }
    // Digits on either side of the point count, so ".5" and "5." pass, while "-" or "." alone do
    // not.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (exponent == Exponent::Allowed && i < n && (t[i] == u'e' || t[i] == u'E')) {
        out += 'e';
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            if (t[i] == u'-')
                out += '-';
            ++i;
        }
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i)) {
            out += char(t[i].unicode());
            ++i;
        }
    }
    if (i != n)
        return std::nullopt;
    return out;
}

// "123" with the decimal point put `decimals` places from the right: "1.23", "0.0123".
QString placePoint(const QByteArray& scaled, int decimals, bool negative)
{
    QByteArray body = scaled;
    if (decimals > 0) {
        // Zeros are padded so that at least one digit stands before the point: "123" with 4
        // decimals becomes "00123", then "0.0123".
        if (body.size() <= decimals)
            body.prepend(QByteArray(decimals - body.size() + 1, '0'));
        body.insert(body.size() - decimals, '.');
    }
    QString text = QString::fromLatin1(body);
    // The minus is dropped when every digit is zero, so a negative value that rounds to nothing
    // prints as "0.00", not "-0.00".
    if (negative && scaled.count('0') != scaled.size())
        text.prepend(u'-');
    return text;
}

} // namespace

DecimalDigits decimalDigits(double v)
{
    DecimalDigits d;
    if (!std::isfinite(v)) {
        d.finite = false;
        d.negative = v < 0;
        return d;
    }
    if (v == 0)
        return d; // -0.0 is plain zero here
    d.negative = v < 0;
    char buf[64];
    // Precision 14 in scientific form gives exactly 15 significant digits, rounded by the library:
    // 0.1 + 0.2 prints as "3.00000000000000e-01", giving digits "300000000000000" and exp10 -1.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                                   kSignificantDigits - 1);
    // buf holds "d.ddddddddddddddde[+-]xx"
    const char* p = buf;
    QByteArray digits;
    digits.reserve(kSignificantDigits);
    while (p < res.ptr && *p != 'e') {
        if (*p != '.')
            digits += *p;
        ++p;
    }
    int exp10 = 0;
    if (p < res.ptr && *p == 'e') {
        ++p;
        if (*p == '+')
            ++p;
        std::from_chars(p, res.ptr, exp10);
    }
    // Moves the exponent from the first digit to the last: in the example -1 - 14 = -15, and
    // chopping the 14 trailing zeros leaves "3" at exponent -1, which is 0.3.
    int exponent = exp10 - int(digits.size() - 1);
    while (digits.endsWith('0')) {
        digits.chop(1);
        ++exponent;
    }
    d.digits = digits;
    d.exponent = exponent;
    return d;
}

QByteArray roundedScaledDigits(const DecimalDigits& d, int decimals)
{
    if (d.digits.isEmpty())
        return "0"_ba;
    // shift is how many places the digits must move left to scale by 10^decimals; at zero or above
    // nothing is cut, and only zeros are appended.
    const int shift = d.exponent + decimals;
    if (shift >= 0)
        return d.digits + QByteArray(shift, '0');
    const qsizetype drop = -qsizetype(shift);
    const qsizetype keep = d.digits.size() - drop;
    // Example: 0.0005 is "5" at exponent -4; with 2 decimals, drop is 2 and keep is -1, so the
    // result is "0".
    if (keep < 0)
        return "0"_ba; // even the first dropped digit is a leading zero
    QByteArray kept = d.digits.left(keep);
    // Only the first dropped digit decides, and it is exact because the digits are already
    // decimal. For example, 1.005 is "1005" at exponent -3; with 2 decimals, "100" is kept and the
    // dropped '5' rounds it up to "101". For 0.005, keep is 0 and the carry below turns the empty
    // kept text into "1".
    const bool up = d.digits[keep] >= '5';
    if (up) {
        qsizetype i = kept.size() - 1;
        while (i >= 0 && kept[i] == '9') {
            kept[i] = '0';
            --i;
        }
        if (i < 0)
            kept.prepend('1');
        else
            kept[i] = char(kept[i] + 1);
    }
    if (kept.isEmpty())
        return "0"_ba;
    return kept;
}

QString formatFixed(double v, int decimals)
{
    if (!std::isfinite(v))
        return notFiniteText(v);
    decimals = qMax(decimals, 0);
    const DecimalDigits d = decimalDigits(v);
    return placePoint(roundedScaledDigits(d, decimals), decimals, d.negative);
}

QString shortestText(double v)
{
    if (!std::isfinite(v))
        return notFiniteText(v);
    const DecimalDigits d = decimalDigits(v);
    if (d.digits.isEmpty())
        return u"0"_s;
    const int len = int(d.digits.size());
    // exp10 is the power of ten of the leading digit: 1.5E21 is "15" at exponent 20, so exp10 is
    // 21 and the exponent form is used; 1e-5 is "1" at exponent -5 and stays plain as "0.00001".
    const int exp10 = d.exponent + len - 1; // position of the first digit
    QString text;
    if (exp10 < -10 || exp10 >= 21) {
        QByteArray m = d.digits.left(1);
        if (len > 1)
            m += '.' + d.digits.mid(1);
        text = QString::fromLatin1(m) + u'E' + QString::number(exp10);
    } else if (d.exponent >= 0) {
        text = QString::fromLatin1(d.digits + QByteArray(d.exponent, '0'));
    } else {
        text = placePoint(d.digits, -d.exponent, false);
    }
    if (d.negative)
        text.prepend(u'-');
    return text;
}

namespace {

std::optional<double> numberOf(const QString& text, Exponent exponent)
{
    const auto valid = validNumberText(text, exponent);
    if (!valid)
        return std::nullopt;
    double v = 0;
    const char* first = valid->constData();
    const char* last = first + valid->size();
    const auto res = std::from_chars(first, last, v);
    // from_chars reports a value beyond a double as out of range, and that is refused here, along
    // with text it did not fully consume.
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

std::optional<double> parseNumber(const QString& text)
{
    return numberOf(text, Exponent::Allowed);
}

std::optional<double> parseQuantity(const QString& text, double limit)
{
    const std::optional<double> v = numberOf(text, Exponent::Refused);
    if (!v || std::fabs(*v) > limit)
        return std::nullopt;
    return v;
}

std::optional<int> parseInteger(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == u'+' || t[0] == u'-') {
        negative = t[0] == u'-';
        i = 1;
    }
    if (i == t.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Stopping once the value passes INT_MAX + 1 keeps the qint64 from overflowing on long
        // digit strings and still lets "-2147483648" through; its positive twin is refused by the
        // range check after the sign.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(value);
}

std::optional<int> parseInteger(const QString& text, int limit)
{
    const std::optional<int> v = parseInteger(text);
    if (!v || *v > limit || *v < -limit)
        return std::nullopt;
    return v;
}

QString typedEcho(const QString& text)
{
    constexpr qsizetype kEchoed = 30;
    if (text.size() <= kEchoed)
        return text;
    // never half of a character outside the basic plane
    const qsizetype cut = text[kEchoed - 1].isHighSurrogate() ? kEchoed - 1 : kEchoed;
    return text.left(cut) + u'…';
}

QString notANumberMessage(const QString& text)
{
    return u"“%1”不是有效的数值！"_s.arg(typedEcho(text));
}

bool isTooLarge(const QString& text, double limit)
{
    const auto valid = validNumberText(text, Exponent::Refused);
    if (!valid)
        return false;
    double v = 0;
    const char* first = valid->constData();
    const char* last = first + valid->size();
    const auto res = std::from_chars(first, last, v);
    // When the value fits a double its size decides directly; from_chars leaves v untouched on out
    // of range, so that case is worked out from the text instead.
    if (res.ec != std::errc::result_out_of_range)
        return std::fabs(v) > limit;
    // beyond a double: too large unless it is a tiny fraction (no whole part)
    const qsizetype point = valid->indexOf('.');
    const QByteArray whole = point < 0 ? *valid : valid->first(point);
    // A non-zero digit before the point means a magnitude of at least 1 that overflowed, so the
    // text is too large; a fraction with hundreds of leading zeros underflows and is not.
    return std::any_of(whole.begin(), whole.end(), [](char c) { return c >= '1' && c <= '9'; });
}

bool isDiscountAboveOne(const QString& text)
{
    if (const std::optional<double> discount = parseQuantity(text, limits::kDiscount))
        return *discount > 1;
    // A parsed value is compared with 1 directly; a text too large to parse counts only when it
    // carries no minus, since a huge negative figure falls under the below-zero rule.
    return isTooLarge(text, limits::kDiscount) && !text.trimmed().startsWith(u'-');
}

bool isDiscountBelowZero(const QString& text)
{
    const std::optional<QByteArray> valid = validNumberText(text, Exponent::Refused);
    return valid && valid->startsWith('-');
}

bool isBelowZero(const QString& text)
{
    const std::optional<QByteArray> valid = validNumberText(text, Exponent::Refused);
    return valid && valid->startsWith('-')
        && std::any_of(valid->begin(), valid->end(), [](char c) { return c >= '1' && c <= '9'; });
}

QString belowZeroMessage(const QString& what)
{
    return what + u"不能小于0！"_s;
}

QString limitMessage(const QString& what, double limit)
{
    return u"%1超出允许的范围，大小不能超过 %2！"_s.arg(what, shortestText(limit));
}

QString numberRefusalMessage(const QString& text, double limit)
{
    if (isTooLarge(text, limit))
        return limitMessage(u"“"_s + typedEcho(text.trimmed()) + u"”"_s, limit);
    return notANumberMessage(text);
}

QString weekdayText(const QDate& day)
{
    static const char16_t* const names[] = {u" 星期一", u" 星期二", u" 星期三", u" 星期四",
                                            u" 星期五", u" 星期六", u" 星期日"};
    // QDate::dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the offset into the table; an
    // invalid date is checked first because it gives 0.
    return day.isValid() ? QString::fromUtf16(names[day.dayOfWeek() - 1]) : QString();
}

} // namespace qm
