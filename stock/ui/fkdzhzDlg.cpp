/*
 * Shows, for a period, the amount owed to each supplier, one row per supplier with a footer total.
 * The grid is bound to ADOQuery1 once, in the constructor. FormShow sets both dates to today and
 * closes the list. 统计 opens it from the two dates, and print and export use the grid and the data
 * set as they stand.
 */
#include "stock/ui/fkdzhzDlg.h"

#include "core/base/Clock.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/GridColumns.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/platform/ListRows.h"
#include "stock/Payables.h"
#include "ui_Tfrmfkdzhz.h"

#include <QDateEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

Tfrmfkdzhz* frmfkdzhz = nullptr;

Tfrmfkdzhz::Tfrmfkdzhz(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    qm::GridColumn supplier = qm::gridColumn(u"厂家"_s, 300);
    // The footer shows the fixed word 合计 under the supplier column and the sum of 应付金额 beside it.
    supplier.footer = qm::GridFooter::fixed(u"合计"_s);
    qm::GridColumn owed = qm::gridColumn(u"应付金额"_s, 200);
    owed.footer = qm::GridFooter::sum();
    ui->DBGridEh1->setColumns({supplier, owed});
    ui->DBGridEh1->setDataSet(ADOQuery1);

    connect(ui->Button1, &QPushButton::clicked, this, &Tfrmfkdzhz::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &Tfrmfkdzhz::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &Tfrmfkdzhz::Button3Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmfkdzhz::~Tfrmfkdzhz() = default;

// Empty until 统计, on today.
void Tfrmfkdzhz::FormShow()
{
    ui->DateTimePicker1->setDate(qm::Clock::today());
    ui->DateTimePicker2->setDate(qm::Clock::today());
    // Closing the list here keeps the last period's result from showing when the dialog opens
    // again.
    ADOQuery1->close();
}

// 统计
void Tfrmfkdzhz::Button1Click()
{
    // The dates are read when 统计 is clicked, not when the dialog is shown.
    qm::openList(ADOQuery1, [this] {
        return qm::payablesSummaryStatement(qm::db(), ui->DateTimePicker1->date(), ui->DateTimePicker2->date());
    });
}

// 打印
void Tfrmfkdzhz::Button2Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}

// 导出Excel: only a list with rows.
void Tfrmfkdzhz::Button3Click()
{
    // An unopened or empty list exports nothing.
    if (!qm::listHasRows(*ADOQuery1))
        return;
    DataModule1->ExportToExcel(*ADOQuery1, u"应付款对帐单汇总"_s);
}
