/*
 * Lists the logged-in operator's bills of one day in ADOQuery1, with the lines of those bills in
 * ADOQuery2. Each of ToolButton1 to ToolButton3 reopens both lists through openDay for all bills,
 * sales only or returns only. Both lists are always read for the same operator and date. Moving in
 * the bill grid calls showBillLines, which narrows the lines to the current bill. The three
 * drop-down menus print, export or choose columns for either grid, and Escape closes the window.
 */
#include "sales/ui/qtSellFinDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/base/Session.h"
#include "core/data/DataSet.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "sales/ui/SaleQueryGrids.h"
#include "ui_TfrmQtSellFind.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmQtSellFind* frmQtSellFind = nullptr;

namespace {

QColor billColour(const qm::DataSet& data, int row)
{
    // A bill whose 应收金额 is below zero, for example -120, gets the return colour. A positive or
    // missing value gives an invalid QColor, so the grid keeps its default colour for that row.
    const std::optional<double> receivable = qm::rowNumber(data, row, u"应收金额"_s);
    return receivable && *receivable < 0 ? qm::frontDeskReturnColour() : QColor();
}

QMenu* dropDown(QWidget* owner, QToolButton* button, const char16_t* name)
{
    // The menu is owned by the window and becomes the tool button's drop-down.
    auto* menu = new QMenu(owner);
    menu->setObjectName(QString::fromUtf16(name));
    button->setMenu(menu);
    return menu;
}

} // namespace

TfrmQtSellFind::TfrmQtSellFind(QWidget* parent) : FormWindow(parent)
{
    // This gives a fixed-size dialog with no maximize button.
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMaximizeButtonHint);
    ui->Splitter1->setStretchFactor(0, 1);
    // The lines pane takes twice the bill pane's share when the splitter grows.
    ui->Splitter1->setStretchFactor(1, 2);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ADOQuery2 = new qm::DataSet(this);
    ADOQuery2->setObjectName(u"ADOQuery2"_s);
    ui->DBGridEh1->setColumns(qm::billColumns());
    ui->DBGridEh1->setDataSet(ADOQuery1);
    ui->DBGridEh1->setLargeResult({}, {u"单号"_s, u"应收金额"_s});
    // billColour reads 应收金额 from each row.
    ui->DBGridEh1->setRowColour(billColour);
    ui->DBGridEh2->setColumns(qm::billLineColumns());
    ui->DBGridEh2->setDataSet(ADOQuery2);
    ui->DBGridEh2->setLargeResult();

    PopupMenu1 = dropDown(this, ui->ToolButton4, u"PopupMenu1");
    PopupMenu1->addAction(u"打印汇总报表"_s, this, [this] { qm::showGridPrintPreview(*ui->DBGridEh1); });
    PopupMenu1->addAction(u"打印明细报表"_s, this, [this] { qm::showGridPrintPreview(*ui->DBGridEh2); });
    PopupMenu2 = dropDown(this, ui->ToolButton5, u"PopupMenu2");
    PopupMenu2->addAction(u"导出汇总到Excel"_s, this,
                          [this] { qm::ExportGridToFile(*ui->DBGridEh1, qm::ExportKind::Excel); });
    PopupMenu2->addAction(u"导出明细到Excel"_s, this,
                          [this] { qm::ExportGridToFile(*ui->DBGridEh2, qm::ExportKind::Excel); });
    PopupMenu3 = dropDown(this, ui->ToolButton6, u"PopupMenu3");
    PopupMenu3->addAction(u"选择汇总输出列"_s, this, [this] { chooseGridColumns(*ui->DBGridEh1); });
    PopupMenu3->addAction(u"选择明细输出列"_s, this, [this] { chooseGridColumns(*ui->DBGridEh2); });

    // Escape closes the window from any of its controls, through the same handler as the 关闭
    // button.
    auto* close = new QAction(this);
    close->setShortcut(Qt::Key_Escape);
    close->setShortcutContext(Qt::WindowShortcut);
    addAction(close);
    connect(close, &QAction::triggered, this, &TfrmQtSellFind::ToolButton7Click);

    connect(ui->ToolButton1, &QToolButton::clicked, this, &TfrmQtSellFind::ToolButton1Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &TfrmQtSellFind::ToolButton2Click);
    connect(ui->ToolButton3, &QToolButton::clicked, this, &TfrmQtSellFind::ToolButton3Click);
    connect(ui->ToolButton7, &QToolButton::clicked, this, &TfrmQtSellFind::ToolButton7Click);
    // Each move in the bill list narrows the lines again.
    connect(ADOQuery1, &qm::DataSet::currentRowChanged, this, &TfrmQtSellFind::DataSource1DataChange);
}

TfrmQtSellFind::~TfrmQtSellFind() = default;

void TfrmQtSellFind::FormShow()
{
    // Closing the lines first keeps an earlier day's lines from showing while the new lists are
    // read.
    ADOQuery2->close();
    // The operator name shown is the one every query below uses.
    ui->Label2->setText(qm::loginSession().OperatorName);
    ui->DateTimePicker1->setDate(qm::Clock::today());
    // The window always opens on today, with all kinds of bill.
    ToolButton1Click();
}

// The bills first, then all their lines: moving in the bill grid narrows the lines to
// the current bill.
void TfrmQtSellFind::openDay(qm::CashierKind kind)
{
    // The operator always comes from the login session, never from a box, so only the operator's
    // own bills can be listed.
    const QString op = qm::loginSession().OperatorName;
    const QDate day = ui->DateTimePicker1->date();
    const qm::SqlStatement bills = qm::operatorDayBillsStatement(kind, op, day);
    const qm::SqlStatement lines = qm::operatorDayLinesStatement(kind, op, day);
    qm::guarded([&] {
        ADOQuery1->close();
        ADOQuery1->open(bills);
        ADOQuery2->close();
        ADOQuery2->open(lines);
    });
}

// 显示全部
void TfrmQtSellFind::ToolButton1Click()
{
    openDay(qm::CashierKind::All);
}

// 销售记录
void TfrmQtSellFind::ToolButton2Click()
{
    openDay(qm::CashierKind::Sales);
}

// 退货记录
void TfrmQtSellFind::ToolButton3Click()
{
    openDay(qm::CashierKind::Returns);
}

// 关闭
void TfrmQtSellFind::ToolButton7Click()
{
    reject();
}

void TfrmQtSellFind::DataSource1DataChange()
{
    // Only the bill grid's row moves come here; the line grid's own moves do not narrow anything.
    qm::showBillLines(*ADOQuery1, *ADOQuery2);
}
