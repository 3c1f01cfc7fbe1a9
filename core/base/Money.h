#pragma once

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
class Money {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    constexpr qint64 units() const { return m_units; }

    // A value or a sum read from the database: rounded to 4 decimals, halves away
    // from zero, on the value's 15-digit decimal text (0.30000000000000004 -> 0.3).
    // Not finite gives 0; beyond the range saturates.
    static Money fromDouble(double v);
    // Decimal text with an optional sign and "." as the separator, blanks around
    // ignored; more than 4 decimals are rounded halves away from zero. Blank, garbage
    // or out of range gives nullopt.
    static std::optional<Money> parse(const QString& text);
    // A column value as a driver gives it: double (SQLite REAL), integer, or decimal
    // text (PostgreSQL numeric, taken exactly). Null or unreadable gives 0.
    static Money fromVariant(const QVariant& v);

    double toDouble() const { return double(m_units) / double(kScale); }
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

    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money& operator+=(Money o) { m_units += o.m_units; return *this; }
    constexpr Money& operator-=(Money o) { m_units -= o.m_units; return *this; }
    friend constexpr Money operator+(Money a, Money b) { return Money(a.m_units + b.m_units); }
    friend constexpr Money operator-(Money a, Money b) { return Money(a.m_units - b.m_units); }
    friend constexpr auto operator<=>(Money a, Money b) = default;
    friend constexpr bool operator==(Money a, Money b) = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

QDebug operator<<(QDebug dbg, Money m);
// Readable test failures ("12.5" instead of a byte dump).
void PrintTo(Money m, std::ostream* os);

} // namespace qm
