/*
 * Cashier bill query. The upper grid lists bills, and the lower grid holds the lines of the
 * current bill, refilled whenever the current bill row changes. 查询 builds a statement from the
 * kind, operator and period, and 显示全部 lists every bill. The other tool buttons choose columns,
 * preview, export and close. Each show clears both lists and resets the filters to everyone, 全部
 * and today.
 */
#include "sales/ui/syDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/data/DataSet.h"
#include "core/data/DictionaryNames.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "sales/SaleQueries.h"
#include "sales/ui/SaleQueryGrids.h"
#include "ui_TfrmSy.h"

#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmSy* frmSy = nullptr;

namespace {

// Combo text that means no operator filter.
const QString kEveryone = u"全部"_s;

QColor billColour(const qm::DataSet& data, int row)
{
    // Rows with a negative receivable are returns and get the return colour; a row with no value
    // keeps the default colour.
    const std::optional<double> receivable = qm::rowNumber(data, row, u"应收金额"_s);
    return receivable && *receivable < 0 ? qm::returnRowColour() : QColor();
}

} // namespace

TfrmSy::TfrmSy(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Bills take three fifths of the splitter and lines two fifths.
    ui->Splitter1->setStretchFactor(0, 3);
    ui->Splitter1->setStretchFactor(1, 2);
    ui->ComboBox2->addItems({u"全部"_s, u"销售"_s, u"退货"_s});

    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ADOQuery2 = new qm::DataSet(this);
    ADOQuery2->setObjectName(u"ADOQuery2"_s);
    ui->DBGridEh1->setColumns(qm::billColumns());
    ui->DBGridEh1->setDataSet(ADOQuery1);
    ui->DBGridEh1->setLargeResult({}, {u"单号"_s, u"应收金额"_s});
    ui->DBGridEh1->setRowColour(billColour);
    ui->DBGridEh2->setColumns(qm::billLineColumns());
    ui->DBGridEh2->setDataSet(ADOQuery2);
    ui->DBGridEh2->setLargeResult();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    qm::addExportActions(PopupMenu1, ui->DBGridEh1);
    ui->ToolButton4->setMenu(PopupMenu1);

    connect(ui->ToolButton1, &QToolButton::clicked, this, &TfrmSy::ToolButton1Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &TfrmSy::ToolButton2Click);
    connect(ui->ToolButton3, &QToolButton::clicked, this, &TfrmSy::ToolButton3Click);
    connect(ui->ToolButton5, &QToolButton::clicked, this, &TfrmSy::ToolButton5Click);
    connect(ui->ToolButton6, &QToolButton::clicked, this, &TfrmSy::ToolButton6Click);
    // The lines follow the current row of the bill data set.
    connect(ADOQuery1, &qm::DataSet::currentRowChanged, this, &TfrmSy::DataSource1DataChange);
}

TfrmSy::~TfrmSy() = default;

void TfrmSy::FormShow()
{
    ADOQuery1->close();
    ADOQuery2->close();
    ui->ComboBox1->clear();
    ui->ComboBox1->addItem(kEveryone);
    // Operator names come after 全部, so index 0 always means everyone.
    qm::guarded([&] { ui->ComboBox1->addItems(qm::dictionaryNames(u"管理员"_s, u"用户名"_s)); });
    ui->ComboBox1->setCurrentIndex(0);
    ui->ComboBox2->setCurrentIndex(0);
    const QDate today = qm::Clock::today();
    ui->DateTimePicker1->setDate(today);
    ui->DateTimePicker2->setDate(today);
}

void TfrmSy::openBills(const qm::SqlStatement& s)
{
    qm::guarded([&] {
        // The lines are closed before the bills reopen, so no lines of a bill from the old list
        // stay on screen.
        ADOQuery2->close();
        ADOQuery1->close();
        ADOQuery1->open(s);
    });
}

// 查询
void TfrmSy::ToolButton1Click()
{
    const std::optional<qm::CashierKind> kind = qm::cashierKindOf(ui->ComboBox2->currentText());
    // A kind text that cashierKindOf does not know runs no query.
    if (!kind)
        return;
    // 全部 is passed on as an empty operator name.
    const QString op = ui->ComboBox1->currentText() == kEveryone ? QString() : ui->ComboBox1->currentText();
    openBills(qm::cashierBillsStatement(*kind, op, ui->DateTimePicker1->date(), ui->DateTimePicker2->date()));
}

// 显示全部
void TfrmSy::ToolButton2Click()
{
    openBills(qm::allBillsStatement());
}

// 选择输出列
void TfrmSy::ToolButton3Click()
{
    chooseGridColumns(*ui->DBGridEh1);
}

// 报表打印
void TfrmSy::ToolButton5Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}

// 关闭
void TfrmSy::ToolButton6Click()
{
    reject();
}

void TfrmSy::DataSource1DataChange()
{
    // Reads the lines of the bill now current in ADOQuery1 into ADOQuery2.
    qm::showBillLines(*ADOQuery1, *ADOQuery2);
}
