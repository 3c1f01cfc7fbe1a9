#pragma once

namespace qm {

// The main-menu items of the till's settings windows; the POS buttons that open the same
// windows reach them through these items.
void registerPosSettingsOpeners();

} // namespace qm
