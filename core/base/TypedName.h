#pragma once

#include <QString>

namespace qm {

// Names, codes and card numbers as a person typed them, made ready to check and store.
// Neither engine stores a NUL (the data module takes it out of every bound text), so the
// checks take it out first too and see what will be stored: the rest stays as typed.

// The text without its NULs, blanks included; for texts stored as typed (the shop name).
QString withoutNul(const QString& typed);

// The text without its NULs and without the blanks at both ends: " admin " is the same
// user as "admin", and a name of blanks (or NULs) only is empty.
QString typedName(const QString& typed);

} // namespace qm
