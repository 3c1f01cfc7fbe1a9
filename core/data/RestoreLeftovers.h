#pragma once

#include <QString>

namespace qm {

// The copy a restore of the file database writes beside the database before it takes the
// database's place: a template for QTemporaryFile ("<database>.restore-XXXXXX").
QString restoreCopyTemplate(const QString& databasePath);

// Marks the open copy (its file descriptor) as one a restore is working on, for as long
// as that descriptor stays open; a process that ends, however it ends, lets go of it.
bool holdRestoreCopy(int fd);

// Removes the copies a restore killed half-way left beside the database: each is as
// large as the database, and nothing else would ever remove it. A copy that a running
// restore holds stays.
void removeRestoreLeftovers(const QString& databasePath);

} // namespace qm
