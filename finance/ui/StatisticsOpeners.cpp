/*
 * Binds nine menu codes to their statistics windows. Each opener passes the window's global
 * pointer through ensureForm, which creates the window on first use, and then shows that window
 * modally through the shared services.
 */
#include "finance/ui/StatisticsOpeners.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "finance/ui/CaiSellDlg.h"
#include "finance/ui/CusSortDlg.h"
#include "finance/ui/SellSortDlg.h"
#include "finance/ui/flSordDlg.h"
#include "finance/ui/flcgDlg.h"
#include "finance/ui/flkcDlg.h"
#include "finance/ui/flxsDlg.h"
#include "finance/ui/txMxDlg.h"
#include "finance/ui/unselldlg.h"

using namespace Qt::StringLiterals;

namespace qm {

void registerStatisticsOpeners()
{
    // ensureForm fills the global pointer before showModal receives it. The dialog handlers below
    // rely on the same behaviour when they read such a global right after the call.
    registerOpener(u"N122"_s, [] { services().showModal(ensureForm(frmFlCg)); });
    registerOpener(u"N123"_s, [] { services().showModal(ensureForm(frmflKc)); });
    registerOpener(u"N124"_s, [] { services().showModal(ensureForm(frmFlXs)); });
    registerOpener(u"N21"_s, [] { services().showModal(ensureForm(frmSellSort)); });
    registerOpener(u"N117"_s, [] { services().showModal(ensureForm(frmFlSort)); });
    registerOpener(u"N94"_s, [] { services().showModal(ensureForm(frmunsell)); });
    registerOpener(u"N82"_s, [] { services().showModal(ensureForm(frmCusSort)); });
    registerOpener(u"N84"_s, [] { services().showModal(ensureForm(frmCaiSort)); });
    registerOpener(u"N53"_s, [] { services().showModal(ensureForm(frmtxMx)); });
}

} // namespace qm
