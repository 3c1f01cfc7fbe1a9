/*
 * Implements the colour x size picker. The caller fills the colour and size lists, directly or
 * through LoadItem, which reads the item's colour rows and its size set. FormShow ticks and hides
 * any list that has a single entry, then shows the stock matrix. BitBtn1Click checks every ticked
 * cell's stock against NeedQty before it accepts. Each size item keeps its slot under kSlotRole
 * for SlotOf and PickedCells, and an event filter gives Left and Right their own meaning in both
 * lists.
 */
#include "stock/ui/SelCCDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "stock/ColourSizeMatrix.h"
#include "stock/ui/MatrixPanel.h"
#include "ui_TfrmSelCC.h"

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

TfrmSelCC* frmSelCC = nullptr;

namespace {
// The data role under which a size item keeps its slot, in column 0; SlotOf reads it back.
constexpr int kSlotRole = Qt::UserRole + 1;
} // namespace

TfrmSelCC::TfrmSelCC(QWidget* parent) : FormWindow(parent)
{
    // The stock grid is titled through the operator's title row, like the stock lists.
    ui->Panel2->setTitleSource(qm::MatrixPanel::TitleSource::TitleRow);

    // Only the OK handler is wrapped in guarded; it is the one that queries stock.
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { qm::guarded([this] { BitBtn1Click(); }); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmSelCC::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmSelCC::BitBtn3Click);

    FocusColoursAction = new QAction(this);
    FocusColoursAction->setObjectName(u"FocusColoursAction"_s);
    FocusColoursAction->setShortcut(QKeySequence(Qt::Key_F2));
    // WindowShortcut lets F2 fire wherever focus is inside this dialog; the addAction calls below
    // make the shortcut live.
    FocusColoursAction->setShortcutContext(Qt::WindowShortcut);
    connect(FocusColoursAction, &QAction::triggered, this, [this] {
        // FormShow may hide a list's group box, and a hidden list cannot take focus, so F2 then
        // does nothing.
        if (listShown(ui->ListView1))
            ui->ListView1->setFocus();
    });
    FocusSizesAction = new QAction(this);
    FocusSizesAction->setObjectName(u"FocusSizesAction"_s);
    FocusSizesAction->setShortcut(QKeySequence(Qt::Key_F3));
    FocusSizesAction->setShortcutContext(Qt::WindowShortcut);
    connect(FocusSizesAction, &QAction::triggered, this, [this] {
        if (listShown(ui->ListView2))
            ui->ListView2->setFocus();
    });
    addAction(FocusColoursAction);
    addAction(FocusSizesAction);

    ui->ListView1->installEventFilter(this);
    ui->ListView2->installEventFilter(this);
}

TfrmSelCC::~TfrmSelCC() = default;

void TfrmSelCC::ClearLists()
{
    ui->ListView1->clear();
    ui->ListView2->clear();
}

void TfrmSelCC::AddColour(const QString& colour)
{
    // Colours carry no slot; each new colour starts unticked and is appended, so list order is
    // insertion order.
    auto* item = new QTreeWidgetItem(ui->ListView1, QStringList{colour});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
}

void TfrmSelCC::AddSize(const QString& label, int slot)
{
    auto* item = new QTreeWidgetItem(ui->ListView2, QStringList{label});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    // The slot travels with the label, so a relabelled item (FormShow may rename 数量) still reads
    // the same stock column.
    item->setData(0, kSlotRole, slot);
}

int TfrmSelCC::SlotOf(const QTreeWidgetItem* sizeItem)
{
    // A null item, or one added without a slot, gives slot 0.
    return sizeItem ? sizeItem->data(0, kSlotRole).toInt() : 0;
}

void TfrmSelCC::LoadItem(qint64 stockItemId, const QString& sizeSetName,
                         const QString& matrixMode, double needQty)
{
    // Both lists are rebuilt from scratch; an item with no colour rows or an unknown size set
    // leaves the matching list empty.
    ClearLists();
    for (const qm::ColourRow& row : qm::loadColourRows(qm::db(), qm::MatrixTable::Stock, stockItemId))
        AddColour(row.colour);
    if (const std::optional<qm::SizeSet> set = qm::loadSizeSet(qm::db(), sizeSetName)) {
        for (const qm::ListedSize& size : qm::listedSizes(set->labels))
            AddSize(size.label, size.slot);
    }
    // Kept as decimal text, e.g. 42 becomes "42"; FormShow and BitBtn1Click parse it back.
    GoodsId = QString::number(stockItemId);
    NeedQty = needQty;
    SizeSetName = sizeSetName;
    MatrixMode = matrixMode;
    // LoadItem always turns the stock check back on, so a caller wanting stock coming in must
    // clear CheckStock after calling it.
    CheckStock = true;
}

QList<QTreeWidgetItem*> TfrmSelCC::tickedItems(QTreeWidget* list) const
{
    QList<QTreeWidgetItem*> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            out << item;
    }
    return out;
}

bool TfrmSelCC::listShown(const QTreeWidget* list) const
{
    // Shown is judged by the enclosing group box, because FormShow hides the box, not the list.
    return !(list == ui->ListView1 ? ui->GroupBox1 : ui->GroupBox2)->isHidden();
}

