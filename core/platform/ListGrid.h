#pragma once

#include "core/base/GridSnapshot.h"
#include "core/data/GridSort.h"
#include "core/platform/GridColumns.h"
#include "core/platform/GridHeaderView.h"
#include "core/platform/GridModel.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>

class QScrollBar;
class QTableView;

namespace qm {

class DataSet;
class GridFooterBar;

// The grid of a list window: the rows of an open data set under the columns the window
// describes, one whole row selected, the current row kept in step with the data set's
// both ways, a footer row (sums, counts, fixed texts over all rows) under the columns,
// and a title click that sorts the rows by the column (see toggleTitleSort).
//
// The grid only reads: it never edits a row. Exports, the print preview and the column
// chooser work on it from outside (GridExport.h, GridPrint.h, core/ui/dialogs/frmselectitem.h).
class ListGrid : public QFrame {
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr);
    ~ListGrid() override;

    void setDataSet(DataSet* data);
    DataSet* dataSet() const;

    // The columns in order. Without any the grid shows every field of the result (but a
    // table's hidden key) under its own name, each time the data set opens.
    void setColumns(const QList<GridColumn>& columns);
    GridColumns* columns() const { return m_columns; }
    // Index of the column on this field, -1 when none.
    int columnIndex(const QString& field) const { return m_columns->indexOf(field); }

    // The footer row shows when a column has a footer, unless the window decides.
    void setFooterVisible(bool visible);
    bool isFooterVisible() const;
    void setTitleVisible(bool visible);
    void setRowTint(GridRowTint tint);
    // On by default; off, a title click only signals titleClicked.
    void setTitleSortEnabled(bool enabled) { m_titleSort = enabled; }

    // Footer texts by column index.
    QStringList footerTexts() const { return m_footers; }
    QString footerText(int column) const { return m_footers.value(column); }

    SortMarker sortMarker(int column) const { return m_markers.marker(column); }
    // What a title click does: sorts by the column without querying again and moves its
    // marker; failures are swallowed (false).
    bool toggleTitleSort(int column);

    // The data set's current row, -1 when there is none.
    int currentRow() const;
    // The visible columns in the order they stand, all rows in the current order, and
    // the footer row when it shows.
    GridSnapshot snapshot() const;

    QTableView* view() const { return m_view; }
    GridModel* model() const { return m_model; }
    GridHeaderView* header() const { return m_header; }
    GridFooterBar* footerBar() const { return m_footer; }
    QScrollBar* horizontalScrollBar() const { return m_hbar; }

Q_SIGNALS:
    void currentRowChanged(int row);
    void titleClicked(int column);
    void rowDoubleClicked(int row);

protected:
    void changeEvent(QEvent* event) override;

private:
    void onOpened();
    void onColumnsReset();
    void applyColumn(int index);
    void onSectionResized(int logical, int oldSize, int newSize);
    void onSectionMoved();
    void onSectionClicked(int logical);
    void showCurrentRow(int row);
    void onViewCurrentChanged(const QModelIndex& current);
    void refreshFooters();
    void refreshGeometry();
    void syncScrollBar();
    QList<GridColumn> fieldColumns() const;

    GridColumns* m_columns;
    GridModel* m_model;
    QTableView* m_view;
    GridHeaderView* m_header;
    GridFooterBar* m_footer;
    QScrollBar* m_hbar;
    QPointer<DataSet> m_data;
    QList<QMetaObject::Connection> m_connections;
    GridSortMarkers m_markers;
    QStringList m_footers;
    bool m_autoColumns = true;
    std::optional<bool> m_footerVisible;
    bool m_titleSort = true;
    bool m_applying = false;
    bool m_syncing = false;
};

} // namespace qm
