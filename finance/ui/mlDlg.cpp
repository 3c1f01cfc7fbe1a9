/*
 * Gross profit window. 统计 sums the period's figures with sumGrossProfit and opens a statement that
 * presents them as item and amount rows. The gross profit row is drawn red and the others light
 * cyan. A double-click shows what makes up a row: sale lines in the all-find window, or entries in
 * the income and expense register. Print and Excel both work on the same grid and dataset.
 */
#include "finance/ui/mlDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/platform/ListRows.h"
#include "finance/GrossProfit.h"
#include "finance/IncomeExpense.h"
#include "finance/ui/FundOpeners.h"
#include "sales/ui/allfindDlg.h"
#include "ui_TfrmMl.h"

#include <QDateEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmMl* frmMl = nullptr;

namespace {

// A 150-wide column drawn bold in the given colour.
qm::GridColumn boldColumn(const QString& field, const QColor& colour)
{
    qm::GridColumn c = qm::gridColumn(field, 150);
    c.bold = true;
    c.color = colour;
    return c;
}

} // namespace

TfrmMl::TfrmMl(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh1->setColumns({boldColumn(u"项目类型"_s, Qt::black), boldColumn(u"金额"_s, Qt::blue)});
    ui->DBGridEh1->setTitleVisible(false);
    ui->DBGridEh1->setTitleSortEnabled(false);
    ui->DBGridEh1->setDataSet(ADOQuery1);
    ui->DBGridEh1->setRowColour([](const qm::DataSet& data, int row) {
        const int item = data.fieldIndex(u"项目类型"_s);
        // The field index is looked up for every row. Any row other than the gross profit item
        // gets the cyan background.
        return data.value(row, item).toString() == qm::grossProfitItem() ? QColor(Qt::red) : QColor(147, 255, 255);
    });

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmMl::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmMl::BitBtn2Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TfrmMl::BitBtn4Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->DBGridEh1, &qm::ListGrid::rowDoubleClicked, this, [this] { DBGridEh1DblClick(); });
}

TfrmMl::~TfrmMl() = default;

void TfrmMl::FormShow()
{
    // Closing the dataset empties the grid, so a new showing never displays an earlier period's
    // figures.
    ADOQuery1->close();
    ui->DateTimePicker1->setDate(qm::Clock::today());
    ui->DateTimePicker2->setDate(qm::Clock::today());
}

// 统计
void TfrmMl::BitBtn1Click()
{
    qm::guarded([this] {
        const qm::GrossProfitFigures figures =
            qm::sumGrossProfit(qm::db(), ui->DateTimePicker1->date(), ui->DateTimePicker2->date());
        const qm::SqlStatement rows = qm::grossProfitRowsStatement(figures);
        ADOQuery1->close();
        ADOQuery1->open(rows);
    });
}

// 打印
void TfrmMl::BitBtn2Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}

// Excel
void TfrmMl::BitBtn4Click()
{
    if (qm::listHasRows(*ADOQuery1))
        DataModule1->ExportToExcel(*ADOQuery1, u"毛利润分析"_s);
}

// What makes up the figure of the current row, for the period the pickers show now.
void TfrmMl::DBGridEh1DblClick()
{
    // With no open dataset or no current row, there is nothing to drill into.
    if (!ADOQuery1->isActive() || ADOQuery1->recNo() < 0)
        return;
    const QString item = qm::textOr(*ADOQuery1, u"项目类型"_s);
    // The pickers are read now, not at 統计. If the period was changed after 统计, the drill-down
    // covers the new period, not the one the rows were summed for.
    const QDate from = ui->DateTimePicker1->date();
    const QDate to = ui->DateTimePicker2->date();
    if (item == qm::grossSalesItem()) {
        TfrmAllFind* lines = qm::ensureForm(frmAllFind);
        lines->presetQuery(qm::grossSalesLinesCondition(from, to));
        qm::services().showModal(lines);
    } else if (item == qm::grossIncomeItem() || item == qm::grossExpenseItem()) {
        // The gross profit row matches neither branch and opens nothing.
        qm::showIncomeExpenseRegister(qm::grossEntriesCondition(item, from, to));
    }
}
