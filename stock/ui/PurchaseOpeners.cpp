/*
 * Connects the main-menu keys to the purchasing windows. The two entry keys go through
 * openPurchaseEntry, which opens the register on an empty list before the entry dialog shows. The
 * four list keys create their window on first use and show it modally.
 */
#include "stock/ui/PurchaseOpeners.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/ui/AddEditDlg.h"
#include "stock/ui/BasciManDlg.h"
#include "stock/ui/JinMingXiDlg.h"
#include "stock/ui/cgjhthDlg.h"
#include "stock/ui/cgthDlg.h"
#include "ui_TfrmAddEdit.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace qm {

void openPurchaseEntry(bool isReturn)
{
    ensureForm(frmBasciMan);
    // The register is created and opened on [id]=0 but not shown, so the entry starts from the
    // register's emptied list.
    frmBasciMan->OpenList(u"select * from [商品资料] where [id]=0"_s);
    ensureForm(frmAddEdit);
    // Only one banner panel shows: Panel2 for a purchase, Panel3 for a return.
    frmAddEdit->ui->Panel2->setVisible(!isReturn);
    frmAddEdit->ui->Panel3->setVisible(isReturn);
    frmAddEdit->setWindowTitle(isReturn ? u"采购退货登记"_s : u"采购进货登记"_s);
    services().showModal(frmAddEdit);
}

void registerPurchaseOpeners()
{
    registerOpener(u"N80"_s, [] { openPurchaseEntry(false); });
    registerOpener(u"N66"_s, [] { openPurchaseEntry(true); });
    registerOpener(u"N159"_s, [] { services().showModal(ensureForm(frmBasciMan)); });
    registerOpener(u"N161"_s, [] { services().showModal(ensureForm(frmJinMingxi)); });
    registerOpener(u"N52"_s, [] { services().showModal(ensureForm(frmcgth)); });
    registerOpener(u"N28"_s, [] { services().showModal(ensureForm(frmcgjhth)); });
}

} // namespace qm
