#pragma once

#include "core/base/GridSnapshot.h"
#include "core/data/DataSet.h"
#include "core/data/GridSort.h"
#include "core/platform/GridColumns.h"
#include "core/platform/GridHeaderView.h"
#include "core/platform/GridModel.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QScrollBar;
class QTableView;

namespace qm {

class GridFooterBar;
struct GridFooterColumn;

// The grid of a list window: the rows of an open data set under the columns the window
// describes, one whole row selected, the current row kept in step with the data set's
// both ways, a footer row (sums, counts, fixed texts over all rows) under the columns,
// and a title click that sorts the rows by the column (see toggleTitleSort).
//
// The grid only reads: it never edits a row. Exports, the print preview and the column
// chooser work on it from outside (GridExport.h, GridPrint.h, core/ui/dialogs/frmselectitem.h).
//
// Large-result mode, for lists that can grow without bound (sale lines, registers, logs,
// the stock of a large catalogue): call setLargeResult once, before the data set opens,
// and open the data set as always. A result of up to LargeResult::memoryLimit rows
// behaves exactly as without the mode. A larger one
//  - is read in pages as the grid scrolls (the data set's recordCount() is the whole
//    count, value() of a row not yet read reads its page), only the fields of the shown
//    columns plus the extra fields the window reads itself (its tint, its current-row
//    handlers); showing another column through the chooser reads the result again;
//  - shows its first rows before it is counted: the count and the footer sums come from
//    one aggregate statement over the same condition that runs beside them, on a second
//    connection (a million rows take a second to sum), and the window answers keys and
//    clicks meanwhile; the rows past the first ones, the scroll range and the footer's
//    counts and sums follow when it is in, and footerTexts()/snapshot() wait for it;
//  - sorts on a title click with an "order by" in the database (markers as always; the
//    current row goes back to the first);
//  - cannot append or edit rows (they throw) nor be re-sorted in memory; removing the
//    current row deletes it by its table's key, as always.
// Exports and print read the rows from the database as they write or paint them (heading,
// forEachRowText): a large result never stands in memory whole.
// Example: grid->setLargeResult({}, {u"ID"_s, u"库存总量"_s}); data->open();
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
    void setRowColour(GridRowColour colour);
    // On by default; off, a title click only signals titleClicked.
    void setTitleSortEnabled(bool enabled) { m_titleSort = enabled; }
    // See the class comment; mode.fields is made of the shown columns and extraFields, and
    // mode.sums of the fields the footer sums.
    void setLargeResult(const LargeResult& mode = {}, const QStringList& extraFields = {});

    // Footer texts by column index (counts and sums still under way are waited for).
    QStringList footerTexts() const;
    QString footerText(int column) const { return footerTexts().value(column); }
    // Whether the footer's counts and sums wait for the count of a large result.
    bool footersPending() const { return m_footersPending; }

    SortMarker sortMarker(int column) const { return m_markers.marker(column); }
    // What a title click does: sorts by the column without querying again and moves its
    // marker; failures are swallowed (false).
    bool toggleTitleSort(int column);

    // The data set's current row, -1 when there is none.
    int currentRow() const;
    // The visible columns in the order they stand, all rows in the current order, and
    // the footer row when it shows.
    GridSnapshot snapshot() const;
    // snapshot() without its rows, and those rows one at a time: a large result is read
    // from the database as it goes, never held whole (see DataSet::forEachRow). False
    // from `row` stops.
    GridSnapshot heading() const;
    void forEachRowText(const std::function<bool(const QStringList& cells)>& row) const;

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
    void finishFooters() const;
    void footerSpecs(QList<GridFooterColumn>& specs, QList<bool>& right) const;
    void refreshGeometry();
    void syncScrollBar();
    QList<GridColumn> fieldColumns() const;
    QList<int> shownColumns() const;
    void applyLargeResult();

    GridColumns* m_columns;
    GridModel* m_model;
    QTableView* m_view;
    GridHeaderView* m_header;
    GridFooterBar* m_footer;
    QScrollBar* m_hbar;
    QPointer<DataSet> m_data;
    QList<QMetaObject::Connection> m_connections;
    GridSortMarkers m_markers;
    mutable QStringList m_footers;
    mutable bool m_footersPending = false;
    bool m_autoColumns = true;
    std::optional<bool> m_footerVisible;
    bool m_titleSort = true;
    std::optional<LargeResult> m_large;
    QStringList m_largeExtra;
    bool m_applying = false;
    bool m_syncing = false;
};

} // namespace qm
