#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace qm {

// Names, codes and card numbers as a person typed them, made ready to check and store.
// Neither engine stores a NUL (the data module takes it out of every bound text), so the
// checks take it out first too and see what will be stored: the rest stays as typed.

// The text without its NULs, blanks included; for texts stored as typed (the shop name).
QString withoutNul(const QString& typed);

// The text without its NULs and without the blanks at both ends: " admin " is the same
// user as "admin", and a name of blanks (or NULs) only is empty.
QString typedName(const QString& typed);

// The blanks typedName takes off both ends (every character Qt counts as white space), for
// the statements that look for the stored names it would make the same.
const QString& nameBlanks();

// How a typed name stands to the stored ones.
enum class NameMatch {
    Found,       // one stored name: as typed, or the one listed look-alike
    NotFound,
    Ambiguous,   // no name stored as typed, and several that differ only in blanks at their ends
};

struct StoredName {
    NameMatch match = NameMatch::NotFound;
    QString name;   // as stored, when found

    bool found() const { return match == NameMatch::Found; }
    // The name as stored when one was found, else the text as typed: what was stored under a
    // name that is not (or no longer) listed is still looked for under that text.
    QString nameOr(const QString& typed) const { return found() ? name : typed; }
};

// The stored name a typed text stands for, where lists keep names as they were typed
// ("东方 " among them, a card "M001 "): the text as it stands first, which `isStored` tests
// (a name picked from the list is that name; the test may be the statement that uses it).
// When it misses, the names whose blanks at both ends aside are the typed text's blanks
// aside: one is the name, several are for the person to pick from. `lookAlikes` gets the
// typed text without its blanks and returns the stored names that may be such a name,
// or any wider set it finds cheaply (those that contain the text); they are compared here,
// trimmed as typedName trims what is written, so that the two never disagree. A text of
// blanks only is found nowhere.
StoredName storedNameFor(const QString& typed, const std::function<bool(const QString&)>& isStored,
                         const std::function<QStringList(const QString&)>& lookAlikes);

} // namespace qm
