/*
 * Lists members' points exchanges in a maximised grid fed by ADOQuery1. Footers give the fixed
 * text 合计, a count of rows under the member name, and sums of quantity, points and amount.
 * FormShow closes the data set, so each show starts empty. Rows appear only after 开始查询, which runs
 * the statement built by the Tcusdhfindif condition dialog, or after 显示全部, which runs
 * qm::allExchangesStatement. Both paths go through openList, which closes and reopens ADOQuery1
 * inside qm::guarded. The export button drops down the export actions of PopupMenu1, and 报表打印
 * previews the grid as it stands.
 */
#include "sales/ui/cusdhfindDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridColumns.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "sales/PointsExchange.h"
#include "sales/ui/cusdhfindifDlg.h"
#include "ui_Tfrmcsdhfind.h"

#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

Tfrmcsdhfind* frmcsdhfind = nullptr;

namespace {

QList<qm::GridColumn> exchangeRecordColumns()
{
    // Makes one column of the given field and width; when no footer is passed, the
    // default-constructed footer is used.
    const auto col = [](const QString& field, int width, qm::GridFooter footer = {}) {
        qm::GridColumn c = qm::gridColumn(field, width);
        c.footer = footer;
        return c;
    };
    // Only the card number, name and the three exchange figures carry footers; product, date and
    // operator columns have none.
    return {col(u"会员卡号"_s, 90, qm::GridFooter::fixed(u"合计"_s)),
            col(u"会员姓名"_s, 80, qm::GridFooter::count()),
            col(u"商品编号"_s, 90),
            col(u"商品名称"_s, 140),
            col(u"兑换数量"_s, 70, qm::GridFooter::sum()),
            col(u"兑换积分"_s, 70, qm::GridFooter::sum()),
            col(u"兑换金额"_s, 70, qm::GridFooter::sum()),
            col(u"兑换日期"_s, 90),
            col(u"操作员"_s, 80)};
}

} // namespace

Tfrmcsdhfind::Tfrmcsdhfind(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh1->setColumns(exchangeRecordColumns());
    // the exchange log grows without end: read as scrolled
    ui->DBGridEh1->setLargeResult();
    ui->DBGridEh1->setDataSet(ADOQuery1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    // The export actions are bound to the grid, so they export whatever rows the grid currently
    // holds.
    qm::addExportActions(PopupMenu1, ui->DBGridEh1);
    ui->ToolButton3->setMenu(PopupMenu1);
    // InstantPopup opens the menu on any click, which is needed because ToolButton3 has no clicked
    // handler of its own.
    ui->ToolButton3->setPopupMode(QToolButton::InstantPopup);

    connect(ui->ToolButton1, &QToolButton::clicked, this, &Tfrmcsdhfind::ToolButton1Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &Tfrmcsdhfind::ToolButton2Click);
    connect(ui->ToolButton4, &QToolButton::clicked, this, &Tfrmcsdhfind::ToolButton4Click);
    connect(ui->ToolButton5, &QToolButton::clicked, this, &QDialog::reject);
}

Tfrmcsdhfind::~Tfrmcsdhfind() = default;

void Tfrmcsdhfind::openList(const qm::SqlStatement& statement)
{
    // The previous result is closed before the new statement opens, so re-running a query replaces
    // the rows rather than failing on an already open data set.
    qm::guarded([&] {
        ADOQuery1->close();
        ADOQuery1->open(statement);
    });
}

void Tfrmcsdhfind::FormShow()
{
    ADOQuery1->close();
}

// 开始查询: a query dialog closed by its close box after an earlier 查询 repeats that query.
void Tfrmcsdhfind::ToolButton1Click()
{
    // The condition dialog is one reused instance, so its text boxes, Accepted and SqlText carry
    // over from one opening to the next.
    Tcusdhfindif* dialog = qm::ensureForm(cusdhfindif);
    qm::services().showModal(dialog);
    if (dialog->Accepted)
        openList(dialog->SqlText);
}

// 显示全部
void Tfrmcsdhfind::ToolButton2Click()
{
    openList(qm::allExchangesStatement());
}

// 报表打印
void Tfrmcsdhfind::ToolButton4Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}
