/*
 * Registers the menu and POS openers for the fund windows, and offers the drill-down into the
 * income and expense register. Every fund-summary opener goes through showFundSummary, which
 * presets the shared frmZj form before showing it modally. The register is filled before it is
 * shown.
 */
#include "finance/ui/FundOpeners.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "finance/FundSummary.h"
#include "finance/IncomeExpense.h"
#include "finance/ui/AddszDlg.h"
#include "finance/ui/szDlg.h"
#include "finance/ui/zjDlg.h"
#include "sales/ui/PosOpeners.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

void showFundSummary(const QDate& from, const QDate& to, const QString& operatorText, bool fixed)
{
    TfrmZj* form = ensureForm(frmZj);
    form->preset(from, to, operatorText, fixed);
    services().showModal(form);
}

} // namespace

void registerFundOpeners()
{
    const auto forAll = [](const QDate& from, const QDate& to) {
        showFundSummary(from, to, allOperatorsText(), false);
    };
    // N178 and N44 share one opener; registerPeriodOpener supplies each one's period.
    registerPeriodOpener(u"N178"_s, forAll);
    registerPeriodOpener(u"N44"_s, forAll);
    registerOpener(u"N85"_s, [] { services().showModal(ensureForm(frmsz)); });
    registerPosOpener(u"SpeedButton4"_s, [] {
        // The POS button covers only today, for the logged-in cashier, with the preset fixed.
        showFundSummary(Clock::today(), Clock::today(), loginSession().OperatorName, true);
    });
    registerPosOpener(u"SpeedButton6"_s, [] { services().showModal(ensureForm(frmAddsz)); });
}

void showIncomeExpenseRegister(const SqlCondition& where)
{
    Tfrmsz* form = ensureForm(frmsz);
    // The register is shown only when its statement opened without failure.
    if (guarded([&] { form->openStatement(incomeExpenseStatement(where, true)); }))
        services().showModal(form);
}

} // namespace qm
