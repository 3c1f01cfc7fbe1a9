#pragma once

#include "core/data/GridFooter.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace qm {

// One column of a list grid, as a window describes it.
struct GridColumn {
    QString field;
    // Empty: the field name. "上级|下级" puts the upper title over the run of adjacent
    // columns that share it.
    QString title;
    int width = 64;          // screen pixels
    bool visible = true;
    QColor color;            // text colour; invalid: the grid's
    bool bold = false;
    GridFooter footer;
    // The text of a value in this column; empty: the grid's default (shortest decimal
    // text for numbers, empty for null).
    std::function<QString(const QVariant&)> format;

    QString caption() const { return title.isEmpty() ? field : title; }
};

// The common column: a field, its width and, when it differs from the field, its title.
inline GridColumn gridColumn(const QString& field, int width, const QString& title = {})
{
    GridColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    return c;
}

// The grid's own column collection: the column chooser and the window change visibility
// and widths here and the grid follows at once; the grid writes back widths the user
// drags and the order the user moves columns into.
class GridColumns : public QObject {
    Q_OBJECT
public:
    explicit GridColumns(QObject* parent = nullptr);

    int count() const { return int(m_columns.size()); }
    const GridColumn& at(int index) const { return m_columns.at(index); }
    QString caption(int index) const { return m_columns.at(index).caption(); }
    bool isVisible(int index) const { return m_columns.at(index).visible; }
    int width(int index) const { return m_columns.at(index).width; }
    // Index of the first column on this field (case-insensitive), -1 when none.
    int indexOf(const QString& field) const;

    void setVisible(int index, bool visible);
    void setWidth(int index, int width);   // negative widths count as 0

    // Column indexes in the order the grid shows them.
    const QList<int>& order() const { return m_order; }
    void setOrder(const QList<int>& order);   // ignored unless a permutation of the indexes

    // Replaces every column (their order back to index order). A column on the hidden key
    // of a table is left out: grids never show it.
    void reset(const QList<GridColumn>& columns);

Q_SIGNALS:
    void columnChanged(int index);   // visibility or width
    void columnsReset();

private:
    QList<GridColumn> m_columns;
    QList<int> m_order;
};

} // namespace qm
