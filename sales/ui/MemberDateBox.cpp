/*
 * Treats the box's lowest date, 1900-01-01, as "no date", which the special value text shows
 * blank. Clearing or setting a null date writes that date, and reading it back gives a null QDate.
 */
#include "sales/ui/MemberDateBox.h"

#include <QDateEdit>

using namespace Qt::StringLiterals;

namespace qm {
namespace {
const QDate kNoDate(1900, 1, 1);
}

void makeOptionalDateBox(QDateEdit* box)
{
    box->setMinimumDate(kNoDate);
    box->setSpecialValueText(u" "_s);
    box->setDate(kNoDate);
}

void clearDateBox(QDateEdit* box)
{
    box->setDate(box->minimumDate());
}

void setDateBox(QDateEdit* box, const QDate& date)
{
    box->setDate(date.isValid() ? date : box->minimumDate());
}

QDate dateInBox(const QDateEdit* box)
{
    if (!box->specialValueText().isEmpty() && box->date() == box->minimumDate())
        return {};
    return box->date();
}

} // namespace qm
