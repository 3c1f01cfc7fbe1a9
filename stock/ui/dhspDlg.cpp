/*
 * Maintains the exchange catalogue [兑换商品] through a DataSet bound to the grid. Searches by code or
 * name and "show all" reopen the DataSet with a different statement. 添加 and 修改 put the current row
 * into insert or edit state and then show TfrmAddeditdhsp on the same DataSet. Any row the editor
 * leaves pending is cancelled when it closes. Shortcuts F3, F4, F5 and F9 mirror the tool buttons.
 */
#include "stock/ui/dhspDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridColumns.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "stock/ExchangeGoods.h"
#include "stock/ui/AddeditdhspDlg.h"
#include "ui_Tfrmdhsp.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

Tfrmdhsp* frmdhsp = nullptr;

namespace {

// The footer row shows the label 合计 under the code, the row count under the name and the sum of
// 库存总量.
QList<qm::GridColumn> catalogueColumns()
{
    qm::GridColumn code = qm::gridColumn(u"商品编号"_s, 100);
    code.footer = qm::GridFooter::fixed(u"合计"_s);
    qm::GridColumn name = qm::gridColumn(u"商品名称"_s, 150);
    name.footer = qm::GridFooter::count();
    qm::GridColumn stock = qm::gridColumn(u"库存总量"_s, 100);
    stock.footer = qm::GridFooter::sum();
    return {code, name, stock, qm::gridColumn(u"兑换积分"_s, 100), qm::gridColumn(u"兑换金额"_s, 100)};
}

} // namespace

Tfrmdhsp::Tfrmdhsp(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The window opens maximised.
    setWindowState(windowState() | Qt::WindowMaximized);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    // Names [兑换商品] with key column id as the table the DataSet updates.
    ADOQuery1->setUpdateTable(u"兑换商品"_s, u"id"_s);
    ui->DBGrid1->setColumns(catalogueColumns());
    ui->DBGrid1->setDataSet(ADOQuery1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    N1 = PopupMenu1->addAction(u"按商品编号查询"_s);
    N1->setObjectName(u"N1"_s);
    N2 = PopupMenu1->addAction(u"按商品名称查询"_s);
    N2->setObjectName(u"N2"_s);
    ui->ToolButton4->setMenu(PopupMenu1);
    ui->ToolButton4->setPopupMode(QToolButton::InstantPopup);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(u"PopupMenu2"_s);
    // The second menu carries the export actions for the grid.
    qm::addExportActions(PopupMenu2, ui->DBGrid1);
    ui->ToolButton6->setMenu(PopupMenu2);
    ui->ToolButton6->setPopupMode(QToolButton::InstantPopup);

    // Each shortcut is window-wide, so it fires from any child widget of this window.
    const auto hotKey = [this](const QString& name, Qt::Key key, void (Tfrmdhsp::*slot)()) {
        auto* a = new QAction(this);
        a->setObjectName(name);
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    hotKey(u"Action1"_s, Qt::Key_F3, &Tfrmdhsp::ToolButton1Click);
    hotKey(u"Action2"_s, Qt::Key_F4, &Tfrmdhsp::ToolButton2Click);
    hotKey(u"Action3"_s, Qt::Key_F5, &Tfrmdhsp::ToolButton3Click);
    hotKey(u"Action4"_s, Qt::Key_F9, &Tfrmdhsp::reject);

    connect(ui->ToolButton1, &QToolButton::clicked, this, &Tfrmdhsp::ToolButton1Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &Tfrmdhsp::ToolButton2Click);
    connect(ui->ToolButton3, &QToolButton::clicked, this, &Tfrmdhsp::ToolButton3Click);
    connect(N1, &QAction::triggered, this, &Tfrmdhsp::N1Click);
    connect(N2, &QAction::triggered, this, &Tfrmdhsp::N2Click);
    connect(ui->ToolButton5, &QToolButton::clicked, this, &Tfrmdhsp::ToolButton5Click);
    connect(ui->ToolButton7, &QToolButton::clicked, this, &Tfrmdhsp::ToolButton7Click);
    connect(ui->ToolButton8, &QToolButton::clicked, this, &Tfrmdhsp::reject);
    // A double-click on a row edits it, as 修改 does.
    connect(ui->DBGrid1, &qm::ListGrid::rowDoubleClicked, this, &Tfrmdhsp::ToolButton2Click);
}

Tfrmdhsp::~Tfrmdhsp() = default;

// The DataSet is closed before it is reopened, so every search replaces the rows shown.
void Tfrmdhsp::openList(const qm::SqlStatement& statement)
{
    qm::guarded([&] {
        ADOQuery1->close();
        ADOQuery1->open(statement);
    });
}

void Tfrmdhsp::FormShow()
{
    // Each showing reloads the full catalogue.
    ToolButton5Click();
}

// The dialog is made afresh for every item: nothing of the last one shows in it.
void Tfrmdhsp::showEditor()
{
    TfrmAddeditdhsp editor(ADOQuery1, this);
    // The stack-made editor is registered with the skin before it is shown.
    qm::registerWithSkin(&editor);
    qm::services().showModal(&editor);
    // closed by its close box: the pending row is dropped, as by 取消
    if (ADOQuery1->state() == qm::DataSet::State::Insert || ADOQuery1->state() == qm::DataSet::State::Edit)
        ADOQuery1->cancel();
}

// 添加【F3】
void Tfrmdhsp::ToolButton1Click()
{
    // Before the first successful load there is nothing to append to.
    if (!ADOQuery1->isActive())
        return;
    ADOQuery1->append();
    // The three numeric fields start at 0 in a new row instead of empty.
    ADOQuery1->setFieldValue(u"库存总量"_s, 0);
    ADOQuery1->setFieldValue(u"兑换积分"_s, 0);
    ADOQuery1->setFieldValue(u"兑换金额"_s, 0);
    showEditor();
}

// 修改【F4】
void Tfrmdhsp::ToolButton2Click()
{
    // 修改 needs a current row; an empty list does nothing.
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty())
        return;
    ADOQuery1->edit();
    showEditor();
}

// 删除【F5】
void Tfrmdhsp::ToolButton3Click()
{
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty())
        return;
    if (!qm::askYesNo(u"是否确定删除商品？"_s))
        return;
    // The delete runs only after the yes/no question.
    qm::guarded([this] { ADOQuery1->remove(); });
}

// 按商品编号查询: a cancelled box asks for the empty code, and so shows nothing.
void Tfrmdhsp::N1Click()
{
    const QString code = qm::services().inputBox(u"查询"_s, u"输入商品编号"_s, QString()).value_or(QString());
    openList(qm::exchangeGoodsByCode(code));
}

// 按商品名称查询
void Tfrmdhsp::N2Click()
{
    // As with the code, a cancelled box searches for the empty name.
    const QString name = qm::services().inputBox(u"查询"_s, u"输入商品名称"_s, QString()).value_or(QString());
    openList(qm::exchangeGoodsByName(name));
}

// 显示全部
void Tfrmdhsp::ToolButton5Click()
{
    openList(qm::exchangeGoodsStatement());
}

// 报表打印
void Tfrmdhsp::ToolButton7Click()
{
    // The preview prints the grid as it stands, under whatever search is open.
    qm::showGridPrintPreview(*ui->DBGrid1);
}
