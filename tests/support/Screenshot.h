#pragma once

#include <QString>

class QWidget;

namespace qm::test {

// Saves what the window shows as <name>.png (its class name unless given) in the folder
// QUILLMART_SCREENSHOTS names; nothing when it names none. The pictures of the documents
// come from this run, so they always show the windows as built.
enum class Settle { No, Yes };
// Settle::Yes first lets the queued events run (charts laying out their legends, layout
// requests); a test that goes on driving the window after the picture keeps No, so the
// picture changes nothing of what it tests.
void saveScreenshot(QWidget* window, const QString& name = {}, Settle settle = Settle::No);

} // namespace qm::test
