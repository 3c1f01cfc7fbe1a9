/*
 * Runs the stocktaking count window over two data sets: ADOQuery1 holds the chosen task's count
 * lines shown in the grid, and ADOQuery2 holds the stock items found by goods code, barcode or the
 * stock query dialog. Choosing a task reopens ADOQuery1. Every search goes through findItems,
 * which fills ADOQuery2, lets the picker move its current row when several items match, and puts
 * that row's book stock into Edit2. SpeedButton2Click then writes one line from the task name, the
 * current found row, that book stock and the typed count, and moves the grid to it. FormShow
 * resets all of this, and m_filling keeps the combo's change handler quiet while the task list is
 * refilled.
 */
#include "stock/ui/PandianDlg.h"

#include "core/platform/GridColumns.h"
#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/NumberLimits.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/Forms.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridModel.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/schema/SchemaModel.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "stock/StockAnalysis.h"
#include "stock/Stocktaking.h"
#include "stock/ui/PandianSelDlg.h"
#include "stock/ui/SellCunIfDlg.h"
#include "ui_TfrmPandian.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmPandian* frmPandian = nullptr;

namespace {

const QString kCaption = u"提示"_s;

// Every warning in this window uses the same caption and offers only an OK button.
void warn(const QString& text)
{
    qm::services().messageBox(text, kCaption, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
}

} // namespace

// The footer shows the fixed text 合计 under the task, the number of lines under the code, and sums
// under the counted and book quantities.
QList<qm::GridColumn> TfrmPandian::gridColumns()
{
    qm::GridColumn task = qm::gridColumn(u"盘点任务"_s, 100);
    task.footer = qm::GridFooter::fixed(u"合计"_s);
    qm::GridColumn code = qm::gridColumn(u"服装编码"_s, 80, u"产品编码"_s);
    code.footer = qm::GridFooter::count();
    qm::GridColumn counted = qm::gridColumn(u"盘点数量"_s, 70);
    counted.footer = qm::GridFooter::sum();
    qm::GridColumn book = qm::gridColumn(u"库存总量"_s, 70);
    book.footer = qm::GridFooter::sum();
    return {task,
            code,
            qm::gridColumn(u"服装名称"_s, 120, u"产品名称"_s),
            qm::gridColumn(u"商品类型"_s, 70, u"产品类型"_s),
            qm::gridColumn(u"计量单位"_s, 70),
            counted,
            book,
            qm::gridColumn(u"盘点日期"_s, 100),
            qm::gridColumn(u"品牌"_s, 70),
            qm::gridColumn(u"所属部门"_s, 80),
            qm::gridColumn(u"厂家"_s, 100),
            qm::gridColumn(u"销售价格"_s, 70)};
}

TfrmPandian::TfrmPandian(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ADOQuery2 = new qm::DataSet(this);
    ADOQuery2->setObjectName(u"ADOQuery2"_s);
    ui->DBGridEh1->setColumns(gridColumns());
    ui->DBGridEh1->setDataSet(ADOQuery1);
    // A line is tinted when its book stock and counted quantity differ. If the set lacks either
    // field, nothing is tinted.
    ui->DBGridEh1->setRowTint([](const qm::DataSet& data, int row) {
        const int book = data.fieldIndex(u"库存总量"_s);
        const int counted = data.fieldIndex(u"盘点数量"_s);
        if (book < 0 || counted < 0)
            return false;
        const QVariant b = data.value(row, book);
        const QVariant c = data.value(row, counted);
        // Both empty counts as equal and exactly one empty counts as different. For example, book
        // 12 and counted 10 is tinted, book empty and counted 0 is tinted, and both empty is not.
        if (b.isNull() || c.isNull())
            return b.isNull() != c.isNull();
        return b.toDouble() != c.toDouble();
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    qm::addExportActions(PopupMenu1, ui->DBGridEh1);
    ui->Button2->setMenu(PopupMenu1);

    // Enter belongs to the entry boxes, never to a button.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    actCode = new QAction(this);
    actCode->setObjectName(u"actCode"_s);
    actCode->setShortcut(Qt::Key_F2);
    actBarcode = new QAction(this);
    actBarcode->setObjectName(u"actBarcode"_s);
    actBarcode->setShortcut(Qt::Key_F3);
    addAction(actCode);
    addAction(actBarcode);
    connect(actCode, &QAction::triggered, this, [this] {
        // The text is selected first, so a newly typed or scanned code replaces the old one.
        ui->Edit1->selectAll();
        ui->Edit1->setFocus();
    });
    connect(actBarcode, &QAction::triggered, this, [this] {
        ui->Edit4->selectAll();
        ui->Edit4->setFocus();
    });

    // While FormShow clears and refills the combo, each index change would otherwise reopen the
    // count lines.
    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            ComboBox1Change();
    });
    connect(ui->Edit1, &QLineEdit::returnPressed, this, &TfrmPandian::Edit1KeyPress);
    connect(ui->Edit4, &QLineEdit::returnPressed, this, &TfrmPandian::Edit4KeyPress);
    connect(ui->Edit3, &QLineEdit::returnPressed, this, &TfrmPandian::SpeedButton2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TfrmPandian::Button3Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TfrmPandian::SpeedButton2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmPandian::BitBtn1Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmPandian::Button1Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TfrmPandian::Button4Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmPandian::BitBtn2Click);
}

TfrmPandian::~TfrmPandian() = default;

// Every show starts without a task: the tasks are read again and the list is closed.
void TfrmPandian::FormShow()
{
    {
        // The rollback restores m_filling when the block ends, even when the read inside fails.
        const QScopedValueRollback<bool> filling(m_filling, true);
        ui->ComboBox1->clear();
        qm::guarded([&] { ui->ComboBox1->addItems(qm::stocktakingTasks(qm::db())); });
        // An index of -1 leaves no task chosen, so taskChosen refuses every search and add until
        // the person picks one.
        ui->ComboBox1->setCurrentIndex(-1);
    }
    // Both sets are closed so no lines or found item from an earlier showing remain.
    // SpeedButton2Click refuses to add while ADOQuery2 is not active.
    ADOQuery1->close();
    ADOQuery2->close();
    for (QLineEdit* box : {ui->Edit1, ui->Edit4, ui->Edit2, ui->Edit3})
        box->clear();
    ui->ComboBox1->setFocus();
}

bool TfrmPandian::taskChosen()
{
    if (ui->ComboBox1->currentIndex() >= 0)
        return true;
    warn(u"请先选择盘点任务！"_s);
    ui->ComboBox1->setFocus();
    return false;
}

void TfrmPandian::ComboBox1Change()
{
    // The set is closed first, so a cleared choice or a failed open leaves the grid empty rather
    // than showing the previous task's lines.
    ADOQuery1->close();
    if (ui->ComboBox1->currentIndex() < 0)
        return;
    qm::guarded([&] {
        // The task is identified by the name shown in the combo.
        const qm::SqlStatement statement = qm::countLinesStatement(ui->ComboBox1->currentText());
        ADOQuery1->open(statement);
    });
}

void TfrmPandian::findItems(const qm::SqlStatement& statement, const QString& noneMessage, QLineEdit* box)
{
    // If the open fails, the boxes and focus are left as they were.
    const bool opened = qm::openList(ADOQuery2, statement);
    if (!opened)
        return;
    // When nothing matches, the stock and count boxes are cleared, so a book stock from an earlier
    // item cannot be added against this search.
    if (ADOQuery2->isEmpty()) {
        qm::showWarning(noneMessage);
        ui->Edit2->clear();
        ui->Edit3->clear();
        box->selectAll();
        box->setFocus();
        return;
    }
    // With several matches the picker moves ADOQuery2's current row, and the set is detached from
    // it afterwards. The row current at closing is used however the picker was closed. With one
    // match, that row is already current.
    if (ADOQuery2->recordCount() > 1) {
        qm::ensureForm(frmPandianSel)->setItems(ADOQuery2);
        qm::services().showModal(frmPandianSel);
        frmPandianSel->setItems(nullptr);
    }
    // SpeedButton2Click later parses this text back as the book stock of the line.
    ui->Edit2->setText(qm::gridValueText(ADOQuery2->currentValue(ADOQuery2->fieldIndex(u"库存总量"_s))));
    ui->Edit3->setFocus();
}

// Enter in 货号
void TfrmPandian::Edit1KeyPress()
{
    if (!taskChosen())
        return;
    const QString code = ui->Edit1->text();
    // Text that is only blanks is ignored without a message. Otherwise the code is passed as
    // typed, untrimmed.
    if (code.trimmed().isEmpty())
        return;
    findItems(qm::stockItemsByCode(code), u"产品货号输入错误！请检查重新输入！"_s, ui->Edit1);
}

// Enter in 条形码
void TfrmPandian::Edit4KeyPress()
{
    if (!taskChosen())
        return;
    const QString barcode = ui->Edit4->text();
    if (barcode.trimmed().isEmpty())
        return;
    findItems(qm::stockItemsByBarcode(barcode), u"条形码输入错误！请检查重新输入！"_s, ui->Edit4);
}

// 高级查询(&F)
void TfrmPandian::Button3Click()
{
    if (!taskChosen())
        return;
    // The query form is created on first use, and its Accepted flag tells whether the person
    // confirmed a condition.
    qm::services().showModal(qm::ensureForm(frmSellCunIf));
    if (!frmSellCunIf->Accepted)
        return;
    // SqlText is the statement the query dialog built. When nothing matches, the code box is the
    // one selected again.
    findItems(frmSellCunIf->SqlText, u"没有找到匹配的库存商品！"_s, ui->Edit1);
}

// The add button, or Enter in 盘点数量: nothing is written unless a task, a found item, its
// book stock and a counted quantity that is a number are all there.
void TfrmPandian::SpeedButton2Click()
{
    if (!taskChosen())
        return;
    // The book stock is taken from Edit2's text, so a box that is empty or not a number is refused
    // the same way as having no item found.
    const std::optional<double> book = qm::parseNumber(ui->Edit2->text());
    // recNo below 0 means the found set has no current row.
    if (!ADOQuery2->isActive() || ADOQuery2->recNo() < 0 || ui->Edit2->text().trimmed().isEmpty() || !book) {
        warn(u"请查找要盘点的库存商品！"_s);
        ui->Edit1->setFocus();
        return;
    }
    const QString countedText = ui->Edit3->text();
    if (countedText.trimmed().isEmpty()) {
        warn(u"请输入盘点数量！"_s);
        ui->Edit3->setFocus();
        return;
    }
    // The count must be a number within the per-line quantity limit. A refused text gets a message
    // that explains why, and stays selected for retyping.
    const std::optional<double> counted = qm::parseQuantity(countedText, qm::limits::kQuantityPerLine);
    if (!counted) {
        qm::showError(qm::numberRefusalMessage(countedText, qm::limits::kQuantityPerLine));
        ui->Edit3->selectAll();
        ui->Edit3->setFocus();
        return;
    }
    // addCountLine returns the key of the new line, which is used below to move the grid onto it.
    const bool added = qm::guarded([&] {
        const qint64 line = qm::addCountLine(qm::db(), ui->ComboBox1->currentText(), *ADOQuery2, *book, *counted,
                                             qm::Clock::today());
        // If the lines are already open they are requeried. Otherwise ComboBox1Change opens them
        // for the current task.
        if (ADOQuery1->isActive())
            ADOQuery1->requery();
        else
            ComboBox1Change();
        ADOQuery1->locate(qm::kHiddenKey, line);
    });
    // If the write fails, the boxes keep their text so the person can try again.
    if (!added)
        return;
    // Edit2 is cleared, so a second add without a new search fails the empty-stock check even
    // though ADOQuery2 stays open. The barcode box keeps its text.
    for (QLineEdit* box : {ui->Edit1, ui->Edit2, ui->Edit3})
        box->clear();
    ui->Edit1->setFocus();
}

// 删除(&D): the current count line goes at once, without a question.
void TfrmPandian::BitBtn1Click()
{
    // Without an open list or a current line there is nothing to delete.
    if (!ADOQuery1->isActive() || ADOQuery1->recNo() < 0)
        return;
    // The current line is removed straight away, with no question asked.
    qm::guarded([&] { ADOQuery1->remove(); });
}

// 报表打印
void TfrmPandian::Button1Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1, u"库存盘点报表"_s);
}

// 选择输出列
void TfrmPandian::Button4Click()
{
    chooseGridColumns(*ui->DBGridEh1);
}

// 关闭
void TfrmPandian::BitBtn2Click()
{
    // Closing rejects the dialog, so it has no result.
    reject();
}
