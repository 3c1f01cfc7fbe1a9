#include "stock/ui/cgthDlg.h"

using namespace Qt::StringLiterals;

Tfrmcgth* frmcgth = nullptr;

Tfrmcgth::Tfrmcgth(QWidget* parent)
    : PurchaseListWindow(u"采购退货查询"_s, qm::PurchaseListKind::Returns, u"[进货数量]<0"_s, parent)
{
    setObjectName(u"Tfrmcgth"_s);
}
