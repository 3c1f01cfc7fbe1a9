/*
 * A quantity dialog for one goods code. PrepareGoods sets the goods and resets the dialog, and
 * FormShow lists each department's stock. Choosing a source department loads its first stock item
 * through showData. Goods kept by colour and size get one typing row per colour in a matrix grid,
 * with a one-row footer of slot totals; other goods use a single quantity box. 确认 validates the
 * departments and quantities and fills Lines with one TransferLine per cell. Accepted tells the
 * caller whether to use Lines.
 */
#include "stock/ui/diaoNumDlg.h"

#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DictionaryNames.h"
#include "stock/SizeEntry.h"
#include "stock/TransferEntry.h"
#include "stock/ui/ColourRowsModel.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/PurchaseEntryGrid.h"
#include "ui_TfrmDiaoNum.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>
#include <QTreeWidget>

#include <cmath>

using namespace Qt::StringLiterals;

TfrmDiaoNum* frmDiaoNum = nullptr;

namespace {

// The colours come from the source item's rows: only the quantities are typed.
class TransferEntryModel : public qm::PurchaseEntryModel {
public:
    using PurchaseEntryModel::PurchaseEntryModel;
    // Column 0 holds the colour taken from the source item, so only the slot columns accept
    // typing.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = PurchaseEntryModel::flags(index);
        if (index.column() == 0)
            f &= ~Qt::ItemIsEditable;
        return f;
    }
};

// The logged-in operator's name keys the entry rows written and read back through the database.
QString operatorName()
{
    return qm::loginSession().OperatorName;
}

} // namespace

TfrmDiaoNum::TfrmDiaoNum(QWidget* parent) : FormWindow(parent)
{
    // a fixed dialog without title-bar buttons
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_entry = new TransferEntryModel(this);
    ui->DBGridEh1->setModel(m_entry);
    // The footer is a second table that always shows one totals row under the entry grid.
    m_footerModel = new qm::ColourRowsModel(this);
    ui->DBGridEh1Footer->setModel(m_footerModel);
    ui->DBGridEh1Footer->horizontalHeader()->hide();
    ui->DBGridEh1Footer->verticalHeader()->hide();
    ui->DBGridEh1Footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->DBGridEh1Footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->DBGridEh1Footer->setFocusPolicy(Qt::NoFocus);
    ui->DBGridEh1Footer->setSelectionMode(QAbstractItemView::NoSelection);
    ui->DBGridEh1Footer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The footer is tall enough for exactly one row plus its frame.
    ui->DBGridEh1Footer->setFixedHeight(ui->DBGridEh1Footer->verticalHeader()->defaultSectionSize()
                                    + 2 * ui->DBGridEh1Footer->frameWidth());
    // Column 0 (colour) is 60 pixels and slots 1 to kSizeSlots are 50, identically in both views,
    // so the footer lines up.
    for (QTableView* view : {static_cast<QTableView*>(ui->DBGridEh1), ui->DBGridEh1Footer}) {
        view->setColumnWidth(0, 60);
        for (int c = 1; c <= qm::kSizeSlots; ++c)
            view->setColumnWidth(c, 50);
    }
    // Resizing or scrolling the entry grid is mirrored on the footer, keeping the totals under
    // their columns.
    connect(ui->DBGridEh1->horizontalHeader(), &QHeaderView::sectionResized, ui->DBGridEh1Footer,
            [this](int section, int, int size) { ui->DBGridEh1Footer->setColumnWidth(section, size); });
    connect(ui->DBGridEh1->horizontalScrollBar(), &QScrollBar::valueChanged,
            ui->DBGridEh1Footer->horizontalScrollBar(), &QScrollBar::setValue);
    connect(m_entry, &qm::PurchaseEntryModel::quantitiesChanged, this, &TfrmDiaoNum::updateFooter);
    connect(ui->DBGridEh1, &qm::PurchaseEntryView::enterPressed, this, &TfrmDiaoNum::enterInGrid);

    connect(ui->ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ui->ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ListView1Click(item); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmDiaoNum::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmDiaoNum::BitBtn2Click);

    // Every slot column starts hidden until a size set is loaded.
    showLabels({}, false);
    updateFooter();
}

TfrmDiaoNum::~TfrmDiaoNum() = default;

// Must be called before each showing. It stores the goods, clears the previous result and refills
// both department lists.
void TfrmDiaoNum::PrepareGoods(const QString& goodsCode, const QString& name, const QString& type,
                               const QString& price)
{
    GoodsCode = goodsCode;
    Accepted = false;
    Lines.clear();
    ui->Edit1->setText(name);
    ui->Edit2->setText(type);
    ui->Edit3->setText(price);
    ui->ComboBox1->clear();
    ui->ComboBox2->clear();
    qm::guarded([&] {
        const QStringList departments = qm::dictionaryNames(u"部门设置"_s, u"部门名称"_s);
        ui->ComboBox1->addItems(departments);
        ui->ComboBox2->addItems(departments);
    });
    // Neither department is preselected, so 确认 insists on an explicit choice.
    ui->ComboBox1->setCurrentIndex(-1);
    ui->ComboBox2->setCurrentIndex(-1);
    // SourceId 0 means no source item has been found yet.
    SourceId = 0;
    SourceTotal = 0;
    clearGrids();
}

