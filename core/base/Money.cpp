/*
 * Converts text, doubles, driver values and factors into counts of ten-thousandths, doing the
 * arithmetic in 128-bit integers and checking the qint64 range before a Money is built. Doubles
 * first go through decimalDigits, so rounding acts on decimal digits rather than on binary
 * fractions. Range failures throw MoneyRangeError, while parse reports unreadable text as nullopt.
 */
#include "core/base/Money.h"

#include "core/base/Format.h"

#include <QDebug>
#include <QVariant>
#include <limits>
#include <ostream>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

qint64 inRange(__int128 v)
{
    if (v > kMax || v < kMin)
        throw MoneyRangeError();
    return qint64(v);
}

// Magnitude digits (no sign) to a count.
qint64 digitsToUnits(const QByteArray& digits, bool negative)
{
    __int128 v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
        // The bound is kMax + 1 because the magnitude of kMin is one more than kMax; inRange still
        // refuses that magnitude when the sign is positive.
        if (v > __int128(kMax) + 1)
            throw MoneyRangeError();
    }
    return inRange(negative ? -v : v);
}

quint64 magnitude(qint64 v)
{
    // Unsigned subtraction also gives kMin's magnitude, which negating in qint64 could not.
    return v < 0 ? quint64(0) - quint64(v) : quint64(v);
}

// Rounds p / divisor to an integer, halves to the even neighbour.
__int128 divideHalfEven(__int128 p, __int128 divisor)
{
    __int128 q = p / divisor;
    const __int128 r = p % divisor;
    const __int128 twiceRest = (r < 0 ? -r : r) * 2;
    // Integer division truncates toward zero, so the step follows p's sign. Example: 25 / 10 gives
    // q = 2, and twiceRest = 10 equals the divisor with 2 even, so 2 stays; 35 / 10 gives an odd
    // 3, so 4.
    if (twiceRest > divisor || (twiceRest == divisor && (q % 2) != 0))
        q += p < 0 ? -1 : 1;
    return q;
}

} // namespace

MoneyRangeError::MoneyRangeError()
    : DbError(u"金额超出了系统能够处理的范围，操作没有完成！"_s)
{
}

void Money::throwRangeError()
{
    throw MoneyRangeError();
}

Money Money::fromDouble(double v)
{
    const DecimalDigits d = decimalDigits(v);
    if (!d.finite)
        return Money();
    return Money(digitsToUnits(roundedScaledDigits(d, 4), d.negative));
}

std::optional<Money> Money::parse(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negative = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    auto isDigit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    __int128 whole = 0;
    int digitCount = 0;
    while (isDigit(i)) {
        whole = whole * 10 + (t[i].unicode() - u'0');
        // Refusing here keeps the later whole * kScale well inside __int128.
        if (whole > kMax)
            return std::nullopt;
        ++i;
        ++digitCount;
    }
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < n && t[i] == u'.') {
        ++i;
        while (isDigit(i)) {
            const int digit = t[i].unicode() - u'0';
            // Only the fifth decimal decides rounding: 1.23456 keeps 2345 and rounds up to 1.2346,
            // while 1.234549 gives 1.2345 because only its 4 is looked at.
            if (fractionDigits < 4)
                fraction = fraction * 10 + digit;
            else if (fractionDigits == 4)
                roundUp = digit >= 5;
            ++fractionDigits;
            ++digitCount;
            ++i;
        }
    }
    if (digitCount == 0 || i != n)
        return std::nullopt;
    for (int k = fractionDigits; k < 4; ++k)
        fraction *= 10;
    // The round-up is added to the magnitude before the sign, so halves go away from zero:
    // -0.00005 becomes -0.0001.
    __int128 units = whole * kScale + fraction + (roundUp ? 1 : 0);
    if (negative)
        units = -units;
    if (units > kMax || units < kMin)
        return std::nullopt;
    return Money(qint64(units));
}

