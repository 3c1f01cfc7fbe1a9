/*
 * Checks a typed operation password against setini/para.ini [ips] ps through a fresh IniFile at
 * each call. The stored value decides between hash verification and plain comparison.
 */
#include "core/base/OperationPassword.h"

#include "core/base/IniFile.h"
#include "core/base/LoginSettings.h"
#include "core/base/PasswordHash.h"

using namespace Qt::StringLiterals;

namespace qm {

bool operationPasswordMatches(const QString& typed)
{
    const IniFile para(paraIniPath());
    const QString stored = readOperationPassword(para);
    if (stored.isEmpty())
        return typed.isEmpty();
    if (looksLikePasswordHash(stored))
        return verifyPassword(stored, typed);
    return stored == typed;
}

bool storeOperationPassword(const QString& plain)
{
    // An empty hash means hashing failed, so nothing is written.
    const QString hash = hashPassword(plain);
    if (hash.isEmpty())
        return false;
    IniFile para(paraIniPath());
    para.setOwnerOnly(true);
    return para.writeString(u"ips"_s, u"ps"_s, hash);
}

} // namespace qm
