/*
 * Binds the menu keys N68, N69 and N119 to closures. Each closure gets its window through
 * ensureForm on the window's global pointer and shows it modally through the services object.
 */
#include "stock/ui/TransferOpeners.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/ui/DiaoBoFindDlg.h"
#include "stock/ui/DiaoboDlg.h"
#include "stock/ui/kcBdDlg.h"

using namespace Qt::StringLiterals;

namespace qm {

void registerTransferOpeners()
{
    registerOpener(u"N68"_s, [] { services().showModal(ensureForm(frmDiaobo)); });
    registerOpener(u"N69"_s, [] { services().showModal(ensureForm(frmDiaoBoFind)); });
    registerOpener(u"N119"_s, [] { services().showModal(ensureForm(frmkcBd)); });
}

} // namespace qm
