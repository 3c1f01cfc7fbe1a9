/*
 * Registers the main-menu openers for the profit forms: N81 shows the gross profit form modally,
 * and N55, N70 and N116 each preset the profit analysis form with the handed period before showing
 * it.
 */
#include "finance/ui/ProfitOpeners.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "finance/ui/lirunDlg.h"
#include "finance/ui/mlDlg.h"

using namespace Qt::StringLiterals;

namespace qm {

void registerProfitOpeners()
{
    registerOpener(u"N81"_s, [] { services().showModal(ensureForm(frmMl)); });
    for (const QString& item : {u"N55"_s, u"N70"_s, u"N116"_s}) {
        registerPeriodOpener(item, [](const QDate& from, const QDate& to) {
            TfrmLiRun* form = ensureForm(frmLiRun);
            form->preset(from, to);
            services().showModal(form);
        });
    }
}

} // namespace qm
