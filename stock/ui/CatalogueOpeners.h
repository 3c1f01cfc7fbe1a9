#pragma once

namespace qm {

// The main-menu items of the exchange catalogue (N110) and of the payables statements
// (N23 summary, N18 detail).
void registerCatalogueOpeners();

} // namespace qm