// Each department's stock of the goods, all its items together.
void TfrmDiaoNum::FormShow()
{
    Accepted = false;
    Lines.clear();
    ui->ListView1->clear();
    qm::guarded([&] {
        for (const QString& dept : qm::dictionaryNames(u"部门设置"_s, u"部门名称"_s)) {
            const QVariant sum = qm::db().scalar(
                u"select sum([库存总量]) as [库存] from [销售库存] where [所属部门]=? and [服装编码]=?"_s,
                {dept, GoodsCode});
            // A department without rows for the goods gives a null sum and is listed with 0.
            const double stock = sum.isNull() ? 0.0 : sum.toDouble();
            new QTreeWidgetItem(ui->ListView1, {dept, qm::shortestText(qm::wholePieces(stock))});
        }
    });
    ui->Edit4->setText(u"0"_s);
    ui->ComboBox1->setFocus();
}

void TfrmDiaoNum::ComboBox1Change()
{
    showData();
}

void TfrmDiaoNum::ListView1Click(QTreeWidgetItem* item)
{
    // Clicking a department in the stock list makes it the source department.
    if (!item)
        return;
    // A name missing from the combo is written into its edit text instead.
    const int i = ui->ComboBox1->findText(item->text(0));
    if (i >= 0)
        ui->ComboBox1->setCurrentIndex(i);
    else
        ui->ComboBox1->setEditText(item->text(0));
    showData();
}

void TfrmDiaoNum::clearGrids()
{
    m_entry->setRows({});
    ui->Panel2->clear();
    updateFooter();
}

void TfrmDiaoNum::showLabels(const qm::SizeLabels& labels, bool shown)
{
    m_labels = labels;
    m_entry->setLabels(labels);
    m_footerModel->setLabels(labels);
    for (QTableView* view : {static_cast<QTableView*>(ui->DBGridEh1), ui->DBGridEh1Footer}) {
        for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
            view->setColumnHidden(slot, !shown || labels[slot - 1].isEmpty());
    }
}

void TfrmDiaoNum::updateFooter()
{
    // The footer row is labelled 合计 and holds the model's sum for each slot.
    qm::ColourRow sums;
    sums.colour = u"合计"_s;
    for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
        sums.setQuantity(slot, m_entry->slotSum(slot));
    m_footerModel->setRows({sums});
}

// The source item of the goods in the chosen department, and a row to type into for
// each of its colours.
void TfrmDiaoNum::showData()
{
    qm::guarded([&] {
        qm::Database& db = qm::db();
        // A department holding no item of the goods gives 0; the grids are cleared so no rows from
        // another department remain.
        SourceId = qm::firstStockItem(db, GoodsCode, ui->ComboBox1->currentText());
        if (SourceId == 0) {
            SourceTotal = 0;
            clearGrids();
            return;
        }
        QSqlQuery q = db.select(u"select [所属尺码名称],[颜色尺码设置],[库存总量],[条形码],[服装名称],"
                                "[商品类型],[销售价格] from [销售库存] where [ID]=?"_s,
                                {SourceId});
        if (!q.next())
            return;
        SizeSetName = q.value(0).toString();
        MatrixMode = q.value(1).toString();
        // SourceTotal is the limit later passed to plainTransferQuantity.
        SourceTotal = qm::wholePieces(q.value(2).toDouble());
        m_barcode = q.value(3).toString();
        m_goodsName = q.value(4).toString();
        m_goodsType = q.value(5).toString();
        m_price = qm::Money::fromVariant(q.value(6));

        // Goods not kept by colour rows use the single quantity box instead of the grid.
        if (!qm::keepsColourRows(MatrixMode)) {
            clearGrids();
            showLabels({}, false);
            ui->Label4->show();
            ui->Edit4->show();
            ui->Edit4->clear();
            return;
        }
        const std::optional<qm::SizeSet> set = qm::loadSizeSet(db, SizeSetName);
        if (!set) {
            // nothing to type into: rows left from another department must not stay
            clearGrids();
            showLabels({}, false);
            return;
        }
        showLabels(set->labels, true);
        ui->Panel2->showItem(SourceId, SizeSetName, MatrixMode);
        // The operator's earlier entry rows are cleared before new ones are offered.
        qm::clearEntryRows(db, operatorName());
        QList<qm::ColourRow> rows;
        // Each colour of the source item gets a row with only the colour set, ready for typing.
        for (const qm::ColourRow& stock : qm::loadColourRows(db, qm::MatrixTable::Stock, SourceId)) {
            qm::ColourRow entry;
            entry.colour = stock.colour;
            rows << entry;
        }
        m_entry->setRows(rows);
        updateFooter();
        // With the matrix shown, the single quantity box is hidden.
        ui->Label4->hide();
        ui->Edit4->hide();
    });
}

