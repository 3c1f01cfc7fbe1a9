/*
 * An editable grid over one money register, its caption, columns, pick lists and table all taken
 * from the register's spec. FormShow refreshes the pick lists and then lists every row; each
 * action that replaces, prints or exports the list first posts the row being edited and stops if
 * that fails. New rows get today's date, and the operator's name when the spec asks for it;
 * closing posts or drops the pending edit.
 */
#include "finance/ui/RegisterWindow.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListRows.h"
#include "core/platform/RegisterGrid.h"
#include "ui_RegisterWindow.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

QList<qm::GridColumn> gridColumns(const qm::RegisterSpec& spec)
{
    QList<qm::GridColumn> out;
    for (const qm::RegisterColumn& c : spec.columns) {
        qm::GridColumn g = qm::gridColumn(c.field, c.width);
        // Only Count and Sum map onto grid footers; any other footer kind leaves the column
        // without one.
        if (c.footer == qm::RegisterColumn::Footer::Count)
            g.footer = qm::GridFooter::count();
        else if (c.footer == qm::RegisterColumn::Footer::Sum)
            g.footer = qm::GridFooter::sum();
        out << g;
    }
    return out;
}

} // namespace

RegisterWindow::RegisterWindow(qm::CashRegister kind, QWidget* parent)
    : FormWindow(parent), m_spec(qm::registerSpec(kind))
{
    setWindowTitle(m_spec.caption);
    ADOQuery1 = new qm::DataSet(this);
    ui->DBGrid1->setColumns(gridColumns(m_spec));
    ui->DBGrid1->setDataSet(ADOQuery1);
    ui->DBGrid1->setCellCheck(&qm::registerCellValue);
    ui->DBGrid1->setNewRowValues([this] {
        QList<QPair<QString, QVariant>> values;
        if (m_spec.operatorOnNewRow)
            values.append({u"操作员"_s, qm::loginSession().OperatorName});
        values.append({u"日期"_s, qm::Clock::today().toString(u"yyyy-MM-dd"_s)});
        return values;
    });
    connect(ui->ToolButton1, &QToolButton::clicked, this, &RegisterWindow::ToolButton1Click);
    connect(ui->ToolButton12, &QToolButton::clicked, this, &RegisterWindow::ToolButton12Click);
    // ToolButton5Click is pure virtual here; the lambda calls the register's own query handler,
    // since each register has its own query dialog.
    connect(ui->ToolButton5, &QToolButton::clicked, this, [this] { ToolButton5Click(); });
    connect(ui->ToolButton6, &QToolButton::clicked, this, &RegisterWindow::ToolButton6Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &RegisterWindow::ToolButton2Click);
    connect(ui->ToolButton8, &QToolButton::clicked, this, &RegisterWindow::ToolButton8Click);
    connect(ui->ToolButton11, &QToolButton::clicked, this, &QDialog::reject);
}

RegisterWindow::~RegisterWindow() = default;

void RegisterWindow::FormShow()
{
    qm::guarded([this] {
        // A register without a party field gets no party pick list; the account list is set in
        // either case.
        if (!m_spec.partyField.isEmpty())
            ui->DBGrid1->setPickList(m_spec.partyField, qm::registerParties(qm::db(), m_spec));
        ui->DBGrid1->setPickList(m_spec.accountField, qm::registerAccounts(qm::db(), m_spec));
    });
    ToolButton6Click();
}

void RegisterWindow::openList(const qm::SqlStatement& st)
{
    // If the row being edited cannot be posted, the list is left as it is.
    if (!ui->DBGrid1->postRow())
        return;
    qm::openList(ADOQuery1, st, qm::ListTable{m_spec.table, {}});
}

// 添加
void RegisterWindow::ToolButton1Click()
{
    ui->DBGrid1->appendRow();
}

// 删除: the current row only, by its own key, so that of two equal rows one stays.
void RegisterWindow::ToolButton12Click()
{
    // Nothing to delete when the list is closed or has no current record (recNo below 0).
    if (!ADOQuery1->isActive() || ADOQuery1->recNo() < 0)
        return;
    if (qm::services().messageDlg(u"确实要删除当前记录吗？"_s, qm::MsgIcon::Question, qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return;
    qm::guarded([this] { ADOQuery1->remove(); });
}

// 显示全部
void RegisterWindow::ToolButton6Click()
{
    openList(qm::registerAllStatement(m_spec));
}

// 报表打印
void RegisterWindow::ToolButton2Click()
{
    if (ui->DBGrid1->postRow())
        qm::showGridPrintPreview(*ui->DBGrid1);
}

// Excel
void RegisterWindow::ToolButton8Click()
{
    // Stops when the edited row cannot be posted or the list has no rows, so an empty list is
    // never exported.
    if (!ui->DBGrid1->postRow() || !qm::listHasRows(*ADOQuery1))
        return;
    DataModule1->ExportToExcel(*ADOQuery1, m_spec.excelTitle);
}

void RegisterWindow::done(int result)
{
    // The row being edited is saved as the window closes; one the database refuses is
    // dropped rather than keeping the window open.
    ui->DBGrid1->postOrDropRow();
    FormWindow::done(result);
}
