#pragma once

class QWidget;

namespace qm {

// Shows the window and runs the event loop until it is hidden (closed) or destroyed.
// Nothing is made modal: the other windows keep their clicks and keys. The login waits
// for the program window this way; a modal show (QtUiServices::showModal) sets the
// window's modality first.
void showAndWait(QWidget* window);

} // namespace qm
