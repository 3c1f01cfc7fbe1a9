#include "sales/ui/skdzhzDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "sales/CreditSettlement.h"
#include "ui_Tfrmskdzhz.h"

#include <QDateEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

Tfrmskdzhz* frmskdzhz = nullptr;

Tfrmskdzhz::Tfrmskdzhz(QWidget* parent) : FormWindow(parent)
{
    DateTimePicker1 = ui->DateTimePicker1;
    DateTimePicker2 = ui->DateTimePicker2;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    Button3 = ui->Button3;
    BitBtn1 = ui->BitBtn1;
    DBGridEh1 = ui->DBGridEh1;
    ADOQuery1 = new qm::DataSet(this);
    DBGridEh1->setDataSet(ADOQuery1);
    connect(Button1, &QPushButton::clicked, this, &Tfrmskdzhz::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfrmskdzhz::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tfrmskdzhz::Button3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmskdzhz::~Tfrmskdzhz() = default;

void Tfrmskdzhz::FormShow()
{
    const QDate today = qm::Clock::today();
    DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    DateTimePicker2->setDate(today);
    ADOQuery1->close();
}

// 统计: one row per wholesaler with bills in the period.
void Tfrmskdzhz::Button1Click()
{
    const qm::SqlStatement st = qm::receivablesSummaryStatement(DateTimePicker1->date(), DateTimePicker2->date());
    if (!qm::guarded([&] {
            ADOQuery1->close();
            ADOQuery1->setSql(st.text, st.values);
            ADOQuery1->open();
        }))
        ADOQuery1->close();
}

// 打印
void Tfrmskdzhz::Button2Click()
{
    qm::showGridPrintPreview(*DBGridEh1);
}

// 导出Excel
void Tfrmskdzhz::Button3Click()
{
    if (ADOQuery1->isActive() && !ADOQuery1->isEmpty())
        DataModule1->ExportToExcel(*ADOQuery1, u"应收款对帐单汇总"_s);
}
