/*
 * Receipts register window. After the receipts search dialog is accepted, its search lists
 * whatever statement that dialog built.
 */
#include "finance/ui/skDlg.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "finance/ui/skFindDlg.h"

Tfrmsk* frmsk = nullptr;

Tfrmsk::Tfrmsk(QWidget* parent) : RegisterWindow(qm::CashRegister::Receipts, parent)
{
    setObjectName(QStringLiteral("Tfrmsk"));
}

Tfrmsk::~Tfrmsk() = default;

// 查询
void Tfrmsk::ToolButton5Click()
{
    qm::services().showModal(qm::ensureForm(frmskFind));
    // A cancelled search keeps the list already shown.
    if (frmskFind->Accepted)
        openList(frmskFind->SqlText);
}
