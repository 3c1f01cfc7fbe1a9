/*
 * Gives every caller the same LoginSession, created on the first call.
 */
#include "core/base/Session.h"

namespace qm {

LoginSession& loginSession()
{
    static LoginSession session;
    return session;
}

} // namespace qm
