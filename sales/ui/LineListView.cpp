#include "sales/ui/LineListView.h"

#include "sales/SaleLine.h"

#include <QItemSelectionModel>
#include <QTreeView>

namespace qm {

int lineCount(const QTreeView* list)
{
    return list->model()->rowCount(list->rootIndex());
}

QStringList lineTexts(const QTreeView* list, int row)
{
    QStringList texts;
    for (int f = 0; f < SaleLine::FieldCount; ++f)
        texts << list->model()->index(row, f, list->rootIndex()).data().toString();
    return texts;
}

int selectedRow(const QTreeView* list)
{
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

} // namespace qm
