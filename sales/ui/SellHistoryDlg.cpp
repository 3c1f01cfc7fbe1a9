/*
 * The sale lines list, with a matrix panel below it that shows the stock of the current line's
 * item. The panel follows ADOQuery1's current row and is emptied on each show.
 */
#include "sales/ui/SellHistoryDlg.h"

#include "core/base/Guarded.h"
#include "core/data/DataSet.h"
#include "stock/ui/MatrixPanel.h"
#include "ui_SaleLineListWindow.h"

using namespace Qt::StringLiterals;

TfrmSellHistory* frmSellHistory = nullptr;

TfrmSellHistory::TfrmSellHistory(QWidget* parent)
    : SaleLineListWindow(u"销售记录"_s, qm::SaleLineList::Sales, qm::SaleLineGrid::SalesHistory, {u"ID"_s},
                         parent)
{
    ui->Panel2->show();
    connect(ADOQuery1, &qm::DataSet::currentRowChanged, this, &TfrmSellHistory::DataSource1DataChange);
}

void TfrmSellHistory::FormShow()
{
    SaleLineListWindow::FormShow();
    ui->Panel2->clear();
}

void TfrmSellHistory::DataSource1DataChange()
{
    if (!ADOQuery1->isActive())
        return;
    const int idField = ADOQuery1->fieldIndex(u"ID"_s);
    // With no current row, no ID column or a null ID, the panel is emptied instead of showing an
    // item.
    if (ADOQuery1->recNo() < 0 || idField < 0) {
        ui->Panel2->clear();
        return;
    }
    qm::guarded([&] {
        const QVariant id = ADOQuery1->currentValue(idField);
        if (id.isNull())
            ui->Panel2->clear();
        else
            ui->Panel2->showItem(id.toLongLong());
    });
}
