/*
 * Income and expense window. A tree shows the two kinds with their items read from the database,
 * beside an editable grid of entries over one dataset. Every list change goes through
 * openStatement, which first posts the grid's pending edit and keeps the current list if posting
 * fails. Closing the window posts or drops that edit. New entries come from the separate add
 * dialog, after which everything is relisted.
 */
#include "finance/ui/szDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridPrint.h"
#include "core/platform/RegisterGrid.h"
#include "finance/IncomeExpense.h"
#include "finance/ui/AddszDlg.h"
#include "finance/ui/szfindDlg.h"
#include "ui_Tfrmsz.h"
#include "ui_Tfrmszfind.h"

#include <QComboBox>
#include <QDateEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

Tfrmsz* frmsz = nullptr;

Tfrmsz::Tfrmsz(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = new qm::DataSet(this);

    qm::GridColumn item = qm::gridColumn(u"收支项目"_s, 110);
    item.footer = qm::GridFooter::fixed(u"合计"_s);
    qm::GridColumn amount = qm::gridColumn(u"收支金额"_s, 80);
    amount.footer = qm::GridFooter::sum();
    ui->DBGrid1->setColumns({item, qm::gridColumn(u"收支类型"_s, 70), amount, qm::gridColumn(u"日期"_s, 90),
                         qm::gridColumn(u"操作员"_s, 80), qm::gridColumn(u"备注"_s, 200)});
    ui->DBGrid1->setDataSet(ADOQuery1);
    ui->DBGrid1->setCellCheck(&qm::incomeExpenseCellValue);
    // rows are added through 添加收支 only
    ui->DBGrid1->setEnterWalks(false);

    // Tree clicks and deletions both reach the database, so they run under guarded.
    connect(ui->TreeView1, &QTreeWidget::itemClicked, this, [this] { qm::guarded([this] { TreeView1Click(); }); });
    connect(ui->ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    connect(ui->ToolButton2, &QToolButton::clicked, this, [this] { qm::guarded([this] { ToolButton2Click(); }); });
    connect(ui->ToolButton3, &QToolButton::clicked, this, [this] { ToolButton3Click(); });
    connect(ui->ToolButton4, &QToolButton::clicked, this, [this] { ToolButton4Click(); });
    connect(ui->ToolButton5, &QToolButton::clicked, this, [this] { ToolButton5Click(); });
    connect(ui->ToolButton6, &QToolButton::clicked, this, [this] { ToolButton6Click(); });
    connect(ui->ToolButton7, &QToolButton::clicked, this, &QDialog::reject);
}

Tfrmsz::~Tfrmsz() = default;

void Tfrmsz::openStatement(const qm::SqlStatement& statement)
{
    // An edit that cannot be posted blocks the reopen, so typed changes are not discarded by
    // switching lists.
    if (!ui->DBGrid1->postRow())
        return;
    ADOQuery1->close();
    ADOQuery1->open(statement);
}

void Tfrmsz::done(int result)
{
    // done runs for accept and reject alike, including 关闭, which is wired to reject. No pending
    // row is left open when the window closes.
    ui->DBGrid1->postOrDropRow();
    FormWindow::done(result);
}

// The tree of the two kinds and their items; the grid keeps whatever it shows.
void Tfrmsz::FormShow()
{
    // The tree is rebuilt on every showing, so items added since then appear. It is cleared before
    // the guarded query, so a failed query leaves it empty or partly filled.
    ui->TreeView1->clear();
    qm::guarded([this] {
        for (const QString& kind : {qm::incomeKindText(), qm::expenseKindText()}) {
            auto* root = new QTreeWidgetItem(ui->TreeView1, {kind});
            for (const QString& name : qm::incomeExpenseItems(qm::db(), kind))
                new QTreeWidgetItem(root, {name});
            root->setExpanded(true);
        }
    });
}

void Tfrmsz::TreeView1Click()
{
    // A root node passes its kind name and a child node passes its item name;
    // incomeExpenseNodeStatement receives either.
    if (QTreeWidgetItem* node = ui->TreeView1->currentItem())
        openStatement(qm::incomeExpenseNodeStatement(node->text(0)));
}

// 添加收支
void Tfrmsz::ToolButton1Click()
{
    qm::services().showModal(qm::ensureForm(frmAddsz));
    // Clicking 显示全部 relists every entry whether the add dialog saved or was cancelled.
    ui->ToolButton4->click();
}

// 收支删除
void Tfrmsz::ToolButton2Click()
{
    // There is nothing to delete without an open, non-empty list.
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty())
        return;
    // remove acts on the dataset's current row, the one the question refers to.
    if (qm::askYesNo(u"确实要删除当前记录吗？"_s))
        ADOQuery1->remove();
}

// 收支查询: the dialog's kind and period are read however it was closed.
void Tfrmsz::ToolButton3Click()
{
    Tfrmszfind* find = qm::ensureForm(frmszfind);
    qm::services().showModal(find);
    qm::guarded([&] {
        openStatement(qm::incomeExpensePeriodStatement(find->ui->ComboBox1->currentText(),
                                                       find->ui->DateTimePicker1->date(),
                                                       find->ui->DateTimePicker2->date()));
    });
}

// 显示全部
void Tfrmsz::ToolButton4Click()
{
    qm::guarded([this] { openStatement(qm::incomeExpenseAllStatement()); });
}

// 报表打印
void Tfrmsz::ToolButton5Click()
{
    qm::showGridPrintPreview(*ui->DBGrid1);
}

// Excel
void Tfrmsz::ToolButton6Click()
{
    // Any open list is exported, empty ones included.
    if (ADOQuery1->isActive())
        DataModule1->ExportToExcel(*ADOQuery1, u"收支管理表"_s);
}
