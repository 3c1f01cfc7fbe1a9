/*
 * Holds a grid's column list and its display order. Visibility and width setters emit
 * columnChanged only when the value actually changes and the index is valid. reset rebuilds both
 * lists and emits columnsReset.
 */
#include "core/platform/GridColumns.h"

#include "core/schema/SchemaModel.h"

#include <algorithm>

namespace qm {

GridColumns::GridColumns(QObject* parent) : QObject(parent) {}

int GridColumns::indexOf(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void GridColumns::setVisible(int index, bool visible)
{
    if (index < 0 || index >= m_columns.size() || m_columns[index].visible == visible)
        return;
    m_columns[index].visible = visible;
    Q_EMIT columnChanged(index);
}

void GridColumns::setWidth(int index, int width)
{
    width = std::max(width, 0);
    if (index < 0 || index >= m_columns.size() || m_columns[index].width == width)
        return;
    m_columns[index].width = width;
    Q_EMIT columnChanged(index);
}

void GridColumns::setOrder(const QList<int>& order)
{
    if (order.size() != m_columns.size())
        return;
    QList<int> sorted = order;
    // Sorting and comparing with 0..n-1 accepts only permutations: {2,0,1} sorts to {0,1,2} and is
    // kept, {0,0,2} fails at position 1. No signal is emitted either way.
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < sorted.size(); ++i)
        if (sorted.at(i) != i)
            return;
    m_order = order;
}

void GridColumns::reset(const QList<GridColumn>& columns)
{
    m_columns.clear();
    // Columns on a hidden key are dropped here, so every index counts only the kept columns.
    for (const GridColumn& c : columns)
        if (!isHiddenColumn(c.field))
            m_columns.append(c);
    m_order.clear();
    for (int i = 0; i < m_columns.size(); ++i)
        m_order.append(i);
    Q_EMIT columnsReset();
}

} // namespace qm
