/*
 * Registers main-menu item N33, which shows the wholesale form from ensureForm(frmpfSell) as a
 * modal window.
 */
#include "sales/ui/WholesaleOpeners.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "sales/ui/pfSelldlg.h"

using namespace Qt::StringLiterals;

namespace qm {

void registerWholesaleOpeners()
{
    registerOpener(u"N33"_s, [] { services().showModal(ensureForm(frmpfSell)); });
}

} // namespace qm
