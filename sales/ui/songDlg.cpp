/*
 * Gift records list, the shared sale-line list window set to gifts.
 */
#include "sales/ui/songDlg.h"

using namespace Qt::StringLiterals;

TfrmSong* frmSong = nullptr;

TfrmSong::TfrmSong(QWidget* parent)
    : SaleLineListWindow(u"赠送记录"_s, qm::SaleLineList::Gifts, qm::SaleLineGrid::Lines, {}, parent)
{
}
