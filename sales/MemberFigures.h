#pragma once

#include "core/base/Money.h"

#include <QString>

#include <optional>

namespace qm {

// The member of a member bill as the look-up found it (or as a held bill kept it).
struct MemberFigures {
    // The row found: its card number as the row stores it, and its hidden key (0 when the
    // figures were kept with a held bill). The bill books this row, not the card box's text.
    QString cardNo;
    qint64 key = 0;
    QString name;
    QString type;
    Money storedValue;
    std::optional<double> points;     // none when the member row holds none
    Money spent;
    double visits = 0;
    std::optional<double> discount;   // none when the type has none: pricing refuses then

    // As the member boxes show them.
    QString storedValueText() const { return storedValue.toString(); }
    QString pointsText() const;
    QString discountText() const;
};

} // namespace qm
