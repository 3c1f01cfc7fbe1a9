/*
 * Builds the purchases list window on the shared purchase list base, filtered to rows whose
 * purchase quantity is zero or more, kept above other windows.
 */
#include "stock/ui/JinMingXiDlg.h"

#include "core/platform/WindowTie.h"

using namespace Qt::StringLiterals;

TfrmJinMingxi* frmJinMingxi = nullptr;

TfrmJinMingxi::TfrmJinMingxi(QWidget* parent)
    : PurchaseListWindow(u"采购进货查询"_s, qm::PurchaseListKind::Purchases, u"[进货数量]>=0"_s, parent)
{
    setObjectName(u"TfrmJinMingxi"_s);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    qm::tieShownWindowsTo(this);
}
