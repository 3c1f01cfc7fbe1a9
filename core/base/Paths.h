#pragma once

#include <QString>

namespace qm {

// The data folder (setini/, database/, photo/, report/, Backup/): the folder named by
// QUILLMART_HOME when that is set and not empty, else the program's folder. Read at
// every call, so a test can point it elsewhere between cases.
QString homeDir();
// homeDir() + "/" + relative, e.g. homePath(u"setini/init_ini.ini"_s).
QString homePath(const QString& relative);
// The folder of the running program, where the help documents ship beside the executables,
// whatever data folder QUILLMART_HOME names.
QString programDir();
QString programPath(const QString& relative);

} // namespace qm
