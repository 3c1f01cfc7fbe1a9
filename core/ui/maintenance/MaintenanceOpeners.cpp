/*
 * Registers the maintenance items' openers with the window registry. The dialog items open their
 * window modally through showModally, and the database file items run the plain functions of
 * DatabaseFileActions. A repeated call overwrites the same names with equal openers.
 */
#include "core/ui/maintenance/MaintenanceOpeners.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "core/ui/maintenance/AboutDlg.h"
#include "core/ui/maintenance/DataClearDlg.h"
#include "core/ui/maintenance/DatabaseFileActions.h"
#include "core/ui/maintenance/EditManagerPsDlg.h"
#include "core/ui/maintenance/ManagerDlg.h"
#include "core/ui/maintenance/SetNameDlg.h"
#include "core/ui/maintenance/SetNetDlg.h"
#include "core/ui/maintenance/TableInitDlg.h"
#include "core/ui/maintenance/tcDlg.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

template <class T>
Opener showModally(T** global)
{
    // The lambda keeps the address of the global pointer, not its value, so ensureForm sees
    // whatever the global holds at each click, including a window made by an earlier click.
    return [global] { services().showModal(ensureForm(*global)); };
}

} // namespace

void registerMaintenanceOpeners()
{
    registerOpener(u"N20"_s, showModally(&frmManager));
    registerOpener(u"N60"_s, showModally(&frmSetName));
    registerOpener(u"N41"_s, showModally(&frmSetNet));
    registerOpener(u"N96"_s, showModally(&frmTc));
    registerOpener(u"N151"_s, showModally(&frmAbout));
    registerOpener(u"N144"_s, showModally(&frmEditManagerPs));
    registerOpener(u"N137"_s, showModally(&frmDataClear));
    registerOpener(u"N141"_s, showModally(&frmTableInit));
    registerOpener(u"N133"_s, backupDatabase);
    registerOpener(u"N135"_s, restoreDatabase);
    registerOpener(u"N136"_s, compactDatabase);
}

} // namespace qm
