/*
 * Installs a delegate on a list grid that starts each line editor with the cell's shown text. On
 * commit it passes changed text through the window's check and writes the result into the data
 * set's row, under the column's field.
 */
#include "core/platform/GridCellEditing.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/platform/GridColumns.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

namespace qm {
namespace {

class CellEditDelegate : public QStyledItemDelegate {
public:
    CellEditDelegate(ListGrid* grid, CellCheck check)
        : QStyledItemDelegate(grid), m_grid(grid), m_check(std::move(check))
    {
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(m_grid->model()->displayText(index.row(), index.column()));
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        DataSet* data = m_grid->dataSet();
        // Nothing is written when the editor is not a line edit or the grid has no active data
        // set.
        if (!line || !data || !data->isActive())
            return;
        const QString text = line->text();
        if (text == m_grid->model()->displayText(index.row(), index.column()))
            return;
        const QString field = m_grid->columns()->at(index.column()).field;
        // Without a check, the typed text is written as it is.
        const CellEdit edit = m_check ? m_check(field, text) : CellEdit{text, {}};
        if (!edit.refusal.isEmpty()) {
            showError(edit.refusal);
            return;
        }
        guarded([&] {
            // The current row is moved to the edited row first, because setFieldValue works on the
            // current row; both steps run under guarded.
            if (data->recNo() != index.row())
                data->setRecNo(index.row());
            data->setFieldValue(field, edit.value);
        });
    }

private:
    ListGrid* m_grid;
    CellCheck m_check;
};

} // namespace

void enableInPlaceEditing(ListGrid* grid, CellCheck check)
{
    // The model is made editable before the delegate is set; otherwise the view would open no
    // editor.
    grid->model()->setEditable(true);
    grid->view()->setItemDelegate(new CellEditDelegate(grid, std::move(check)));
    grid->view()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed);
}

} // namespace qm
