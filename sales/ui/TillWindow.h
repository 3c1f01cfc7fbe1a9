#pragma once

#include <QString>
#include <Qt>

class QAction;
class QLineEdit;
class QWidget;

namespace qm {

// What the till windows (the POS and the wholesale window) share beyond the bill.

// The clock label's text, "yyyy-MM-dd hh:mm:ss".
QString clockText();
// The next box to type into, its text ready to be typed over.
void focusAndSelect(QLineEdit* edit);
// A hot key of the whole window under the system's action name.
QAction* addKeyAction(QWidget* window, const QString& name, Qt::Key key);

} // namespace qm
