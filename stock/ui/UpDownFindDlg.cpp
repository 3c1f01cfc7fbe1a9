#include "stock/ui/UpDownFindDlg.h"

#include "stock/StockAnalysis.h"

using namespace Qt::StringLiterals;

TfrmUpDownFind* frmUpDownFind = nullptr;

TfrmUpDownFind::TfrmUpDownFind(QWidget* parent)
    : StockLimitWindow(u"库存报警"_s, qm::lowStockStatement(), u"库存下限"_s, u"报警数量"_s, false, parent)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
}
