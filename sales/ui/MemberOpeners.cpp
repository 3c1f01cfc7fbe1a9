/*
 * Registers the member windows under their main-menu item names. Most items just show their form
 * modally through showModalOf. The new-card item first prepares the member list as the add form's
 * target, and the list item returns the list's data set after showing it without waiting.
 */
#include "sales/ui/MemberOpeners.h"

#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "sales/ui/AddEditCusDlg.h"
#include "sales/ui/CusChongDlg.h"
#include "sales/ui/CusChongFindDlg.h"
#include "sales/ui/CusChongOkDlg.h"
#include "sales/ui/CusFindDlg.h"
#include "sales/ui/CusManDlg.h"
#include "sales/ui/CusTypeDlg.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

template <class T>
Opener showModalOf(T** global)
{
    // The lambda captures the address of the global pointer, not its value, so it sees a form that
    // ensureForm creates later, on each run.
    return [global] { services().showModal(ensureForm(*global)); };
}

} // namespace

void openNewMemberCard()
{
    ensureForm(frmCusMan);
    // The list is opened on card number "0", so the add form appends to it without the existing
    // members being loaded.
    frmCusMan->openList({u"select * from [会员资料] where [卡号]=?"_s, {u"0"_s}});
    frmCusMan->AddMode = true;
    TfrmAddEditCus* form = ensureForm(frmAddEditCus);
    form->setWindowTitle(u"添加"_s);
    services().showModal(form);
}

void registerMemberOpeners()
{
    registerOpener(u"N92"_s, openNewMemberCard);
    registerOpener(u"N93"_s, showModalOf(&frmCusChongOk));
    registerOpener(u"N73"_s, showModalOf(&frmCusMan));
    registerOpener(u"N74"_s, showModalOf(&frmCusChong));
    registerOpener(u"N125"_s, showModalOf(&frmCusFind));
    registerOpener(u"N166"_s, showModalOf(&frmCusChongFind));
    registerOpener(u"N50"_s, showModalOf(&frmCusType));
    // Unlike the others, the list is shown without waiting, and its data set is handed back to the
    // caller.
    registerListOpener(u"N64"_s, []() -> DataSet* {
        TfrmCusMan* list = ensureForm(frmCusMan);
        list->show();
        list->raise();
        return list->ADOQuery1;
    });
}

} // namespace qm
