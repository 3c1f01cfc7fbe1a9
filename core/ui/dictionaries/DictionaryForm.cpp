/*
 * Implements the shared add, edit, delete, save and cancel cycle for one-table dictionary windows
 * over ADOQuery1. setUpDictionary must run first: it shows the table through DictionaryGridModel,
 * wires the six tool bar buttons, and links the dataset's row changes to the grid selection and
 * the bound controls. loadControls fills the controls from the current row, and on save
 * writeControls writes them back after the required-text checks and before a duplicate-key look-up
 * against the table's unique keys. The m_syncing flag stops selection changes made by the code
 * from moving the dataset, and ButtonFlag switches between the browse and entry states.
 */
#include "core/ui/dictionaries/DictionaryForm.h"

#include "core/base/Format.h"
#include "core/base/ShownNumber.h"
#include "core/base/TypedName.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/schema/SchemaModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace qm {

// Cell editors of a grid that is its own entry surface: Enter keeps the typed text and
// moves on (synchronously, where Qt's own delegate would queue it), and 保存 or 取消 can
// settle an editor still open.
class DictionaryGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Called after Enter commits an editor; setUpDictionary points it at moveToNextColumn.
    std::function<void()> onEnter;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // Remembers the editor just opened so that 保存 and 取消 can settle it; only the most recent
        // editor is tracked.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        m_editor = editor;
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // Forgets the editor only when it is the tracked one, so destroying an older editor leaves
        // the newer one tracked.
        if (editor == m_editor)
            m_editor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void commitOpenEditor()
    {
        // The pointer is cleared before the signals are sent, so a second settle call reached
        // while closing finds nothing to commit again.
        if (QWidget* editor = m_editor) {
            m_editor = nullptr;
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, NoHint);
        }
    }

    void discardOpenEditor()
    {
        if (QWidget* editor = m_editor) {
            m_editor = nullptr;
            // RevertModelCache without commitData: the typed text is dropped and the model keeps
            // its value.
            Q_EMIT closeEditor(editor, RevertModelCache);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Only Enter in the tracked editor is taken over: the text is committed, the editor
            // closed and the cursor moved, all before the event returns; other keys get Qt's
            // handling.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == m_editor) {
                commitOpenEditor();
                if (onEnter)
                    onEnter();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    // A QPointer, so an editor deleted elsewhere reads as null; it is mutable because createEditor
    // and destroyEditor are const.
    mutable QPointer<QWidget> m_editor;
};

namespace {

// Doubles are written with up to 15 significant digits, so 0.1 shows as 0.1 and 1e20 as 1e+20; a
// null gives an empty string.
QString fieldText(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Line edits and plain-text edits become read-only but stay enabled; any other control is disabled
// instead.
void setReadOnly(QWidget* control, bool readOnly)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setReadOnly(readOnly);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setReadOnly(readOnly);
    else
        control->setEnabled(!readOnly);
}

} // namespace

DictionaryForm::DictionaryForm(QWidget* parent) : QDialog(parent)
{
    ADOQuery1 = new DataSet(this);
    ADOQuery2 = new DataSet(this);
}

DictionaryForm::~DictionaryForm() = default;

void DictionaryForm::setUpDictionary(const QString& statement, QTableView* grid,
                                     const QList<DictionaryColumn>& columns, const ToolBar& bar)
{
    m_statement = statement;
    m_grid = grid;
    m_bar = bar;
    m_model = new DictionaryGridModel(ADOQuery1, columns, this);
    m_delegate = new DictionaryGridDelegate(this);
    m_delegate->onEnter = [this] { moveToNextColumn(); };
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(m_delegate);
    // With edit triggers off, no cell editor opens on clicks or keys unless code asks for one.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // A width of zero or less keeps the header's default size for that column.
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).width > 0)
            m_grid->horizontalHeader()->resizeSection(c, columns.at(c).width);
    // The form filters the grid's own key events so that Enter can move across the columns when
    // m_enterMovesAcross is set.
    m_grid->installEventFilter(this);
    // A user's click on another row moves the dataset; gridRowChosen ignores the selection changes
    // made while m_syncing is set.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { gridRowChosen(current.row()); });

    // Every move of the dataset's current row puts the grid selection and the bound controls on
    // that row.
    connect(ADOQuery1, &DataSet::currentRowChanged, this, [this] {
        syncGridToData();
        loadControls();
    });
    connect(ADOQuery1, &DataSet::rowDataChanged, this, [this](int row) {
        // Skipped while writeControls sets fields, so writing one field does not reload the
        // controls and lose text not yet written; changes to other rows are ignored.
        if (!m_writing && row == ADOQuery1->recNo())
            loadControls();
    });

    // Enter belongs to the entry controls and the grid, never to a tool bar button.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(bar.add, &QPushButton::clicked, this, &DictionaryForm::BitBtn1Click);
    connect(bar.edit, &QPushButton::clicked, this, &DictionaryForm::BitBtn2Click);
    connect(bar.remove, &QPushButton::clicked, this, &DictionaryForm::BitBtn3Click);
    connect(bar.save, &QPushButton::clicked, this, &DictionaryForm::BitBtn4Click);
    connect(bar.cancel, &QPushButton::clicked, this, &DictionaryForm::BitBtn5Click);
    connect(bar.close, &QPushButton::clicked, this, &DictionaryForm::BitBtn6Click);
    // Starts in the browse state: add, edit and delete enabled, save and cancel disabled.
    ButtonFlag(true);
}

