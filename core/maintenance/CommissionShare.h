#pragma once

#include <QString>

namespace qm {

// The salesmen's commission share, [SetUserInfo] tc of setini/init_ini.ini, as typed.
enum class CommissionCheck { Empty, NotANumber, OutOfRange, Valid };

// A share is a number from 0 to 1, both included. The text is checked as it stands,
// blanks around the number allowed, so that what is written is what was typed; "inf"
// and "nan", which the number parser takes, are out of range.
CommissionCheck checkCommissionShare(const QString& typed);
// The message of a refused share; empty for Valid.
QString commissionShareMessage(CommissionCheck check, const QString& typed);

} // namespace qm
