#pragma once

namespace qm {

// The main-menu item N33 "批发销售【F4】": the wholesale window, shown modally.
void registerWholesaleOpeners();

} // namespace qm
