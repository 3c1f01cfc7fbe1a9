/*
 * Tells whether a box still holds the text it was shown with and, while it does, gives the stored
 * figure instead of parsing the text.
 */
#include "core/base/ShownNumber.h"

#include "core/base/Format.h"

namespace qm {

bool leftAsShown(const QString& shownText, const QString& boxText)
{
    return shownText.trimmed() == boxText.trimmed();
}

std::optional<QVariant> ShownNumber::storedIfLeft(const QString& boxText) const
{
    // With no stored figure, even an untouched box falls through to parsing the typed text.
    if (stored.isNull() || !leftAsShown(text, boxText))
        return std::nullopt;
    return stored;
}

std::optional<double> ShownNumber::value(const QString& boxText, double limit) const
{
    if (const std::optional<QVariant> figure = storedIfLeft(boxText))
        return figure->toDouble();
    return parseQuantity(boxText, limit);
}

} // namespace qm
