/*
 * Withdrawals register window. It is a RegisterWindow bound to the withdrawals cash register, and
 * its search button lists the period chosen in the date dialog it shares with deposits.
 */
#include "finance/ui/qkDlg.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "finance/ui/cqfindDlg.h"
#include "ui_Tfrmcqfind.h"

#include <QDateEdit>

Tfrmqk* frmqk = nullptr;

Tfrmqk::Tfrmqk(QWidget* parent) : RegisterWindow(qm::CashRegister::Withdrawals, parent)
{
    setObjectName(QStringLiteral("Tfrmqk"));
}

Tfrmqk::~Tfrmqk() = default;

// 查询: a period of the shared date dialog.
void Tfrmqk::ToolButton5Click()
{
    qm::services().showModal(qm::ensureForm(frmcqfind));
    // Only an accepted dialog replaces the list; a cancelled one leaves the current list as it
    // was.
    if (frmcqfind->Accepted)
        openList(qm::registerPeriodStatement(spec(), frmcqfind->ui->dt1->date(), frmcqfind->ui->dt2->date()));
}
