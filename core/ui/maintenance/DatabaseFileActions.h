#pragma once

namespace qm {

// The main window's backup (N133), restore (N135) and compaction (N136) of the
// single-user edition's database file. In the network edition each says it serves the
// single-user edition and does nothing.
void backupDatabase();
// After a restore the program's connection stays closed: nothing reads or writes the
// database again until the program is started anew.
void restoreDatabase();
void compactDatabase();

} // namespace qm
