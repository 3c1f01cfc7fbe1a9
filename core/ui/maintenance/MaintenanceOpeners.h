#pragma once

namespace qm {

// The main-menu items of the settings and maintenance windows: administrators (N20), shop
// name (N60), network setup (N41), commission share (N96), about (N151), the operator's
// password (N144), clearing old data (N137), initialisation (N141) and the file database's
// backup (N133), restore (N135) and compaction (N136).
void registerMaintenanceOpeners();

} // namespace qm
