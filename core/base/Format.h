#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QDate;

namespace qm {

// The decimal text of a double as people read it: its 15 significant digits, so that
// binary noise (0.1 + 0.2 = 0.30000000000000004) is gone before anything is rounded or
// shown. The value is sign x digits x 10^exponent; digits has no leading or trailing
// zeros and is empty for zero. Not finite values have finite == false.
struct DecimalDigits {
    bool negative = false;
    bool finite = true;
    QByteArray digits;
    int exponent = 0;
};
DecimalDigits decimalDigits(double v);

// The value times 10^decimals rounded to an integer, halves away from zero, as
// decimal digits (no sign, no leading zeros, "0" for zero). The sign is the caller's.
QByteArray roundedScaledDigits(const DecimalDigits& d, int decimals);

// "0.00" style text with the given number of decimals. Halves go away from zero and
// are decided on the decimal text of the value, so 1.005 gives "1.01" (the binary
// double is a hair below 1.005, a shop owner does not care). No "-0.00".
QString formatFixed(double v, int decimals);

// Shortest decimal text with at most 15 significant digits: 0.1 + 0.2 -> "0.3",
// 2.0 -> "2", 1e-5 -> "0.00001". Plain decimals from 1E-10 up to below 1E21, exponent
// form ("1E-17", "1.5E21") only outside that range.
QString shortestText(double v);

// A number read from a file or a template: blanks around it ignored, "." as the decimal
// separator, an optional sign and exponent. Empty, garbage or out of range gives nullopt.
// A box a person types in reads through parseQuantity instead.
std::optional<double> parseNumber(const QString& text);

// The one parser of the boxes that take a quantity, points or any other plain number:
// blanks around it ignored, an optional sign, digits with an optional "." and decimals, no
// exponent; nullopt beyond `limit` in size (core/base/NumberLimits.h). The sign is the
// window's own rule. numberRefusalMessage says why a text was refused.
std::optional<double> parseQuantity(const QString& text, double limit);

// An integer: blanks around it ignored, optional sign, decimal digits only, within int.
std::optional<int> parseInteger(const QString& text);
// The same for a box (copies, a count): at most `limit` in size.
std::optional<int> parseInteger(const QString& text, int limit);

// What a message quotes of a box's text: at most 30 characters, then "…", so that a message
// about a box filled with thousands of characters still fits the screen.
QString typedEcho(const QString& text);

// What a box that holds no number is refused with: "“x”不是有效的数值！".
QString notANumberMessage(const QString& text);

// Whether a box's text is a plain number (as parseQuantity reads it) beyond `limit` in size:
// what tells a refusal for size from one for text that is no number.
bool isTooLarge(const QString& text, double limit);
// Whether a discount box's text asks for a factor above 1 (1 is no discount): a number
// above 1, or a positive figure too large for the box, which is told the discount's own
// rule rather than the box's size.
bool isDiscountAboveOne(const QString& text);
// Whether a discount box's text asks for a factor below 0: a number written with a minus
// sign, however large, "-0" included (the sign says an amount off was meant, not a factor).
// Every price the factor touches would come out negative; 0 itself is a factor (all off).
bool isDiscountBelowZero(const QString& text);
// Whether a price, cost, commission or points box's text asks for a value below 0: a number
// written with a minus sign that is not 0, however large (told this rule rather than the
// box's size). Such a figure would pay money out for goods.
bool isBelowZero(const QString& text);
// "<what>不能小于0！", as the boxes that take no value below 0 refuse one.
QString belowZeroMessage(const QString& what);
// "<what>超出允许的范围，大小不能超过 <limit>！"
QString limitMessage(const QString& what, double limit);
// What a box refused by parseQuantity, parseInteger or Money::parse with a limit is refused
// with, in the windows that quote the box: limitMessage of the quoted text when it is too
// large, else notANumberMessage.
QString numberRefusalMessage(const QString& text, double limit);

// " 星期一" ... " 星期日" (with the leading blank the labels show); empty for no date.
QString weekdayText(const QDate& day);

} // namespace qm
