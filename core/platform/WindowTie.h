#pragma once

class QWidget;

namespace qm {

// For a window that stays on top of the program's others: while it is visible, every
// window shown without a parent widget of its own (the program's global windows are
// created without one) gets it as transient parent, so that the window opens in front of
// it instead of behind it. A window tied this way is untied when it hides (or the owner
// does), as the same window may later be opened from another one. A window that already
// has a transient parent keeps it, so the window opened last on top ties its own; message
// boxes have the active window as their parent anyway. Called once, when the owner is
// made.
void tieShownWindowsTo(QWidget* owner);

} // namespace qm
