/*
 * Payments register window. After the payments search dialog is accepted, its search lists
 * whatever statement that dialog built.
 */
#include "finance/ui/fkDlg.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "finance/ui/fkFindDlg.h"

Tfrmfk* frmfk = nullptr;

Tfrmfk::Tfrmfk(QWidget* parent) : RegisterWindow(qm::CashRegister::Payments, parent)
{
    setObjectName(QStringLiteral("Tfrmfk"));
}

Tfrmfk::~Tfrmfk() = default;

// 查询
void Tfrmfk::ToolButton5Click()
{
    qm::services().showModal(qm::ensureForm(frmfkFind));
    // A cancelled search keeps the list already shown.
    if (frmfkFind->Accepted)
        openList(frmfkFind->SqlText);
}
