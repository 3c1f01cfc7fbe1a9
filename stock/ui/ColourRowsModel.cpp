/*
 * Presents a list of colour rows as a flat table: column 0 holds the colour and columns 1 to
 * kSizeSlots hold the slot quantities. Header titles come from the stored size labels, with a
 * generic slot title where a label is empty. The shown data change only through setRows and
 * setLabels, and each emits the signals the views need to keep their layout.
 */
#include "stock/ui/ColourRowsModel.h"

#include "core/base/Format.h"

using namespace Qt::StringLiterals;

namespace qm {

ColourRowsModel::ColourRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

// Rows are removed and inserted rather than reset: a reset would make the views forget
// their hidden columns and widths.
void ColourRowsModel::setRows(const QList<ColourRow>& rows)
{
    // With the same row count, the rows are swapped in place and a single dataChanged over every
    // row and column makes the views repaint without any structural change.
    if (rows.size() == m_rows.size()) {
        m_rows = rows;
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, kSizeSlots));
        return;
    }
    // With a different count, all old rows are removed first and the new ones inserted after, so
    // going from 3 rows to 1 emits a removal of rows 0 to 2 and then an insertion of row 0.
    if (!m_rows.isEmpty()) {
        beginRemoveRows({}, 0, int(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
    }
    if (!rows.isEmpty()) {
        beginInsertRows({}, 0, int(rows.size()) - 1);
        m_rows = rows;
        endInsertRows();
    }
}

void ColourRowsModel::setLabels(const SizeLabels& labels)
{
    m_labels = labels;
    Q_EMIT headerDataChanged(Qt::Horizontal, 1, kSizeSlots);
}

double ColourRowsModel::slotSum(int slot) const
{
    double sum = 0;
    for (const ColourRow& r : m_rows)
        sum += r.quantity(slot);
    return sum;
}

int ColourRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ColourRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1 + kSizeSlots;
}

QVariant ColourRowsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ColourRow& row = m_rows.at(index.row());
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        if (column == 0)
            return row.colour;
        // Column n reads quantities[n-1]; an unset optional shows as an empty string, not as 0.
        const std::optional<double>& v = row.quantities[column - 1];
        return v ? shortestText(*v) : QString();
    }
    if (role == Qt::EditRole) {
        if (column == 0)
            return row.colour;
        const std::optional<double>& v = row.quantities[column - 1];
        return v ? QVariant(*v) : QVariant();
    }
    if (role == Qt::TextAlignmentRole && column > 0)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ColourRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return u"颜色"_s;
    if (section < 1 || section > kSizeSlots)
        return {};
    const QString& label = m_labels[section - 1];
    // A slot whose size set gives no label falls back to sizeSlotColumn's title for that section.
    return label.isEmpty() ? sizeSlotColumn(section) : label;
}

} // namespace qm
