/*
 * Reuses the log-list window as a transfer search. It hides two of its tool buttons, renames
 * ToolButton5 to 开始查询, and takes its full list and its query from the same transfer functions as
 * the register.
 */
#include "stock/ui/DiaoBoFindDlg.h"

#include "core/data/SqlText.h"
#include "stock/TransferQuery.h"
#include "stock/ui/DiaoboDlg.h"
#include "ui_LogListWindow.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmDiaoBoFind* frmDiaoBoFind = nullptr;

TfrmDiaoBoFind::TfrmDiaoBoFind(QWidget* parent)
    : LogListWindow(u"商品调拨查询"_s, qm::transferGridColumns(), parent)
{
    setObjectName(u"TfrmDiaoBoFind"_s);
    ui->ToolButton3->hide();
    ui->ToolButton12->hide();
    ui->ToolButton5->setText(u"开始查询"_s);
}

QString TfrmDiaoBoFind::allSql() const
{
    return qm::transferRegisterSql();
}

std::optional<qm::SqlStatement> TfrmDiaoBoFind::askQuery()
{
    return qm::askTransferQuery();
}
