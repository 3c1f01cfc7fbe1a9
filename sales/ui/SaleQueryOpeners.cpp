/*
 * Registers the openers of the sales query windows under their menu and POS button names. Each
 * opener shows its window modally through ensureForm on a global form pointer.
 */
#include "sales/ui/SaleQueryOpeners.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "sales/ui/PosOpeners.h"
#include "sales/ui/SellHistoryDlg.h"
#include "sales/ui/allfindDlg.h"
#include "sales/ui/bdDlg.h"
#include "sales/ui/qtSellFinDlg.h"
#include "sales/ui/seldateDlg.h"
#include "sales/ui/songDlg.h"
#include "sales/ui/syDlg.h"
#include "sales/ui/thFindDlg.h"
#include "sales/ui/yybbDlg.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// The address of the global pointer is captured, so the form is created at its first opening, not
// at registration.
template <class T>
Opener showModalOf(T** global)
{
    return [global] { services().showModal(ensureForm(*global)); };
}

void openDailyReport()
{
    services().showModal(ensureForm(frmSelDate));
    // The daily report opens only when the date dialog was accepted.
    if (frmSelDate->Accepted)
        services().showModal(ensureForm(frmYybb));
}

} // namespace

void registerSaleQueryOpeners()
{
    registerOpener(u"N176"_s, openDailyReport);
    registerOpener(u"N4"_s, showModalOf(&frmSy));
    registerOpener(u"N9"_s, showModalOf(&frmSellHistory));
    registerOpener(u"N113"_s, showModalOf(&frmThFind));
    registerOpener(u"N114"_s, showModalOf(&frmAllFind));
    registerOpener(u"N16"_s, showModalOf(&frmSong));
    registerOpener(u"N99"_s, showModalOf(&frmbd));
    registerPosOpener(u"SpeedButton14"_s, showModalOf(&frmQtSellFind));
}

} // namespace qm
