/*
 * Lists return lines: SaleLineListWindow opened with the Returns filter and the Lines grid.
 */
#include "sales/ui/thFindDlg.h"

using namespace Qt::StringLiterals;

TfrmThFind* frmThFind = nullptr;

TfrmThFind::TfrmThFind(QWidget* parent)
    : SaleLineListWindow(u"退货记录"_s, qm::SaleLineList::Returns, qm::SaleLineGrid::Lines, {}, parent)
{
}
