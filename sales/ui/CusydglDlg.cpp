/*
 * The customer order list, on a DataSet that writes back to 顾客订货 by its ID. FormShow opens every
 * order through 显示全部. 查询 shows the order query dialog and reopens the list on its statement when
 * that dialog reports Accepted. 删除 removes the current row after a question. The Excel button
 * exports the open list. All listing goes through openList, which closes and reopens the DataSet.
 */
#include "sales/ui/CusydglDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridColumns.h"
#include "core/platform/ListGrid.h"
#include "sales/CustomerOrder.h"
#include "sales/ui/cusydfindDlg.h"
#include "ui_TfrmCusYdgl.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmCusYdgl* frmCusYdgl = nullptr;

namespace {

QList<qm::GridColumn> orderColumns()
{
    qm::GridColumn deposit = qm::gridColumn(u"定金"_s, 70);
    // The deposit column carries a summed footer, and its argument is passed to GridFooter::sum as
    // written.
    deposit.footer = qm::GridFooter::sum(2);
    return {qm::gridColumn(u"产品编码"_s, 90),
            qm::gridColumn(u"产品颜色"_s, 70),
            qm::gridColumn(u"产品尺码"_s, 70),
            qm::gridColumn(u"数量"_s, 60),
            deposit,
            qm::gridColumn(u"顾客姓名"_s, 120, u"备注信息"_s),
            qm::gridColumn(u"联系电话"_s, 120, u"电话姓名"_s),
            qm::gridColumn(u"订货日期"_s, 90),
            qm::gridColumn(u"操作员"_s, 80)};
}

} // namespace

TfrmCusYdgl::TfrmCusYdgl(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    // 删除 removes rows from 顾客订货 by this key through the dataset.
    ADOQuery1->setUpdateTable(u"顾客订货"_s, u"ID"_s);
    ui->DBGridEh1->setColumns(orderColumns());
    ui->DBGridEh1->setDataSet(ADOQuery1);

    connect(ui->ToolButton1, &QToolButton::clicked, this, &TfrmCusYdgl::ToolButton1Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &TfrmCusYdgl::ToolButton2Click);
    connect(ui->ToolButton3, &QToolButton::clicked, this, &TfrmCusYdgl::ToolButton3Click);
    connect(ui->ToolButton4, &QToolButton::clicked, this, &TfrmCusYdgl::ToolButton4Click);
    connect(ui->ToolButton5, &QToolButton::clicked, this, &QDialog::reject);
}

TfrmCusYdgl::~TfrmCusYdgl() = default;

void TfrmCusYdgl::openList(const qm::SqlStatement& statement)
{
    qm::guarded([&] {
        // Closed first so a new statement always replaces the rows. If the open fails inside
        // guarded, the list is left closed, which the isActive checks below handle.
        ADOQuery1->close();
        ADOQuery1->open(statement);
    });
}

void TfrmCusYdgl::FormShow()
{
    ToolButton3Click();
}

// 删除
void TfrmCusYdgl::ToolButton1Click()
{
    // Nothing happens on a closed or empty list.
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty())
        return;
    if (!qm::askYesNo(u"是否确定删除？"_s))
        return;
    qm::guarded([this] { ADOQuery1->remove(); });
}

// 查询: a query dialog closed by its close box after an earlier 确定 repeats that query.
void TfrmCusYdgl::ToolButton2Click()
{
    TfrmCusydfind* dialog = qm::ensureForm(frmCusydfind);
    qm::services().showModal(dialog);
    // A dialog not accepted leaves the current rows in place.
    if (dialog->Accepted)
        openList(dialog->SqlText);
}

// 显示全部
void TfrmCusYdgl::ToolButton3Click()
{
    openList(qm::ordersStatement());
}

// Excel
void TfrmCusYdgl::ToolButton4Click()
{
    // A closed list, for example after a failed open, is not exported.
    if (!ADOQuery1->isActive())
        return;
    DataModule1->ExportToExcel(*ADOQuery1, u"顾客订货报表"_s);
}
