/*
 * Lists every sale line through SaleLineListWindow and colours each line by its 合计 amount. One
 * later show can be preset to open on another window's condition instead of starting empty.
 */
#include "sales/ui/allfindDlg.h"

#include "core/platform/ListGrid.h"
#include "ui_SaleLineListWindow.h"

using namespace Qt::StringLiterals;

TfrmAllFind* frmAllFind = nullptr;

TfrmAllFind::TfrmAllFind(QWidget* parent)
    : SaleLineListWindow(u"全部明细"_s, qm::SaleLineList::All, qm::SaleLineGrid::Lines, {u"合计"_s}, parent)
{
    // Both names point to the same data set object.
    ADOQuery2 = ADOQuery1;
    ui->DBGridEh1->setRowColour(&TfrmAllFind::lineColour);
}

QColor TfrmAllFind::lineColour(const qm::DataSet& data, int row)
{
    // A row without a number in 合计 stays plain. For example, -35 gets the return colour, 0 the
    // gift colour and 12.5 no colour.
    const std::optional<double> amount = qm::rowNumber(data, row, u"合计"_s);
    if (!amount)
        return {};
    if (*amount < 0)
        return qm::returnRowColour();
    if (*amount == 0)
        return qm::giftRowColour();
    return {};
}

void TfrmAllFind::presetQuery(const qm::SqlCondition& where)
{
    m_preset = where;
}

void TfrmAllFind::FormShow()
{
    if (!m_preset) {
        SaleLineListWindow::FormShow();
        return;
    }
    const qm::SqlCondition where = *m_preset;
    // The preset is cleared before the list opens, so each preset serves exactly one show.
    m_preset.reset();
    openList(where);
}
