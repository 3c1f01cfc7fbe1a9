/*
 * Period dialog shared by deposits and withdrawals. Resetting its boxes puts both dates on today.
 */
#include "finance/ui/cqfindDlg.h"

#include "finance/ui/RankingTools.h"
#include "ui_Tfrmcqfind.h"

Tfrmcqfind* frmcqfind = nullptr;

Tfrmcqfind::Tfrmcqfind(QWidget* parent) : FindDialog(parent) {}

Tfrmcqfind::~Tfrmcqfind() = default;

void Tfrmcqfind::resetBoxes()
{
    qm::setToday(ui->dt1, ui->dt2);
}