void DictionaryForm::bindControl(QWidget* control, const QString& field)
{
    // Binds the control as plain text, with no number limit.
    m_bindings.append(Binding{control, field, FieldKind::Text, 0});
}

void DictionaryForm::bindControl(QWidget* control, const QString& field, FieldKind kind, double limit)
{
    m_bindings.append(Binding{control, field, kind, limit});
}

void DictionaryForm::requireText(QWidget* control, const QString& message)
{
    m_checks.append(TextCheck{control, message});
}

QString DictionaryForm::controlText(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    return {};
}

void DictionaryForm::setControlText(QWidget* control, const QString& text)
{
    // Text that is already shown is not set again, so the control's editing state is left alone.
    if (controlText(control) == text)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A text not in the list gives index -1, which clears the choice; an editable combo then
        // shows the text itself.
        const int item = combo->findText(text);
        combo->setCurrentIndex(item);
        if (item < 0 && combo->isEditable())
            combo->setEditText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(text);
    }
}

bool DictionaryForm::isEditing() const
{
    return ADOQuery1->state() == DataSet::State::Edit || ADOQuery1->state() == DataSet::State::Insert;
}

QWidget* DictionaryForm::controlFor(const QString& field) const
{
    // Fields are matched case-insensitively, and the first binding of a field wins.
    for (const Binding& b : m_bindings)
        if (b.field.compare(field, Qt::CaseInsensitive) == 0)
            return b.control;
    return nullptr;
}

QWidget* DictionaryForm::firstEntryControl() const
{
    // Hidden controls are skipped, so focus goes to the first visible bound control.
    for (const Binding& b : m_bindings)
        if (b.control && !b.control->isHidden())
            return b.control;
    return nullptr;
}

void DictionaryForm::showDbError(const DbError& error)
{
    showFailure(error);
}

void DictionaryForm::ButtonFlag(bool browse)
{
    m_browsing = browse;
    m_bar.add->setEnabled(browse);
    m_bar.edit->setEnabled(browse);
    m_bar.remove->setEnabled(browse);
    m_bar.save->setEnabled(!browse);
    m_bar.cancel->setEnabled(!browse);
    for (const Binding& b : std::as_const(m_bindings)) {
        if (!b.control)
            continue;
        // With m_readOnlyWhileBrowsing, bound controls stay enabled and become read-only only
        // while browsing; otherwise they are disabled until an add or edit begins.
        if (m_readOnlyWhileBrowsing) {
            b.control->setEnabled(true);
            setReadOnly(b.control, browse);
        } else {
            b.control->setEnabled(!browse);
        }
    }
    // The hook runs last, after the buttons and controls have their new state.
    buttonFlagChanged(browse);
}

void DictionaryForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show requested by the program resets the form; a spontaneous show from the window
    // system keeps any entry in progress.
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void DictionaryForm::FormShow()
{
    beforeShow();
    // An editor left open from the previous showing is dropped, not committed.
    if (m_delegate)
        m_delegate->discardOpenEditor();
    ButtonFlag(true);
    reopen();
}

