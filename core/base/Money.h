#pragma once

#include "core/base/DbError.h"

#include <QString>
#include <QtGlobal>
#include <compare>
#include <iosfwd>
#include <optional>

class QDebug;
class QVariant;

namespace qm {

// An amount of money with four decimals, held as a count of ten-thousandths, so that
// sums and comparisons are exact. Doubles only come in from the database and from
// factors (discounts, quantities); each entry point says how it rounds.
// An operation whose result leaves the range throws MoneyRangeError: a figure never wraps
// round or sticks at the limit, where it would be stored as if it were true.
class Money {
public:
    static constexpr qint64 kScale = 10000;
    // The largest amount a statement binds (sqlValue): SQLite's REAL keeps 15 significant
    // digits, so with four decimals 99,999,999,999.9999 is the most both engines store alike.
    static constexpr qint64 kStorableUnits = 999'999'999'999'999;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    constexpr qint64 units() const { return m_units; }

    // A value or a sum read from the database: rounded to 4 decimals, halves away
    // from zero, on the value's 15-digit decimal text (0.30000000000000004 -> 0.3).
    // Not finite gives 0; beyond the range throws.
    static Money fromDouble(double v);
    // Decimal text with an optional sign and "." as the separator, blanks around
    // ignored; more than 4 decimals are rounded halves away from zero. Blank, garbage
    // (an exponent too) or out of range gives nullopt.
    static std::optional<Money> parse(const QString& text);
    // An amount box: as parse, and nullopt beyond `limit` in size (core/base/NumberLimits.h);
    // numberRefusalMessage (core/base/Format.h) says which of the two it was.
    static std::optional<Money> parse(const QString& text, Money limit);
    // A column value as a driver gives it: double (SQLite REAL), integer, or decimal
    // text (PostgreSQL numeric, taken exactly). Null or unreadable gives 0.
    static Money fromVariant(const QVariant& v);

    double toDouble() const { return double(m_units) / double(kScale); }
    // The value a statement binds: both engines store it exactly. Beyond kStorableUnits in
    // size it throws, and the statement (with its transaction) goes no further.
    QVariant sqlValue() const;
    // Shortest decimal text: "12.5", "-3", "0.0001".
    QString toString() const;
    // "0.00" style, halves away from zero: 2.345 -> "2.35", -2.345 -> "-2.35".
    QString format2() const;

    // The line-pricing product: value x factor rounded to 0.0001, halves to even.
    // The factor counts as its 15-digit decimal text (a typed 0.85 is 0.85), and the
    // product is computed exactly, so ties are real ties.
    Money times(double factor) const;
    // Whole units, halves to even: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    Money roundedToUnit() const;

    constexpr bool isZero() const { return m_units == 0; }

    constexpr Money operator-() const { return Money(0) - *this; }
    constexpr Money& operator+=(Money o) { return *this = *this + o; }
    constexpr Money& operator-=(Money o) { return *this = *this - o; }
    friend constexpr Money operator+(Money a, Money b)
    {
        qint64 sum = 0;
        if (__builtin_add_overflow(a.m_units, b.m_units, &sum))
            throwRangeError();
        return Money(sum);
    }
    friend constexpr Money operator-(Money a, Money b)
    {
        qint64 difference = 0;
        if (__builtin_sub_overflow(a.m_units, b.m_units, &difference))
            throwRangeError();
        return Money(difference);
    }
    friend constexpr auto operator<=>(Money a, Money b) = default;
    friend constexpr bool operator==(Money a, Money b) = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    [[noreturn]] static void throwRangeError();
    qint64 m_units = 0;
};

// An amount beyond what Money holds or what a statement stores. It is a DbError so that
// every save path and window guard that rolls back and reports a failed statement does the
// same here: the message is the shop's sentence, and nothing of the action is written.
class MoneyRangeError : public DbError {
public:
    MoneyRangeError();
};

QDebug operator<<(QDebug dbg, Money m);
// Readable test failures ("12.5" instead of a byte dump).
void PrintTo(Money m, std::ostream* os);

} // namespace qm
