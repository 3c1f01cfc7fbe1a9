#pragma once

#include <QDate>

class QDateEdit;

namespace qm {

// A date box that may stay empty: its lowest date stands for "no date" and shows blank.
void makeOptionalDateBox(QDateEdit* box);
void clearDateBox(QDateEdit* box);
void setDateBox(QDateEdit* box, const QDate& date);   // a null date empties it
QDate dateInBox(const QDateEdit* box);                 // null when empty

} // namespace qm