void DictionaryForm::reopen()
{
    guarded([&] {
        // The reopen runs quietly, so selection changes during it do not reposition the dataset;
        // the grid and controls are synced explicitly afterwards.
        QScopedValueRollback<bool> quiet(m_syncing, true);
        // Closing first drops a change left pending when the window was closed.
        ADOQuery1->close();
        ADOQuery1->setSql(m_statement);
        ADOQuery1->open();
    });
    syncGridToData();
    loadControls();
}

void DictionaryForm::printDictionary()
{
    // A grid of its own, never shown, with every column of the table (but the hidden key),
    // whatever the window's grid shows.
    ListGrid all(this);
    all.hide();
    all.setDataSet(ADOQuery1);
    showGridPrintPreview(all);
}

void DictionaryForm::BitBtn1Click()
{
    // Ignored outside the browse state, so a second 添加 cannot start a row while one is pending.
    if (!m_browsing)
        return;
    guarded([&] {
        {
            // Only the append itself is quiet; rowAppended and the switch of the buttons run after
            // the quiet scope has ended.
            QScopedValueRollback<bool> quiet(m_syncing, true);
            ADOQuery1->append();
        }
        rowAppended();
        ButtonFlag(false);
        if (QWidget* first = firstEntryControl())
            first->setFocus();
    });
}

void DictionaryForm::BitBtn2Click()
{
    // Needs an open query with a current row, so an empty list gives nothing to edit.
    if (!m_browsing || !ADOQuery1->isActive() || ADOQuery1->recNo() < 0)
        return;
    guarded([&] {
        ADOQuery1->edit();
        ButtonFlag(false);
        if (m_focusOnEdit)
            if (QWidget* first = firstEntryControl())
                first->setFocus();
    });
}

