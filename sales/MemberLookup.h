#pragma once

#include "sales/BillInProgress.h"

#include <QString>

#include <optional>

namespace qm {

class Database;

// The member of a card number with the discount of its type, as the till sells to it;
// nullopt when no member has the card or the card names a type that does not exist.
std::optional<MemberFigures> findPosMember(Database& db, const QString& cardNo);

// The member of a card number as its own row holds it, whatever its type (a recharge
// needs no discount); nullopt when no member has the card.
std::optional<MemberFigures> findMember(Database& db, const QString& cardNo);

} // namespace qm