QList<TfrmSelCC::Cell> TfrmSelCC::PickedCells() const
{
    QList<Cell> cells;
    const QList<QTreeWidgetItem*> sizes = tickedItems(ui->ListView2);
    // Colours outer, sizes inner: two colours and three sizes give six cells, c1s1, c1s2, c1s3,
    // c2s1, c2s2, c2s3.
    for (const QTreeWidgetItem* colour : tickedItems(ui->ListView1)) {
        for (const QTreeWidgetItem* size : sizes)
            cells << Cell{colour->text(0), size->text(0), SlotOf(size)};
    }
    return cells;
}

void TfrmSelCC::FormShow()
{
    // A single colour is ticked for the person and its group hidden, so only the choice that
    // matters is asked.
    if (ui->ListView1->topLevelItemCount() == 1) {
        ui->ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
        ui->GroupBox1->hide();
    } else {
        ui->GroupBox1->show();
        ui->ListView1->setFocus();
    }
    if (ui->ListView2->topLevelItemCount() == 1) {
        QTreeWidgetItem* only = ui->ListView2->topLevelItem(0);
        only->setCheckState(0, Qt::Checked);
        // The lone size labelled 数量 shows as kNoneName instead; its slot is unchanged.
        if (only->text(0) == u"数量")
            only->setText(0, qm::kNoneName);
        ui->GroupBox2->hide();
    } else {
        ui->GroupBox2->show();
    }
    // Reset at every show, so a showing that is cancelled never reports an earlier acceptance.
    Accepted = false;

    bool idOk = false;
    const qint64 id = GoodsId.toLongLong(&idOk);
    // An id that does not parse shows item 0 in the matrix panel.
    ui->Panel2->showItem(idOk ? id : 0, SizeSetName, MatrixMode);
}

void TfrmSelCC::BitBtn1Click()
{
    const QList<QTreeWidgetItem*> colours = tickedItems(ui->ListView1);
    if (colours.isEmpty()) {
        qm::services().messageBox(u"请选择颜色！"_s, u"警告"_s, qm::MsgIcon::Warning,
                                  qm::MsgButtons::Ok);
        ui->ListView1->setFocus();
        return;
    }
    const QList<QTreeWidgetItem*> sizes = tickedItems(ui->ListView2);
    if (sizes.isEmpty()) {
        qm::services().messageBox(u"请选择尺码！"_s, u"警告"_s, qm::MsgIcon::Warning,
                                  qm::MsgButtons::Ok);
        ui->ListView2->setFocus();
        return;
    }

    // Every cell is tested, so that the person sees all shortages at once.
    bool idOk = false;
    const qint64 id = GoodsId.toLongLong(&idOk);
    bool shortage = false;
    for (const QTreeWidgetItem* colourItem : colours) {
        const QString colour = colourItem->text(0);
        // One colour row serves all ticked sizes of that colour; without a valid id no row is
        // loaded and every cell counts as stock 0.
        const std::optional<qm::ColourRow> row =
            idOk ? qm::loadColourRow(qm::db(), id, colour) : std::nullopt;
        for (const QTreeWidgetItem* sizeItem : sizes) {
            const double stock = row ? row->quantity(SlotOf(sizeItem)) : 0.0;
            // Example: with NeedQty 2 and stock 1 in 红 M, the message reads "红 M 库存不足！". With
            // CheckStock off, no cell is refused.
            if (CheckStock && stock < NeedQty) {
                shortage = true;
                qm::services().messageBox(colour + u' ' + sizeItem->text(0) + u" 库存不足！"_s,
                                          u"警告"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
            }
        }
    }
    if (shortage)
        return;
    Accepted = true;
    accept();
}

void TfrmSelCC::BitBtn2Click()
{
    Accepted = false;
    // QDialog::reject is called directly because this class's reject() calls BitBtn2Click, and
    // calling it here would recurse.
    QDialog::reject();
}

void TfrmSelCC::reject()
{
    BitBtn2Click();
}

void TfrmSelCC::BitBtn3Click()
{
    qm::services().messageBox(u"选择颜色和尺码时，可以用上下方向键进行上下移动，用左键来进行选中与取消！"_s,
                              u"操作帮助"_s, qm::MsgIcon::Question, qm::MsgButtons::Ok);
}

bool TfrmSelCC::eventFilter(QObject* watched, QEvent* event)
{
    auto* list = qobject_cast<QTreeWidget*>(watched);
    if (event->type() == QEvent::KeyPress && (list == ui->ListView1 || list == ui->ListView2)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left) {
            QTreeWidgetItem* item = list->currentItem();
            // Left toggles only an item that is both current and selected. The key is consumed
            // either way, so the tree never acts on Left itself.
            if (item && item->isSelected())
                item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked
                                                                          : Qt::Checked);
            return true;
        }
        if (key == Qt::Key_Right) {
            QTreeWidget* other = list == ui->ListView1 ? ui->ListView2 : ui->ListView1;
            // Right moves focus only to a shown list, but the key is consumed even when nothing
            // moves.
            if (listShown(other))
                other->setFocus();
            return true;
        }
    }
    // Other keys and other watched objects go on to the base filter.
    return QDialog::eventFilter(watched, event);
}
