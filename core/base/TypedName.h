#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace qm {

// Names, codes and card numbers as a person typed them, made ready to check and store.
// Neither engine stores a NUL (the data module takes it out of every bound text), so the
// checks take it out first too and see what will be stored: the rest stays as typed.

// The text without its NULs, blanks included; for texts stored as typed (the shop name).
QString withoutNul(const QString& typed);

// The text without its NULs and without the blanks at both ends: " admin " is the same
// user as "admin", and a name of blanks (or NULs) only is empty.
QString typedName(const QString& typed);

// The stored name a typed text stands for, where names were stored as typed before they
// were stored trimmed ("东方 " in a list, a card "M001 "): the text as it stands first (a
// name picked from the list is that name), then without the blanks at both ends. nullopt
// when `isStored` knows neither, or the text is blanks only.
std::optional<QString> storedNameFor(const QString& typed, const std::function<bool(const QString&)>& isStored);

} // namespace qm
