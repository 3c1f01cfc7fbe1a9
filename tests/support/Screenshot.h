#pragma once

#include <QString>

class QWidget;

namespace qm::test {

// Saves what the window shows as <name>.png (its class name unless given) in the folder
// QUILLMART_SCREENSHOTS names; nothing when it names none. The pictures of the documents
// come from this run, so they always show the windows as built.
void saveScreenshot(QWidget* window, const QString& name = {});

} // namespace qm::test
