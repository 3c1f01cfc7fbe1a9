#pragma once

#include <QString>

namespace qm {

// User and operation passwords are stored only as libsodium password hashes
// ("$argon2id$..."); they are checked here, never compared in SQL.

// The hash of the password's UTF-8 text; empty when hashing failed (out of memory).
QString hashPassword(const QString& plain);
// False for an empty or malformed hash as well as for a wrong password.
bool verifyPassword(const QString& hash, const QString& plain);
// Whether a stored text is a hash rather than a leftover plain password.
bool looksLikePasswordHash(const QString& text);

// A fresh password of ten letters and digits that cannot be mistaken for one another when
// read off a screen (the database tools print it once).
QString generatePassword();

// Tests hash many passwords: the minimum work limits keep them fast. A hash made this
// way still verifies later, its limits are written in it.
void setFastPasswordHashingForTests(bool fast);

} // namespace qm
