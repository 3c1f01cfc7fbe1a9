/*
 * Registers the till's settings windows under main-menu item names. Each opener shows its form
 * modally through ensureForm. Several items share one opener: N89 and POS2, N77 and N154, N118 and
 * N174, N139 and N180 each open the same window, so those pairs cannot differ in how the window is
 * reached.
 */
#include "sales/ui/PosSettingsOpeners.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "sales/ui/PrintTextDlg.h"
#include "sales/ui/SetCardPostDlg.h"
#include "sales/ui/SetMoneyDlg.h"
#include "sales/ui/SetPosDlg.h"
#include "sales/ui/setprtDlg.h"
#include "sales/ui/setprtpfdlg.h"

using namespace Qt::StringLiterals;

namespace qm {

void registerPosSettingsOpeners()
{
    // Built once and reused for several items, so each pair of items opens the same global form.
    const Opener setMoney = [] { services().showModal(ensureForm(frmSetMoney)); };
    const Opener printText = [] { services().showModal(ensureForm(frmPrintText)); };
    const Opener setPos = [] { services().showModal(ensureForm(frmSetPos)); };
    const Opener retailTemplate = [] { services().showModal(ensureForm(frmSetPrt)); };
    const Opener wholesaleTemplate = [] { services().showModal(ensureForm(frmsetprtpf)); };
    registerOpener(u"N78"_s, setMoney);
    registerOpener(u"N89"_s, printText);
    registerOpener(u"POS2"_s, printText);
    registerOpener(u"N77"_s, setPos);
    registerOpener(u"N154"_s, setPos);
    registerOpener(u"N118"_s, retailTemplate);
    registerOpener(u"N174"_s, retailTemplate);
    registerOpener(u"N139"_s, wholesaleTemplate);
    registerOpener(u"N180"_s, wholesaleTemplate);
    // The card reader's window is the one of these the skin never gets.
    registerOpener(u"N91"_s, [] { services().showModal(ensureForm(frmSetCardPost, false)); });
}

} // namespace qm
