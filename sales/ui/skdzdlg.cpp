/*
 * Receivables statement detail for one wholesaler. Each show clears the list, sets the period from
 * the first of this month to today, and lists the wholesalers in key order with the first one
 * selected. 统计 builds the detail statement from the wholesaler and dates and opens it into the
 * grid. 打印 previews the grid, and 导出Excel exports the rows only when there are any.
 */
#include "sales/ui/skdzdlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/data/OpenList.h"
#include "core/platform/GridModel.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/platform/ListRows.h"
#include "sales/CreditSettlement.h"
#include "ui_Tfrmskdz.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

Tfrmskdz* frmskdz = nullptr;

Tfrmskdz::Tfrmskdz(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = new qm::DataSet(this);
    ui->DBGridEh1->setDataSet(ADOQuery1);
    // Return bills stand out on a green of their own.
    ui->DBGridEh1->setRowColour([](const qm::DataSet& data, int row) {
        const int f = data.fieldIndex(u"应收金额"_s);
        return f >= 0 && qm::Money::fromVariant(data.value(row, f)) < qm::Money() ? QColor(191, 255, 223) : QColor();
    });
    connect(ui->Button1, &QPushButton::clicked, this, &Tfrmskdz::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &Tfrmskdz::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &Tfrmskdz::Button3Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmskdz::~Tfrmskdz() = default;

void Tfrmskdz::FormShow()
{
    // Closed so that rows of an earlier wholesaler or period are not shown under the new defaults.
    ADOQuery1->close();
    const QDate today = qm::Clock::today();
    ui->DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    ui->DateTimePicker2->setDate(today);
    ui->ComboBox1->clear();
    qm::guarded([this] {
        QSqlQuery q = qm::db().select(u"select [批发商名称] from [批发商] order by [qm_key]"_s);
        while (q.next())
            ui->ComboBox1->addItem(q.value(0).toString());
    });
    // With no wholesalers the combo has no selection, and 统计 then runs with an empty name.
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->count() > 0 ? 0 : -1);
}

// 统计: the wholesaler's bills of the period, newest first.
void Tfrmskdz::Button1Click()
{
    const qm::SqlStatement st =
        qm::receivablesDetailStatement(ui->ComboBox1->currentText(), ui->DateTimePicker1->date(), ui->DateTimePicker2->date());
    qm::openList(ADOQuery1, st);
}

// 打印
void Tfrmskdz::Button2Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}

// 导出Excel
void Tfrmskdz::Button3Click()
{
    if (qm::listHasRows(*ADOQuery1))
        DataModule1->ExportToExcel(*ADOQuery1, u"应收款对帐单明细"_s);
}
