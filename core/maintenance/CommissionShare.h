#pragma once

#include <QString>

namespace qm {

// The salesmen's commission share, [SetUserInfo] tc of setini/init_ini.ini, as typed.
enum class CommissionCheck { Empty, NotANumber, OutOfRange, Valid };

// A share is a number from 0 to 1, both included, read as every number box reads one (no
// exponent: "5e-1" is no number). The text is checked as it stands, blanks around the
// number allowed, so that what is written is what was typed; "inf" and "nan" are told the
// range, as any figure beyond it is.
CommissionCheck checkCommissionShare(const QString& typed);
// The message of a refused share; empty for Valid.
QString commissionShareMessage(CommissionCheck check, const QString& typed);

} // namespace qm