void TfrmDiaoNum::enterInGrid()
{
    const QModelIndex current = ui->DBGridEh1->currentIndex();
    if (!current.isValid())
        return;
    // Enter moves to the next visible column in the same row; at the last visible column the
    // cursor stays where it is.
    for (int c = current.column() + 1; c < m_entry->columnCount(); ++c) {
        if (!ui->DBGridEh1->isColumnHidden(c)) {
            ui->DBGridEh1->setCurrentIndex(m_entry->index(current.row(), c));
            return;
        }
    }
}

void TfrmDiaoNum::warn(const QString& text, const QString& caption)
{
    qm::services().messageBox(text, caption, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
}

qm::TransferLine TfrmDiaoNum::lineTemplate() const
{
    // Fields shared by every line of this goods and department pair; callers fill quantity,
    // colour, size and slot.
    qm::TransferLine l;
    l.barcode = m_barcode;
    l.goodsCode = GoodsCode;
    l.goodsName = m_goodsName;
    l.goodsType = m_goodsType;
    l.price = m_price;
    l.fromDepartment = ui->ComboBox1->currentText();
    l.toDepartment = ui->ComboBox2->currentText();
    l.sourceId = SourceId;
    l.matrixMode = MatrixMode;
    l.sizeSetName = SizeSetName;
    return l;
}

// 确认
void TfrmDiaoNum::BitBtn1Click()
{
    if (ui->ComboBox1->currentText().isEmpty()) {
        qm::showWarning(u"请选择调出部门！"_s);
        ui->ComboBox1->setFocus();
        return;
    }
    if (ui->ComboBox2->currentText().isEmpty()) {
        qm::showWarning(u"请选择调入部门！"_s);
        ui->ComboBox2->setFocus();
        return;
    }
    if (ui->ComboBox1->currentText() == ui->ComboBox2->currentText()) {
        qm::showWarning(u"调出部门和调入部门不能相同！"_s);
        ui->ComboBox2->setFocus();
        return;
    }
    // Reached when the source department holds no item of the goods.
    if (SourceId == 0) {
        qm::services().messageBox(u"调出部门库存为0！"_s, u"提示"_s, qm::MsgIcon::Information,
                                  qm::MsgButtons::Ok);
        return;
    }
    bool added = false;
    // Any step that does not finish inside guarded leaves added false and the dialog open.
    qm::guarded([&] { added = qm::keepsColourRows(MatrixMode) ? addMatrixLines() : addPlainLine(); });
    if (!added)
        return;
    Accepted = true;
    accept();
}

bool TfrmDiaoNum::addMatrixLines()
{
    qm::Database& db = qm::db();
    // An open cell editor is committed first, so its value is part of the rows written.
    ui->DBGridEh1->commitPending();
    QList<qm::ColourRow> entry;
    // The rows are written and read back under the operator's name. Any failure there is reported
    // as a missing colour.
    if (!qm::quietly([&] {
            qm::writeEntryRows(db, operatorName(), m_entry->rows());
            entry = qm::readEntryRows(db, operatorName());
        })) {
        warn(u"请输入颜色！"_s, u"警告"_s);
        return false;
    }
    // transferCells compares the typed quantities with the source item's stock rows and either
    // refuses or lists the cells to transfer.
    const qm::TransferCells cells =
        qm::transferCells(entry, qm::loadColourRows(db, qm::MatrixTable::Stock, SourceId));
    if (!cells.refusal.isEmpty()) {
        warn(cells.refusal);
        return false;
    }
    if (qm::services().messageBox(u"是否确认？"_s, u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return false;
    // One line per cell. For example, a cell in slot 3 takes the third size label as its size.
    Lines.clear();
    for (const qm::TransferCell& c : cells.cells) {
        qm::TransferLine l = lineTemplate();
        l.quantity = c.quantity;
        l.colour = c.colour;
        l.size = m_labels[c.slot - 1];
        l.slot = c.slot;
        Lines << l;
    }
    return true;
}

bool TfrmDiaoNum::addPlainLine()
{
    // The typed text is checked against SourceTotal, which is the source item's whole stock.
    const qm::PlainTransferQuantity q = qm::plainTransferQuantity(ui->Edit4->text(), SourceTotal);
    if (!q.refusal.isEmpty()) {
        warn(q.refusal);
        ui->Edit4->setFocus();
        return false;
    }
    qm::TransferLine l = lineTemplate();
    l.quantity = q.quantity;
    // A plain line has no colour or size; slot 0 marks this.
    l.colour = qm::kNoneName;
    l.size = qm::kNoneName;
    l.slot = 0;
    // Lines is replaced, so one 确认 gives exactly one plain line.
    Lines = {l};
    return true;
}

// 取消
void TfrmDiaoNum::BitBtn2Click()
{
    reject();
}
