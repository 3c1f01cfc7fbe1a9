/*
 * Keeps m_meta, the keys and changed flags, parallel to the base model's rows(): setEditedRows
 * loads both lists, deleteRow removes a row from both and records its stored key, setData flags a
 * row once the base model has taken the edit, and editedRows copies the current row values back
 * into the metadata.
 */
#include "stock/ui/StockColourRowsModel.h"

namespace qm {

StockColourRowsModel::StockColourRowsModel(QObject* parent) : PurchaseEntryModel(parent) {}

void StockColourRowsModel::setEditedRows(const QList<EditedColourRow>& rows)
{
    m_meta = rows;
    // A new load starts with no deletions pending.
    m_deleted.clear();
    QList<ColourRow> plain;
    for (const EditedColourRow& r : rows)
        plain << r.row;
    setRows(plain);
}

QList<EditedColourRow> StockColourRowsModel::editedRows() const
{
    QList<EditedColourRow> out = m_meta;
    // Relies on rows() and m_meta having the same length, which every method here keeps.
    for (int i = 0; i < out.size(); ++i)
        out[i].row = rows().at(i);
    return out;
}

void StockColourRowsModel::deleteRow(int row)
{
    if (row < 0 || row >= m_meta.size())
        return;
    // Rows added in the editor have no key, so deleting them records nothing.
    if (m_meta.at(row).key)
        m_deleted << *m_meta.at(row).key;
    m_meta.removeAt(row);
    removeRowAt(row);
}

bool StockColourRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // A rejected edit leaves the row's changed flag as it was.
    if (!PurchaseEntryModel::setData(index, value, role))
        return false;
    m_meta[index.row()].changed = true;
    return true;
}

} // namespace qm
