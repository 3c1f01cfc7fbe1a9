/*
 * Holds and edits a purchase entry's colour-size rows. PurchaseEntryModel keeps ColourRow values,
 * with column 0 the colour and column n the optional quantity of slot n. It emits
 * quantitiesChanged whenever a quantity may have changed, so the window can recount its totals.
 * PurchaseEntryView edits the cells through EntryDelegate: the colour cell gets a combo box filled
 * from the view's colour choices, and each quantity cell gets a line edit. Enter, whether pressed
 * in a cell or in an open editor, becomes the view's enterPressed signal. Before writing the rows,
 * the window can call commitPending so an edit still open in a cell is not lost.
 */
#include "stock/ui/PurchaseEntryGrid.h"

#include "core/base/Format.h"
#include "core/base/NumberLimits.h"

#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace qm {

PurchaseEntryModel::PurchaseEntryModel(QObject* parent) : ColourRowsModel(parent) {}

void PurchaseEntryModel::setRows(const QList<ColourRow>& rows)
{
    // Every row is replaced, so the totals are signalled again.
    ColourRowsModel::setRows(rows);
    Q_EMIT quantitiesChanged();
}

QList<ColourRow> PurchaseEntryModel::typedRows() const
{
    QList<ColourRow> out;
    for (const ColourRow& row : rows()) {
        // A row counts as typed when it has a colour or any slot quantity. For example, an empty
        // colour with slot 3 set to 2 is kept, while an empty colour with every slot empty is
        // dropped.
        bool typed = !row.colour.isEmpty();
        for (const auto& v : row.quantities)
            typed = typed || v.has_value();
        if (typed)
            out << row;
    }
    return out;
}

void PurchaseEntryModel::appendRow(const QString& colour)
{
    // A new row is added at the end with only its colour set. No quantitiesChanged is emitted,
    // since the totals cannot change.
    const int row = int(rows().size());
    beginInsertRows({}, row, row);
    ColourRow r;
    r.colour = colour;
    editableRows() << r;
    endInsertRows();
}

void PurchaseEntryModel::removeRowAt(int row)
{
    // An index out of range is ignored, without any signal.
    if (row < 0 || row >= rows().size())
        return;
    beginRemoveRows({}, row, row);
    editableRows().removeAt(row);
    endRemoveRows();
    // The removed row's quantities leave the totals, so they are signalled.
    Q_EMIT quantitiesChanged();
}

QVariant PurchaseEntryModel::data(const QModelIndex& index, int role) const
{
    // Invalid indices and indices with a parent get no data.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ColourRow& row = rows().at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column == 0)
            return row.colour;
        // Column n reads quantities[n - 1]; for example, column 3 shows slot 3, stored at index 2.
        // An empty slot shows as an empty string, not 0.
        if (const std::optional<double>& v = row.quantities[column - 1])
            return shortestText(*v);
        return QString();
    case Qt::ForegroundRole:
        // the colour column is drawn in red, as the shop knows it
        return column == 0 ? QVariant(QColor(Qt::red)) : QVariant();
    case Qt::TextAlignmentRole:
        return column > 0 ? QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags PurchaseEntryModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every cell is editable, the colour column included.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool PurchaseEntryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    ColourRow& row = editableRows()[index.row()];
    const int column = index.column();
    if (column == 0) {
        // Any colour text is accepted after trimming, the empty string included.
        row.colour = value.toString().trimmed();
    } else {
        const QString text = value.toString().trimmed();
        // Clearing a quantity cell empties the slot rather than setting it to 0.
        if (text.isEmpty()) {
            row.quantities[column - 1].reset();
        } else {
            // A text that is not a number, or is over the per-line limit, is refused. The old
            // value stays and no signal is sent. For example, "2" stores 2, while "abc" returns
            // false.
            const std::optional<double> number = parseQuantity(text, limits::kQuantityPerLine);
            if (!number)
                return false;
            row.quantities[column - 1] = *number;
        }
    }
    Q_EMIT dataChanged(index, index);
    // A colour change does not touch the totals, so quantitiesChanged is sent only for the slot
    // columns.
    if (column > 0)
        Q_EMIT quantitiesChanged();
    return true;
}

namespace {

// The colour cell offers the colour names and takes typed text; the quantity cells take
// text. Enter in an editor writes the cell and then acts as Enter in the grid.
class EntryDelegate : public QStyledItemDelegate {
public:
    explicit EntryDelegate(PurchaseEntryView* view) : QStyledItemDelegate(view), m_view(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        if (index.column() == 0) {
            auto* box = new QComboBox(parent);
            // An editable combo with NoInsert takes typed text as the cell's value without adding
            // it to the pick list.
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            // The choices are read each time an editor is created, so setColourChoices applies
            // from the next edit on.
            box->addItems(m_view->colourChoices());
            return box;
        }
        return new QLineEdit(parent);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentText(text);
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(text);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText());
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            model->setData(index, line->text());
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter in an editor first writes the cell and closes the editor with NoHint, so the
            // view moves nowhere. It then hands Enter to the window. Returning true keeps the key
            // from the editor.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (auto* editor = qobject_cast<QWidget*>(object)) {
                    Q_EMIT commitData(editor);
                    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
                    Q_EMIT m_view->enterPressed();
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    PurchaseEntryView* m_view;
};

} // namespace

PurchaseEntryView::PurchaseEntryView(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new EntryDelegate(this));
    // AnyKeyPressed starts an edit as soon as the person types into a selected cell.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
}

void PurchaseEntryView::setColourChoices(const QStringList& colours)
{
    m_colours = colours;
}

void PurchaseEntryView::commitPending()
{
    // Outside an edit there is nothing to commit. The open editor is the widget at the current
    // index.
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

int PurchaseEntryView::firstVisibleColumn() const
{
    const QHeaderView* h = horizontalHeader();
    // The columns are walked in their shown order, and the logical index of the first one not
    // hidden is returned.
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (!isColumnHidden(logical))
            return logical;
    }
    return 0;
}

void PurchaseEntryView::keyPressEvent(QKeyEvent* event)
{
    // Enter is taken here and not passed to QTableView, so the view's own key handling never sees
    // it. The window decides what Enter does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT enterPressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace qm
