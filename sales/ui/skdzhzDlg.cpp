/*
 * Receivables statement summary over all wholesalers. Each show sets the period from the first of
 * this month to today and clears the list. 统计 opens the summary statement for those dates, 打印
 * previews the grid, and 导出Excel exports only a list that has rows.
 */
#include "sales/ui/skdzhzDlg.h"

#include "core/base/Clock.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/platform/ListRows.h"
#include "sales/CreditSettlement.h"
#include "ui_Tfrmskdzhz.h"

#include <QDateEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

Tfrmskdzhz* frmskdzhz = nullptr;

Tfrmskdzhz::Tfrmskdzhz(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = new qm::DataSet(this);
    ui->DBGridEh1->setDataSet(ADOQuery1);
    connect(ui->Button1, &QPushButton::clicked, this, &Tfrmskdzhz::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &Tfrmskdzhz::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &Tfrmskdzhz::Button3Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmskdzhz::~Tfrmskdzhz() = default;

void Tfrmskdzhz::FormShow()
{
    const QDate today = qm::Clock::today();
    ui->DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    ui->DateTimePicker2->setDate(today);
    // The grid stays empty until 统计 is pressed.
    ADOQuery1->close();
}

// 统计: one row per wholesaler with bills in the period.
void Tfrmskdzhz::Button1Click()
{
    const qm::SqlStatement st = qm::receivablesSummaryStatement(ui->DateTimePicker1->date(), ui->DateTimePicker2->date());
    qm::openList(ADOQuery1, st);
}

// 打印
void Tfrmskdzhz::Button2Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}

// 导出Excel
void Tfrmskdzhz::Button3Click()
{
    // Nothing is exported when the list has no rows.
    if (qm::listHasRows(*ADOQuery1))
        DataModule1->ExportToExcel(*ADOQuery1, u"应收款对帐单汇总"_s);
}
