/*
 * Sets up the stock-limit window for overstock, with its statement, limit column and excess
 * column.
 */
#include "stock/ui/CunhuoDlg.h"

#include "stock/StockAnalysis.h"

using namespace Qt::StringLiterals;

TfrmCunHuo* frmCunHuo = nullptr;

TfrmCunHuo::TfrmCunHuo(QWidget* parent)
    : StockLimitWindow(u"库存积压"_s, qm::overstockStatement(), u"库存上限"_s, u"积压数量"_s, true, parent)
{
}
