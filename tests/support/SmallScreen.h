#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

namespace qm::test {

// The smallest screen a shop runs the programs on (1024x768) less a task bar.
inline constexpr QSize kSmallScreen{1024, 700};

// Every window's smoke test calls this after showing the window: its minimumSize() and
// minimumSizeHint() must fit kSmallScreen, or a cashier on such a screen cannot reach
// the controls on its right or at its bottom.
void expectFitsSmallScreen(const QWidget* window);

// The controls of a shown window that a person cannot reach whole: a visible control (a
// tool button, a button of a row along an edge, a box) that sticks out of the window or
// out of the panel holding it, a list's scrolled contents aside, and a tool bar that folds
// buttons into its extension menu. Each is named with its caption and where it lies;
// empty when every control is in reach.
QStringList controlsOutOfReach(const QWidget* window);

} // namespace qm::test
