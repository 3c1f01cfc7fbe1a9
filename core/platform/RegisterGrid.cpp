/*
 * Makes a list grid editable in place, writing typed text through the grid's data set. The
 * delegate builds each cell's editor from the grid's pick lists and, when Enter walks, commits the
 * text and hands Enter to enterPressed; the grid's own event filter does the same for Enter on the
 * table with no editor open. Model writes arrive through setCellText, which runs the cell check
 * and moves the data set to the row before storing. Data set calls run inside guarded, and postRow
 * judges from the data set's state after post whether the row is still pending.
 */
#include "core/platform/RegisterGrid.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/platform/GridModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

namespace qm {
namespace {

// Cell editors: an editable drop-down on a column with a pick list, a line box elsewhere;
// Enter stores the text and, where the grid walks, walks on as Enter on the grid does.
class RegisterDelegate : public QStyledItemDelegate {
public:
    explicit RegisterDelegate(RegisterGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // The column's field name, not its title, chooses the editor, since pick lists are keyed
        // by field.
        const QStringList items = m_grid->pickList(m_grid->columns()->at(index.column()).field);
        if (items.isEmpty())
            return new QLineEdit(parent);
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        // NoInsert keeps typed text out of the list: it is stored in the cell but not added as a
        // new item.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(items);
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setEditText(text);
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // createEditor makes only these two kinds of editor, so a widget that is not a combo box
        // is a line box.
        const QString text = qobject_cast<QComboBox*>(editor) ? static_cast<QComboBox*>(editor)->currentText()
                                                              : static_cast<QLineEdit*>(editor)->text();
        // Unchanged text is not written, so merely opening and leaving a cell writes nothing to
        // the data set.
        if (text != index.data(Qt::EditRole).toString())
            model->setData(index, text, Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && m_grid->enterWalks() && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Committing before closing puts the text through setCellText before enterPressed
                // moves the current cell.
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_grid->enterPressed();
                // Consumed, so that the view does not also see this Enter and walk a second time.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    RegisterGrid* m_grid;
};

} // namespace

RegisterGrid::RegisterGrid(QWidget* parent) : ListGrid(parent)
{
    // The grid is the delegate's parent and so owns it.
    view()->setItemDelegate(new RegisterDelegate(this));
    view()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    view()->setSelectionBehavior(QAbstractItemView::SelectItems);
    view()->installEventFilter(this);
    // Every edit the model receives is routed to setCellText, whose false result refuses the edit.
    model()->setCellWriter([this](int row, int column, const QString& text) {
        return setCellText(row, column, text);
    });
    // A title click sorts, which saves the row being edited first: its refusal is shown
    // here, where the sort itself would only fail quietly.
    connect(this, &ListGrid::titleClicked, this, [this] { postRow(); });
}

RegisterGrid::~RegisterGrid() = default;

void RegisterGrid::setPickList(const QString& field, const QStringList& items)
{
    // Lower-cased, so that pickList finds a field whatever the case of its name.
    m_picks.insert(field.toLower(), items);
}

QList<int> RegisterGrid::shownColumns() const
{
    QList<int> out;
    // Walks visual positions, so dragged columns come in their shown order and hidden sections are
    // skipped.
    for (int v = 0; v < header()->count(); ++v) {
        const int logical = header()->logicalIndex(v);
        if (!header()->isSectionHidden(logical))
            out << logical;
    }
    return out;
}

int RegisterGrid::currentColumn() const
{
    const QModelIndex current = view()->currentIndex();
    return current.isValid() ? current.column() : -1;
}

void RegisterGrid::setCurrentCell(int row, int column)
{
    const QModelIndex index = model()->index(row, column);
    if (!index.isValid())
        return;
    view()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    view()->scrollTo(index);
}

bool RegisterGrid::appendRow()
{
    DataSet* data = dataSet();
    if (!data || !data->isActive())
        return false;
    const bool ok = guarded([&] {
        data->append();
        // The new-row values are set in the order returned; when guarded gives false no cell is
        // made current.
        if (m_newRow)
            for (const auto& [field, value] : m_newRow())
                data->setFieldValue(field, value);
    });
    if (!ok)
        return false;
    const QList<int> shown = shownColumns();
    // recNo after append is taken as the new row's index; a grid with every column hidden gets the
    // row without a current cell.
    if (!shown.isEmpty())
        setCurrentCell(data->recNo(), shown.first());
    return true;
}

bool RegisterGrid::setCellText(int row, int column, const QString& text)
{
    DataSet* data = dataSet();
    // column is a model column, checked against the grid's columns before it is used as an index.
    if (!data || !data->isActive() || column < 0 || column >= columns()->count())
        return false;
    const QString field = columns()->at(column).field;
    QVariant value = text;
    if (m_check) {
        QString refusal;
        const std::optional<QVariant> checked = m_check(field, text, &refusal);
        if (!checked) {
            // The refusal is shown and the edit dropped before the data set is touched.
            showError(refusal);
            return false;
        }
        value = *checked;
    }
    return guarded([&] {
        // The model's row may differ from the data set's current record; moving first makes the
        // value land on the edited row.
        if (data->recNo() != row)
            data->setRecNo(row);
        data->setFieldValue(field, value);
    });
}

bool RegisterGrid::postRow()
{
    DataSet* data = dataSet();
    // True: with no open list there is nothing pending.
    if (!data || !data->isActive())
        return true;
    // guarded's own result is ignored; the state left after post decides whether the row is still
    // pending.
    guarded([&] { data->post(); });
    // A row another desk deleted is refused as well, but leaves nothing pending: the list
    // was read again without it.
    return data->state() != DataSet::State::Edit && data->state() != DataSet::State::Insert;
}

void RegisterGrid::postOrDropRow()
{
    // dataSet() cannot be null here, since postRow gives true for a missing data set.
    if (!postRow())
        dataSet()->cancel();
}

void RegisterGrid::enterPressed()
{
    DataSet* data = dataSet();
    // An empty list has no current row to walk from.
    if (!data || !data->isActive() || data->isEmpty())
        return;
    const QList<int> shown = shownColumns();
    if (shown.isEmpty())
        return;
    const int row = data->recNo();
    // Example: shown columns [0, 2, 3] with column 2 current give at = 1, so column 3 becomes
    // current; from column 3 at = 2 is the last and a row is appended; a hidden or missing current
    // column (-1) gives at = -1 and appends as well.
    const qsizetype at = shown.indexOf(currentColumn());
    if (at >= 0 && at + 1 < shown.size()) {
        setCurrentCell(row, shown.at(at + 1));
        return;
    }
    appendRow();
}

bool RegisterGrid::eventFilter(QObject* watched, QEvent* event)
{
    // An open editor takes its keys itself (the delegate walks on from there).
    if (m_enterWalks && watched == view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterPressed();
            return true;
        }
    }
    // Other keys and other watched objects go to ListGrid's own filter.
    return ListGrid::eventFilter(watched, event);
}

} // namespace qm
