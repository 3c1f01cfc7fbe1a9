/*
 * Maps two menu codes to opening the stock query table and the goods list modally, and puts the
 * one goods picture viewer into the static hooks of three forms.
 */
#include "stock/ui/StockOpeners.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/ui/AddEditDlg.h"
#include "stock/ui/BasciManDlg.h"
#include "stock/ui/SellCunDlg.h"
#include "stock/ui/SellCunFindDlg.h"
#include "stock/ui/showpicDlg.h"

using namespace Qt::StringLiterals;

namespace qm {

void openStockQueryTable()
{
    // The form is created on first use by ensureForm and then shown modally.
    services().showModal(ensureForm(frmSellCunFind));
}

void openGoodsList()
{
    services().showModal(ensureForm(frmSellCun));
}

void registerStockOpeners()
{
    registerOpener(u"N72"_s, openStockQueryTable);   // 库存明细查询
    registerOpener(u"N3"_s, openGoodsList);          // 库存资料管理
}

void registerGoodsPictureViewer()
{
    TfrmAddEdit::ShowPicture = showGoodsPicture;
    // Until this runs, 放大图片 in the stock query table does nothing.
    TfrmSellCunFind::ShowPicture = showGoodsPicture;
    TfrmBasciMan::ShowPicture = showGoodsPicture;
}

} // namespace qm
