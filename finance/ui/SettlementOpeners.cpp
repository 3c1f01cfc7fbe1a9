/*
 * Maps main-menu item names to openers that each show one settlement form modally; N22 and N183
 * open the same form, as do N12 and N182.
 */
#include "finance/ui/SettlementOpeners.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "finance/ui/ckDlg.h"
#include "finance/ui/fkDlg.h"
#include "finance/ui/qkDlg.h"
#include "finance/ui/skDlg.h"
#include "sales/ui/qzCheck.h"
#include "sales/ui/skdzdlg.h"
#include "sales/ui/skdzhzDlg.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// Captures the address of the form's global pointer, not its value, so the pointer is read when
// the item is chosen rather than at registration, when it may not yet hold a form.
template <class T>
Opener showModalOf(T** global)
{
    return [global] { services().showModal(ensureForm(*global)); };
}

} // namespace

void registerSettlementOpeners()
{
    registerOpener(u"N38"_s, showModalOf(&frmqzCheck));
    registerOpener(u"N22"_s, showModalOf(&frmskdzhz));
    registerOpener(u"N183"_s, showModalOf(&frmskdzhz));
    registerOpener(u"N12"_s, showModalOf(&frmskdz));
    registerOpener(u"N182"_s, showModalOf(&frmskdz));
    registerOpener(u"N87"_s, showModalOf(&frmsk));
    registerOpener(u"N88"_s, showModalOf(&frmfk));
    registerOpener(u"nc"_s, showModalOf(&frmck));
    registerOpener(u"nq"_s, showModalOf(&frmqk));
}

} // namespace qm
