#include "sales/ui/ExchangeOpeners.h"

#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "sales/BillInProgress.h"
#include "sales/ui/CusYDDlg.h"
#include "sales/ui/CusydglDlg.h"
#include "sales/ui/PosOpeners.h"
#include "sales/ui/SellManDlg.h"
#include "sales/ui/cusdhfindDlg.h"
#include "sales/ui/dhDlg.h"

using namespace Qt::StringLiterals;

namespace qm {

void openPointsExchange()
{
    if (!frmSellMan)
        return;
    const BillInProgress& bill = *frmSellMan->Bill;
    ExchangeMember m;
    // The member the till's look-up found (the side button looks the card box up first
    // when it was typed over), its row and its card as the row stores it: the past exchanges
    // are listed, and new ones booked and logged, under that number, on that row.
    m.cardNo = bill.cardNo.trimmed();
    if (const std::optional<MemberFigures>& f = bill.member()) {
        if (!f->cardNo.isEmpty())
            m.cardNo = f->cardNo;
        m.key = f->key;
        m.name = f->name;
        m.type = f->type;
        m.storedValue = f->storedValueText();
        m.points = f->points.value_or(0);
        m.spent = f->spent;
        m.visits = f->visits;
    }
    Tfrmdh* window = ensureForm(frmdh);
    window->Member = m;
    services().showModal(window);
    if (frmSellMan)
        frmSellMan->SpeedButton1Click();
}

void registerExchangeOpeners()
{
    registerOpener(u"N111"_s, [] { services().showModal(ensureForm(frmcsdhfind)); });
    registerOpener(u"N26"_s, [] { services().showModal(ensureForm(frmCusYd)); });
    registerOpener(u"N27"_s, [] { services().showModal(ensureForm(frmCusYdgl)); });
    registerPosOpener(u"SpeedButton10"_s, openPointsExchange);
}

} // namespace qm
