#include "stock/ui/cgjhthDlg.h"

using namespace Qt::StringLiterals;

Tfrmcgjhth* frmcgjhth = nullptr;

Tfrmcgjhth::Tfrmcgjhth(QWidget* parent)
    : PurchaseListWindow(u"采购进货退货明细"_s, qm::PurchaseListKind::PurchasesAndReturns, QString(), parent)
{
    setObjectName(u"Tfrmcgjhth"_s);
}
