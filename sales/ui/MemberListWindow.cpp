/*
 * Column and report field lists for the member and recharge grids, plus the window base they
 * share. The constructor creates the data set, gives the grid its columns, builds the tool bar
 * from (objectName, caption) pairs and wires the buttons whose captions it knows. openList reopens
 * the one data set behind the grid. Printing and designing both bind that data set to the report
 * template named at construction, so they work on whatever the list currently holds.
 */
#include "sales/ui/MemberListWindow.h"

#include "core/base/Guarded.h"
#include "core/platform/GridColumns.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/data/DbError.h"
#include "core/platform/Forms.h"
#include "core/platform/GridExport.h"
#include "core/platform/ListGrid.h"
#include "core/platform/Report.h"
#include "core/ui/designer/ReportDesigner.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "core/ui/dialogs/yulandlg.h"
#include "ui_MemberListWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace qm {

QList<GridColumn> memberGridColumns(bool strong)
{
    // Every amount column sums in its footer; only `strong` adds bold and the given colour.
    const auto amount = [&](const QString& field, const QString& title, const QColor& colour) {
        GridColumn c = qm::gridColumn(field, 70, title);
        c.footer = GridFooter::sum();
        if (strong) {
            c.bold = true;
            c.color = colour;
        }
        return c;
    };
    // The card column's footer shows the fixed text 合计 and the name column's footer counts rows.
    GridColumn card = qm::gridColumn(u"卡号"_s, 80);
    card.footer = GridFooter::fixed(u"合计"_s);
    GridColumn name = qm::gridColumn(u"姓名"_s, 70);
    name.footer = GridFooter::count();
    return {card,
            name,
            qm::gridColumn(u"类型"_s, 60),
            qm::gridColumn(u"性别"_s, 40),
            amount(u"押金"_s, u"卡内金额"_s, QColor(Qt::red)),
            amount(u"积分"_s, u"消费积分"_s, QColor(Qt::blue)),
            amount(u"累计消费"_s, QString(), QColor(Qt::red)),
            amount(u"消费次数"_s, QString(), QColor(Qt::blue)),
            qm::gridColumn(u"生日"_s, 80),
            qm::gridColumn(u"办卡日期"_s, 80),
            qm::gridColumn(u"证件类型"_s, 70),
            qm::gridColumn(u"证件号码"_s, 110),
            qm::gridColumn(u"联系电话"_s, 100)};
}

QList<GridColumn> rechargeGridColumns()
{
    const auto col = [](const QString& field, int width, bool sum) {
        GridColumn c = gridColumn(field, width);
        // Only the recharge amount, reward amount and reward points columns get a sum footer.
        if (sum)
            c.footer = GridFooter::sum();
        return c;
    };
    return {col(u"卡号"_s, 100, false), col(u"姓名"_s, 80, false), col(u"充值金额"_s, 80, true),
            col(u"奖励金额"_s, 80, true), col(u"奖励积分"_s, 80, true), col(u"充值日期"_s, 90, false)};
}

QStringList memberReportFields()
{
    return {u"卡号"_s,     u"姓名"_s,     u"性别"_s,     u"类型"_s,     u"押金"_s,
            u"积分"_s,     u"累计消费"_s, u"联系电话"_s, u"办卡日期"_s};
}

QStringList rechargeReportFields()
{
    return {u"会员卡号"_s, u"姓名"_s,     u"类型"_s,     u"充值金额"_s,
            u"奖励金额"_s, u"奖励积分"_s, u"充值日期"_s, u"操作员"_s};
}

} // namespace qm

MemberListWindow::MemberListWindow(const QString& caption, const QList<QPair<QString, QString>>& tools,
                                   const QList<qm::GridColumn>& columns, QString reportName, QWidget* parent)
    : FormWindow(parent), m_reportName(std::move(reportName))
{
    setWindowTitle(caption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh1->setColumns(columns);
    ui->DBGridEh1->setDataSet(ADOQuery1);

    auto* bar = qobject_cast<QHBoxLayout*>(ui->ToolBar1->layout());
    int at = 0;
    // at++ puts the buttons at positions 0, 1, 2 … in the given order, ahead of any widgets the
    // form already placed on the bar.
    for (const auto& [name, text] : tools) {
        auto* b = new QToolButton(ui->ToolBar1);
        b->setObjectName(name);
        b->setText(text);
        b->setAutoRaise(true);
        b->setMinimumHeight(28);
        bar->insertWidget(at++, b);
        m_tools << b;
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    qm::addExportActions(PopupMenu1, ui->DBGridEh1);
    // Buttons are found by their caption, not their objectName; a window that names no such button
    // skips this wiring.
    if (QToolButton* b = toolButton(u"导出数据"_s)) {
        b->setMenu(PopupMenu1);
        // InstantPopup: a click opens the export menu at once.
        b->setPopupMode(QToolButton::InstantPopup);
    }
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(u"PopupMenu2"_s);
    connect(PopupMenu2->addAction(u"【报表打印】"_s), &QAction::triggered, this, &MemberListWindow::printReport);
    connect(PopupMenu2->addAction(u"【报表设计】"_s), &QAction::triggered, this, &MemberListWindow::designReport);
    if (QToolButton* b = toolButton(u"报表打印"_s)) {
        b->setMenu(PopupMenu2);
        // MenuButtonPopup: a click on the button prints, and only its arrow opens the menu with
        // the designer.
        b->setPopupMode(QToolButton::MenuButtonPopup);
        connect(b, &QToolButton::clicked, this, &MemberListWindow::printReport);
    }
    if (QToolButton* b = toolButton(u"选择输出列"_s))
        connect(b, &QToolButton::clicked, this, &MemberListWindow::chooseColumns);
    if (QToolButton* b = toolButton(u"关闭返回"_s))
        connect(b, &QToolButton::clicked, this, &QDialog::reject);
}

MemberListWindow::~MemberListWindow() = default;

QToolButton* MemberListWindow::toolButton(const QString& caption) const
{
    // Linear search over the buttons in tool-bar order; with duplicate captions the first one
    // wins.
    for (QToolButton* b : m_tools) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

bool MemberListWindow::openList(const qm::SqlStatement& statement)
{
    return qm::guarded(
        [&] {
            // The old rows are dropped before opening, so a failed open leaves an empty list, not
            // the previous one.
            ADOQuery1->close();
            ADOQuery1->open(statement);
        },
        [&](const qm::DbError& e) {
            ADOQuery1->close();
            qm::showFailure(e);
        });
}

void MemberListWindow::printReport()
{
    // A template that cannot be read leaves the report empty: the preview shows that.
    qm::Report report;
    // The template name is the one given at construction; the report reads the rows ADOQuery1
    // holds now.
    report.loadTemplate(m_reportName);
    report.setDataSet(ADOQuery1);
    showReportPreview(report);
}

void MemberListWindow::designReport()
{
    // The designer lives on the stack, parented to this window, and is destroyed when its modal
    // show returns.
    qm::ReportDesigner designer(this);
    designer.openTemplate(m_reportName);
    designer.setDataSet(ADOQuery1);
    qm::services().showModal(&designer);
}

void MemberListWindow::chooseColumns()
{
    // Makes sure the fmselectitem form exists before the column chooser runs.
    qm::ensureForm(fmselectitem);
    chooseGridColumns(*ui->DBGridEh1);
}
