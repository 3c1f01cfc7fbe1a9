#pragma once

#include <QString>

namespace qm {

// The operation password that guards the "清空数据" buttons, kept in setini/para.ini
// [ips] ps as a password hash. Both functions open the file at each call, so a change
// made by another window or PC takes effect at once.
//
// No file, no key or an empty value means no password is set: then only an empty text
// passes. A value left by an older installation that is not a hash is still compared as
// the plain text it is, so that shop can log in and set a new password (which is then
// stored as a hash).
bool operationPasswordMatches(const QString& typed);

// Stores the hash of the new password; false when it could not be hashed or written.
bool storeOperationPassword(const QString& plain);

} // namespace qm
