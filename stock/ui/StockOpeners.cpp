#include "stock/ui/StockOpeners.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/ui/SellCunFindDlg.h"

using namespace Qt::StringLiterals;

namespace qm {

void openStockQueryTable()
{
    services().showModal(ensureForm(frmSellCunFind));
}

void registerStockOpeners()
{
    registerOpener(u"N72"_s, openStockQueryTable);   // 库存明细查询
}

} // namespace qm
