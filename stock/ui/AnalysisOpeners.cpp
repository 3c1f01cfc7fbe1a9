/*
 * Registers main-menu keys and one goods-list key with openers. Each opener creates its window on
 * first use through ensureForm and shows it modally. Only the sizes-across window is prepared in a
 * way that depends on its caller.
 */
#include "stock/ui/AnalysisOpeners.h"

#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/StockAnalysis.h"
#include "stock/ui/CunSortDlg.h"
#include "stock/ui/CunhuoDlg.h"
#include "stock/ui/PandianDlg.h"
#include "stock/ui/PandianNewDlg.h"
#include "stock/ui/UpDownFindDlg.h"
#include "stock/ui/kcHengDlg.h"
#include "stock/ui/klDlg.h"
#include "ui_TfrmKcHeng.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

namespace qm {

void openSizesAcross(SizesAcrossFrom from)
{
    TfrmKcHeng* w = ensureForm(frmKcHeng);
    switch (from) {
    case SizesAcrossFrom::MainMenu:
        w->ui->ToolButton1->setVisible(true);
        break;
    case SizesAcrossFrom::GoodsList: {
        w->ui->ToolButton1->setVisible(true);
        w->ADOQuery1->close();
        // For the goods list the query is given a statement with no condition, limited by
        // lockedDepartment of the session's SaleStore. It is left closed here.
        const SqlStatement all = sizesAcrossStatement({}, lockedDepartment(loginSession().SaleStore));
        w->ADOQuery1->setSql(all);
        break;
    }
    case SizesAcrossFrom::StockQuery:
        // ToolButton2Click runs first; the query is closed after it, so the window is shown with
        // its list closed.
        w->ToolButton2Click();
        w->ui->ToolButton1->setVisible(false);
        w->ADOQuery1->close();
        break;
    }
    services().showModal(w);
}

void registerStockAnalysisOpeners()
{
    // N129 and the goods-list key both go through openSizesAcross; every other key just shows its
    // window.
    registerOpener(u"N129"_s, [] { openSizesAcross(SizesAcrossFrom::MainMenu); });
    registerOpener(u"KcHeng.goodsList"_s, [] { openSizesAcross(SizesAcrossFrom::GoodsList); });
    registerOpener(u"N29"_s, [] { services().showModal(ensureForm(frmkl)); });
    registerOpener(u"N165"_s, [] { services().showModal(ensureForm(frmUpDownFind)); });
    registerOpener(u"N163"_s, [] { services().showModal(ensureForm(frmCunHuo)); });
    registerOpener(u"N34"_s, [] { services().showModal(ensureForm(frmCunSort)); });
    registerOpener(u"N170"_s, [] { services().showModal(ensureForm(frmPandianNew)); });
    registerOpener(u"N171"_s, [] { services().showModal(ensureForm(frmPandian)); });
}

} // namespace qm
