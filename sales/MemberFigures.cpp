/*
 * Gives the member boxes the shortest text of points and discount, or empty text when the row
 * holds none.
 */
#include "sales/MemberFigures.h"

#include "core/base/Format.h"

namespace qm {

QString MemberFigures::pointsText() const
{
    return points ? shortestText(*points) : QString();
}

QString MemberFigures::discountText() const
{
    return discount ? shortestText(*discount) : QString();
}

} // namespace qm
