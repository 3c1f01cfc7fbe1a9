#pragma once

#include "sales/BillInProgress.h"

#include <QString>

#include <optional>

namespace qm {

class Database;

// The card number of the member row that a typed or read card number names, as that row
// stores it. New cards are stored trimmed (core/base/TypedName.h), but a card stored
// before with blanks around its number ("M001 ": carried over, or written to the card
// with them and read back so) keeps it: the number as it stands is looked up first, then
// without the blanks around it, each by the card number's key. nullopt when neither is a
// member's card. Every desk that finds or books a member by a card number follows this
// rule (storedNameFor, core/base/TypedName.h), so that a card found at one is the card
// booked at the others; most do it with their own statement as the test.
std::optional<QString> storedCardNumber(Database& db, const QString& cardNo);

// The member of a card number (as storedCardNumber finds it) with the discount of its
// type, as the till sells to it; nullopt when no member has the card or the card names a
// type that does not exist.
std::optional<MemberFigures> findPosMember(Database& db, const QString& cardNo);

// The member of a card number (as storedCardNumber finds it) as its own row holds it,
// whatever its type (a recharge needs no discount); nullopt when no member has the card.
std::optional<MemberFigures> findMember(Database& db, const QString& cardNo);

} // namespace qm
