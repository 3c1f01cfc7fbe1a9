#pragma once

#include "core/base/TypedName.h"
#include "sales/MemberFigures.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qm {

class Database;

// The card number of the member row that a typed or read card number names, as that row
// stores it. New cards are stored trimmed (core/base/TypedName.h), but a card stored
// before with blanks around its number ("M001 ": carried over, or written to the card
// with them and read back so) keeps it: the number as it stands is looked up first (by
// the card number's key), then the one card whose number differs from it only by blanks
// at its ends; several such cards are ambiguous, and none of them is taken. Every desk
// that finds or books a member by a card number follows this rule (storedNameFor), so
// that a card found at one is the card booked at the others; most do it with their own
// statement as the first test. The lists of a card's bills and lines take the card as its
// row stores it, else as it stands (StoredName::nameOr).
StoredName storedCardNumber(Database& db, const QString& cardNo);
// The cards stored as `trimmed` with blanks around it (namesWithBlanksAround).
QStringList cardLookAlikes(Database& db, const QString& trimmed);

// The member of a card number (as storedCardNumber finds it) with the discount of its
// type, as the till sells to it; nullopt when no member has the card, when several cards
// differ from it only by blanks at their ends (`match` says Ambiguous then), or when the
// card found names a type that does not exist: such a card is not taken, whatever card
// looks like it.
std::optional<MemberFigures> findPosMember(Database& db, const QString& cardNo, NameMatch* match = nullptr);

// The member a held bill kept: its card exactly as its row stored it, and the name and type
// the till showed with it.
struct HeldMember {
    QString cardNo;
    QString name;
    QString type;
};

// The row of a held member as it stands now, as findPosMember takes it (a type that is gone
// is not sold to): the row that stores exactly the held card, never a look-alike added since
// ("H5" is not the "H5 " that was held), and still under the held name and type, for a card
// renumbered onto another member while the bill was held is that member's now. Its other
// figures (phone, balances) may have changed. Nullopt when the member is gone, or when the
// held member's type is gone (`typeGone` says which).
std::optional<MemberFigures> findHeldMember(Database& db, const HeldMember& held, bool* typeGone = nullptr);

// The member of a card number (as storedCardNumber finds it) as its own row holds it,
// whatever its type (a recharge needs no discount); nullopt when no member has the card
// or the number is ambiguous (`match` says which).
std::optional<MemberFigures> findMember(Database& db, const QString& cardNo, NameMatch* match = nullptr);

// What the till says when no member it may sell to has the card: none has it, or its
// type is gone.
QString cardNotFoundMessage();

// What a desk says when a card number stands for several cards that differ only in
// blanks at their ends.
QString ambiguousCardMessage(const QString& cardNo);

} // namespace qm
