#pragma once

#include <QString>
#include <Qt>

class QAction;
class QLineEdit;
class QWidget;

namespace qm {

struct EntryFault;

// What the till windows (the POS and the wholesale window) share beyond the bill.

// The clock label's text, "yyyy-MM-dd hh:mm:ss".
QString clockText();
// The next box to type into, its text ready to be typed over.
void focusAndSelect(QLineEdit* edit);
// A hot key of the whole window under the system's action name.
QAction* addKeyAction(QWidget* window, const QString& name, Qt::Key key);
// Why a line was not added: a discount below 0 is told as the stored discounts tell it (a
// warning), a box that holds no number it can use as an error.
void showEntryFault(const EntryFault& fault);

} // namespace qm