void DictionaryForm::BitBtn3Click()
{
    if (!m_browsing || !ADOQuery1->isActive() || ADOQuery1->recNo() < 0)
        return;
    guarded([&] {
        // mayDelete is asked before the confirmation, so a refusal shows no question.
        if (!mayDelete())
            return;
        if (services().messageDlg(m_deleteQuestion, m_deleteIcon, MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
        QScopedValueRollback<bool> quiet(m_syncing, true);
        removeCurrentRow();
    });
    // Runs even when the delete was refused or failed, so the grid and controls show the dataset's
    // current row in every case.
    syncGridToData();
    loadControls();
}

void DictionaryForm::removeCurrentRow()
{
    ADOQuery1->remove();
}

void DictionaryForm::postCurrentRow()
{
    ADOQuery1->post();
}

void DictionaryForm::BitBtn4Click()
{
    // Only a pending add or edit can be saved.
    if (m_browsing || !isEditing())
        return;
    // An open cell editor is committed first, so that its text reaches the model before the checks
    // read it.
    m_delegate->commitOpenEditor();
    if (!validate())
        return;
    guarded([&] {
        // writeControls reports its own refusal and focuses the control, and the row stays
        // pending.
        if (!writeControls())
            return;
        QString value;
        // Looked up before posting, so a taken name is refused with its field focused rather than
        // as a database error.
        QString taken = duplicateKeyField(&value);
        if (!taken.isEmpty()) {
            reportDuplicate(taken, value);
            return;
        }
        const bool posted = qm::guarded([&] { postCurrentRow(); },
                                    [&](const DbError& e) {
                                        // A row another desk deleted meanwhile: nothing is
                                        // pending any more and the list was read again.
                                        if (!isEditing()) {
                                            showDbError(e);
                                            return;
                                        }
                                        // Another program may have taken the name between the
                                        // look-up and the post.
                                        taken = duplicateKeyField(&value);
                                        if (!taken.isEmpty())
                                            reportDuplicate(taken, value);
                                        else
                                            reportPostFailure(e);
                                    });
        // After a failed post the form stays in the entry state while the row is still pending,
        // and returns to browsing once the dataset has left editing.
        if (!posted) {
            if (!isEditing())
                ButtonFlag(true);
            return;
        }
        // An empty m_savedMessage makes the save silent.
        if (!m_savedMessage.isEmpty())
            services().messageDlg(m_savedMessage, m_savedIcon, MsgButtons::Ok);
        ButtonFlag(true);
    });
}

void DictionaryForm::BitBtn5Click()
{
    // Unlike the other buttons this is not gated on the state; the grid, controls and buttons are
    // resynced whatever the cancel did.
    m_delegate->discardOpenEditor();
    guarded([&] {
        QScopedValueRollback<bool> quiet(m_syncing, true);
        ADOQuery1->cancel();
    });
    syncGridToData();
    loadControls();
    ButtonFlag(true);
}

void DictionaryForm::BitBtn6Click()
{
    close();
}

bool DictionaryForm::validate()
{
    for (const TextCheck& c : std::as_const(m_checks)) {
        if (!c.control)
            continue;
        // Text is judged through typedName; the first failing check shows its message, focuses its
        // control and stops the remaining checks.
        if (typedName(controlText(c.control)).isEmpty()) {
            showWarning(c.message);
            c.control->setFocus();
            return false;
        }
    }
    return true;
}

bool DictionaryForm::requireBoth(QWidget* first, QWidget* second, const QString& message)
{
    // The first empty control gets the focus, so with both empty it is first.
    const bool firstEmpty = typedName(controlText(first)).isEmpty();
    if (!firstEmpty && !typedName(controlText(second)).isEmpty())
        return true;
    showError(message);
    (firstEmpty ? first : second)->setFocus();
    return false;
}

std::optional<double> DictionaryForm::numberIn(QWidget* control, double limit)
{
    const QString text = controlText(control);
    // A refusal reports the text against the limit and focuses the control.
    if (const std::optional<double> d = parseQuantity(text, limit))
        return d;
    showError(numberRefusalMessage(text, limit));
    control->setFocus();
    return std::nullopt;
}

bool DictionaryForm::checkDiscount(QWidget* control, const QString& tooHighMessage, const QString& tooLowMessage)
{
    const QString text = controlText(control);
    // Below zero is checked first; an empty tooHighMessage turns the upper check off, so then only
    // negative discounts are refused.
    const QString refusal = isDiscountBelowZero(text)                                 ? tooLowMessage
                            : !tooHighMessage.isEmpty() && isDiscountAboveOne(text) ? tooHighMessage
                                                                                    : QString();
    if (refusal.isEmpty())
        return true;
    showWarning(refusal);
    control->setFocus();
    return false;
}

void DictionaryForm::reportDuplicate(const QString& field, const QString& value)
{
    // Only the value is quoted; focus goes to the control bound to the field, when there is one.
    showWarning(u"“%1”已经存在，不能重复！"_s.arg(typedEcho(value)));
    if (QWidget* control = controlFor(field))
        control->setFocus();
}

void DictionaryForm::reportPostFailure(const DbError& error)
{
    showDbError(error);
}

void DictionaryForm::loadControls()
{
    // Without a current row every bound control is cleared, and so is a control whose field is
    // absent from the query.
    const bool hasRow = ADOQuery1->isActive() && ADOQuery1->recNo() >= 0;
    for (const Binding& b : std::as_const(m_bindings)) {
        if (!b.control)
            continue;
        QString text;
        if (hasRow) {
            const int column = ADOQuery1->fieldIndex(b.field);
            if (column >= 0)
                text = fieldText(ADOQuery1->currentValue(column));
        }
        setControlText(b.control, text);
    }
    // rowShown runs after every load, so subclasses can fill controls that are not bound.
    rowShown();
}

bool DictionaryForm::writeControls()
{
    // Holds m_writing for the whole loop; the rollback restores it on every return, including a
    // refusal.
    QScopedValueRollback<bool> writing(m_writing, true);
    for (const Binding& b : std::as_const(m_bindings)) {
        if (!b.control)
            continue;
        const int column = ADOQuery1->fieldIndex(b.field);
        if (column < 0)
            continue;
        const QString stored = fieldText(ADOQuery1->currentValue(column));
        QString text = controlText(b.control);
        if (b.kind == FieldKind::Text) {
            // Unchanged text is not written, so the field is not marked modified and
            // duplicateKeyField skips keys the user did not touch.
            if (text == stored)
                continue;
            // A null text is stored as an empty string, never as a null field.
            if (text.isNull())
                text = u""_s;
            ADOQuery1->setFieldValue(b.field, text);
            continue;
        }
        // A number box left as shown is not written: a figure stored beyond the box's size
        // (data carried over) stays as it is and does not stop the save.
        if (leftAsShown(stored, text))
            continue;
        const QString number = text.trimmed();
        // Number fields go through numberIn, which reports and focuses on a refusal; the remaining
        // kind is an integer bounded by int(limit).
        if (b.kind == FieldKind::Number) {
            const std::optional<double> d = numberIn(b.control, b.limit);
            if (!d)
                return false;
            ADOQuery1->setFieldValue(b.field, *d);
            continue;
        }
        const std::optional<int> n = parseInteger(text, int(b.limit));
        if (!n) {
            // A value too large gets the limit message with the trimmed text quoted; anything else
            // is named as not an integer.
            showError(isTooLarge(text, b.limit) ? limitMessage(u"“"_s + typedEcho(number) + u"”"_s, b.limit)
                                                : u"“%1”不是有效的整数！"_s.arg(typedEcho(text)));
            b.control->setFocus();
            return false;
        }
        ADOQuery1->setFieldValue(b.field, *n);
    }
    return true;
}

QString DictionaryForm::duplicateKeyField(QString* value) const
{
    const TableDef* table = findTable(ADOQuery1->updateTable());
    // No check is made for a table the schema does not know, or when no row is pending.
    if (!table || !isEditing())
        return {};
    const bool editing = ADOQuery1->state() == DataSet::State::Edit;
    for (const QStringList& key : table->uniques) {
        // An edit writes only the fields changed here: a key left as the list showed it stays
        // the row's stored one, though another desk may have given the shown value to a row
        // of its own since.
        const auto changedHere = [&](const QString& field) { return ADOQuery1->isModified(field); };
        // For example, editing only the code leaves a name key unchecked, even if another row now
        // holds that name.
        if (editing && std::none_of(key.begin(), key.end(), changedHere))
            continue;
        QStringList terms;
        QVariantList params;
        for (const QString& field : key) {
            const int column = ADOQuery1->fieldIndex(field);
            const QVariant v = column >= 0 ? ADOQuery1->currentValue(column) : QVariant();
            terms << u"["_s + field + u"]=?"_s;
            // A null key field is compared as an empty string.
            params << (v.isNull() ? QVariant(u""_s) : v);
        }
        const int keyColumn = ADOQuery1->fieldIndex(table->key);
        // An edited row is excluded by its key so that it does not match itself; an appended row
        // has no stored row to exclude.
        if (editing && keyColumn >= 0) {
            terms << u"["_s + table->key + u"]<>?"_s;
            params << ADOQuery1->currentValue(keyColumn);
        }
        const QString sql = u"select count(*) from ["_s + table->name + u"] where "_s
                          + terms.join(u" and "_s);
        if (ADOQuery1->database().scalar(sql, params).toInt() > 0) {
            // The value reported is the first key field's, and the first field names the control
            // to focus.
            if (value)
                *value = fieldText(params.first());
            return key.first();
        }
    }
    return {};
}

void DictionaryForm::syncGridToData()
{
    if (!m_grid)
        return;
    QScopedValueRollback<bool> quiet(m_syncing, true);
    const int row = ADOQuery1->isActive() ? ADOQuery1->recNo() : -1;
    // No current row, or one outside the model, clears the selection so that no row is
    // highlighted.
    if (row < 0 || row >= m_model->rowCount()) {
        m_grid->selectionModel()->clear();
        return;
    }
    // Keeps the current column, and uses column 0 when there is no current index.
    const int column = qMax(0, m_grid->currentIndex().column());
    m_grid->setCurrentIndex(m_model->index(row, column));
}

void DictionaryForm::gridRowChosen(int row)
{
    // Ignores moves made by the code, moves to the row already current, and any move while no
    // query is open.
    if (m_syncing || !ADOQuery1->isActive() || row < 0 || row == ADOQuery1->recNo())
        return;
    // The pending row stays current until it is saved or cancelled: moving away would
    // post it past the checks.
    if (isEditing()) {
        // Puts the selection back on the pending row.
        syncGridToData();
        return;
    }
    guarded([&] { ADOQuery1->setRecNo(row); });
}

void DictionaryForm::moveToNextColumn()
{
    const int row = ADOQuery1->recNo();
    const int columns = m_model->columnCount();
    if (row < 0 || columns == 0)
        return;
    // Wraps around: from the last of 3 columns, (2 + 1) % 3 gives column 0 on the same row.
    const int next = (qMax(0, m_grid->currentIndex().column()) + 1) % columns;
    m_grid->setCurrentIndex(m_model->index(row, next));
}

bool DictionaryForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on the grid itself, not on an open editor, moves across only when m_enterMovesAcross
    // is set; otherwise the grid's default handling runs.
    if (watched == m_grid && m_enterMovesAcross && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            moveToNextColumn();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace qm
