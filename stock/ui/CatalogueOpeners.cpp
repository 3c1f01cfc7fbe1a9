/*
 * Binds three main-menu keys to openers. Each opener creates its dialog on first use through
 * ensureForm and shows it modally through the shared services.
 */
#include "stock/ui/CatalogueOpeners.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/ui/dhspDlg.h"
#include "stock/ui/fkdzDlg.h"
#include "stock/ui/fkdzhzDlg.h"

using namespace Qt::StringLiterals;

namespace qm {

void registerCatalogueOpeners()
{
    registerOpener(u"N110"_s, [] { services().showModal(ensureForm(frmdhsp)); });
    registerOpener(u"N23"_s, [] { services().showModal(ensureForm(frmfkdzhz)); });
    registerOpener(u"N18"_s, [] { services().showModal(ensureForm(frmfkdz)); });
}

} // namespace qm