std::optional<Money> Money::parse(const QString& text, Money limit)
{
    const std::optional<Money> v = parse(text);
    if (!v || v->m_units > limit.m_units || v->m_units < -limit.m_units)
        return std::nullopt;
    return v;
}

QVariant Money::sqlValue() const
{
    if (m_units > kStorableUnits || m_units < -kStorableUnits)
        throw MoneyRangeError();
    // Within 15 significant digits the nearest double reads back as the same decimal on
    // SQLite, and PostgreSQL receives its shortest text, which is that decimal.
    return toDouble();
}

Money Money::fromVariant(const QVariant& v)
{
    if (v.isNull())
        return Money();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return Money(inRange(__int128(v.toLongLong()) * kScale));
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return Money(inRange(__int128(v.toULongLong()) * kScale));
    default:
        break;
    }
    // Other types, such as decimal text, are parsed exactly first, and only then read as a double
    // and rounded.
    const QString text = v.toString();
    if (const auto exact = parse(text))
        return *exact;
    if (const auto number = parseNumber(text))
        return fromDouble(*number);
    return Money();
}

QString Money::toString() const
{
    const quint64 mag = magnitude(m_units);
    QString text = QString::number(mag / quint64(kScale));
    const quint64 fraction = mag % quint64(kScale);
    if (fraction != 0) {
        // Example: 12.05 is 120500 units; fraction 500 pads to 0500 and trims to 05.
        QString f = QString::number(fraction).rightJustified(4, u'0');
        while (f.endsWith(u'0'))
            f.chop(1);
        text += u'.' + f;
    }
    if (m_units < 0)
        text.prepend(u'-');
    return text;
}

QString Money::format2() const
{
    const quint64 mag = magnitude(m_units);
    quint64 cents = mag / 100;
    // Example: 2.345 is 23450 units: 234 cents with remainder 50 rounds up to 235, so 2.35. No
    // sign is shown when the amount rounds to 0.00.
    if (mag % 100 >= 50)
        ++cents;
    QString text = QString::number(cents / 100) + u'.'
        + QString::number(cents % 100).rightJustified(2, u'0');
    if (m_units < 0 && cents != 0)
        text.prepend(u'-');
    return text;
}

Money Money::times(double factor) const
{
    const DecimalDigits d = decimalDigits(factor);
    if (!d.finite || d.digits.isEmpty() || m_units == 0)
        return Money();
    // At most 15 digits each side of the product: |p| < 9.3e33, well inside __int128.
    __int128 p = __int128(m_units) * d.digits.toLongLong();
    if (d.negative)
        p = -p;
    if (d.exponent >= 0) {
        // Checking against ten times kMax before each step keeps p inside __int128; inRange throws
        // for anything that still lands outside qint64.
        const __int128 limit = __int128(kMax) * 10;
        for (int i = 0; i < d.exponent; ++i) {
            if (p > limit || p < -limit)
                throw MoneyRangeError();
            p *= 10;
        }
        return Money(inRange(p));
    }
    // Example: 12.5 (125000 units) times 0.85, with digits 85 and exponent -2, gives p = 10625000,
    // which is divided by 100 to 106250 units, or 10.625.
    const int shift = -d.exponent;
    if (shift >= 35)
        return Money(); // |p| / 10^35 is below a tenth of a unit
    __int128 divisor = 1;
    for (int i = 0; i < shift; ++i)
        divisor *= 10;
    return Money(inRange(divideHalfEven(p, divisor)));
}

Money Money::roundedToUnit() const
{
    return Money(inRange(divideHalfEven(m_units, kScale) * kScale));
}

QDebug operator<<(QDebug dbg, Money m)
{
    QDebugStateSaver saver(dbg);
    dbg.nospace() << "Money(" << m.toString() << ')';
    return dbg;
}

void PrintTo(Money m, std::ostream* os)
{
    *os << m.toString().toStdString();
}

} // namespace qm
