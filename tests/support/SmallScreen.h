#pragma once

#include <QSize>

class QWidget;

namespace qm::test {

// The smallest screen a shop runs the programs on (1024x768) less a task bar.
inline constexpr QSize kSmallScreen{1024, 700};

// Every window's smoke test calls this after showing the window: its minimumSize() and
// minimumSizeHint() must fit kSmallScreen, or a cashier on such a screen cannot reach
// the controls on its right or at its bottom.
void expectFitsSmallScreen(const QWidget* window);

} // namespace qm::test
