/*
 * Builds a list window's grid: a table view with a sort-marking header, a footer bar, and an outer
 * horizontal scroll bar that mirrors the table's hidden one, all stacked in the frame. The column
 * list (GridColumns) drives the header's order, widths and hiding, and the user's drags and
 * resizes flow back into it; m_applying stops that echo. The data set's signals refresh the
 * footers and the selected row, and a row chosen in the view moves the data set's record;
 * m_syncing stops that echo. Large-result settings are rebuilt from the columns whenever the
 * columns change.
 */
#include "core/platform/ListGrid.h"

#include "core/base/Guarded.h"
#include "core/data/DataSet.h"
#include "core/platform/GridFooterBar.h"
#include "core/platform/GridHeaderView.h"
#include "core/schema/SchemaModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace qm {

namespace {

// Width in pixels of each column made from a result's fields when the window sets no columns.
constexpr int kAutoColumnWidth = 80;

// The table of the grid. Its own horizontal scroll bar stays hidden: the grid shows one
// under the footer row instead, kept in step with this one after every layout pass.
class GridTableView : public QTableView {
public:
    using QTableView::QTableView;
    // Runs after every layout pass; the grid sets it to copy the range onto its outer scroll bar,
    // and its destructor clears it.
    std::function<void()> afterGeometries;
    // Gives the grid access to the protected updateGeometries, so it can force a layout pass after
    // its columns or footer change.
    void refreshGeometries() { updateGeometries(); }

protected:
    void updateGeometries() override
    {
        // The base pass runs first, so the inner scroll bar's range is already current when the
        // callback reads it.
        QTableView::updateGeometries();
        if (afterGeometries)
            afterGeometries();
    }
};

} // namespace

ListGrid::ListGrid(QWidget* parent)
    : QFrame(parent), m_columns(new GridColumns(this)), m_model(new GridModel(m_columns, this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    auto* view = new GridTableView(this);
    m_view = view;
    m_header = new GridHeaderView(view);
    // The header paints its markers from m_markers, which the grid owns; toggleTitleSort repaints
    // the header after changing them.
    m_header->setSortMarkers(&m_markers);
    view->setHorizontalHeader(m_header);
    view->setModel(m_model);
    view->setFrameShape(QFrame::NoFrame);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The inner bar never shows; m_hbar, laid out under the footer, stands in for it.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setMinimumSectionSize(8);
    // Rows get a fixed height of the font's height plus six pixels; changeEvent recomputes it when
    // the font changes.
    view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    view->afterGeometries = [this] { syncScrollBar(); };

    m_footer = new GridFooterBar(view, m_header, this);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    // Shown only by syncScrollBar, when the inner range is not empty.
    m_hbar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives all spare height to the table, while the footer and the bar keep their own
    // heights.
    layout->addWidget(view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_hbar);
    // refreshGeometry decides later whether the footer shows.
    m_footer->hide();

    QScrollBar* inner = view->horizontalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, this, &ListGrid::syncScrollBar);
    // The two bars set each other's value; setValue emits only on a real change, so the exchange
    // stops after one round.
    connect(inner, &QScrollBar::valueChanged, m_hbar, &QScrollBar::setValue);
    connect(m_hbar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);

    connect(m_columns, &GridColumns::columnsReset, this, &ListGrid::onColumnsReset);
    connect(m_columns, &GridColumns::columnChanged, this, &ListGrid::applyColumn);
    connect(m_header, &QHeaderView::sectionResized, this, &ListGrid::onSectionResized);
    connect(m_header, &QHeaderView::sectionMoved, this, &ListGrid::onSectionMoved);
    connect(m_header, &QHeaderView::sectionClicked, this, &ListGrid::onSectionClicked);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onViewCurrentChanged(current); });
    connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            Q_EMIT rowDoubleClicked(index.row());
    });
    // The model starts from the grid's font; changeEvent passes on any later change.
    m_model->setBaseFont(font());
}

ListGrid::~ListGrid()
{
    // The view and its scroll bar outlive this object's own part while QWidget deletes
    // the children; their last layout pass must not call back into a grid half gone.
    static_cast<GridTableView*>(m_view)->afterGeometries = nullptr;
    disconnect(m_view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &ListGrid::syncScrollBar);
    // The data-set connections end here too, so a data set that outlives the grid sends it
    // nothing.
    for (const auto& c : m_connections)
        disconnect(c);
}

DataSet* ListGrid::dataSet() const
{
    return m_data;
}

void ListGrid::setDataSet(DataSet* data)
{
    // The previous data set's signals must stop reaching the grid before another one is taken.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_data = data;
    // The model hears of every change first, so the rows are in place when the grid
    // selects the current one or sums the footers.
    m_model->setDataSet(data);
    if (data) {
        m_connections = {
            connect(data, &DataSet::opened, this, &ListGrid::onOpened),
            connect(data, &DataSet::closed, this, &ListGrid::refreshFooters),
            connect(data, &DataSet::rowInserted, this, &ListGrid::refreshFooters),
            connect(data, &DataSet::rowRemoved, this, &ListGrid::refreshFooters),
            connect(data, &DataSet::rowDataChanged, this, &ListGrid::refreshFooters),
            connect(data, &DataSet::counted, this, &ListGrid::refreshFooters),
            connect(data, &DataSet::currentRowChanged, this, &ListGrid::showCurrentRow),
        };
    }
    // Does nothing unless setLargeResult was called and there is a data set.
    applyLargeResult();
    // A data set that is already open raises no opened signal, so its columns are built here.
    if (m_autoColumns && data && data->isActive())
        onOpened();
    // Footers and the selection follow the new data set at once; with no data set or a closed one,
    // the row is -1 and the selection is cleared.
    refreshFooters();
    showCurrentRow(currentRow());
}

void ListGrid::setLargeResult(const LargeResult& mode, const QStringList& extraFields)
{
    m_large = mode;
    m_largeExtra = extraFields;
    applyLargeResult();
}

// Rebuilds the data set's large-result request from the columns. Every Sum footer adds its field
// to sums, hidden columns included. Every visible column that has a field adds it to fields, after
// the window's extra fields.
void ListGrid::applyLargeResult()
{
    if (!m_large || !m_data)
        return;
    LargeResult mode = *m_large;
    mode.fields = m_largeExtra;
    mode.sums.clear();
    // Set when a paged result lacks the field of a shown column; only then is the result read
    // again.
    bool missing = false;
    for (int i = 0; i < m_columns->count(); ++i) {
        if (m_columns->at(i).footer.kind == GridFooter::Kind::Sum)
            mode.sums << m_columns->at(i).field;
        if (!m_columns->isVisible(i) || m_columns->at(i).field.isEmpty())
            continue;
        const QString& field = m_columns->at(i).field;
        mode.fields << field;
        missing = missing || (m_data->isPaged() && m_data->fieldIndex(field) < 0);
    }
    if (m_autoColumns)
        mode.fields.clear();   // the grid shows whatever the result has
    m_data->setLargeResult(mode);
    // a column shown through the chooser whose field was not read
    if (missing && !m_autoColumns)
        m_data->requery();
}

void ListGrid::setColumns(const QList<GridColumn>& columns)
{
    // An empty list turns automatic columns on. With an open data set they are built now;
    // otherwise onOpened builds them when the data set opens.
    m_autoColumns = columns.isEmpty();
    if (m_autoColumns && m_data && m_data->isActive())
        m_columns->reset(fieldColumns());
    else
        m_columns->reset(columns);
}

// Gives one column per result field, skipping the fields isHiddenColumn names, each
// kAutoColumnWidth wide; the list is empty without a data set.
QList<GridColumn> ListGrid::fieldColumns() const
{
    QList<GridColumn> out;
    if (!m_data)
        return out;
    for (const QString& field : m_data->fieldNames()) {
        if (isHiddenColumn(field))
            continue;
        GridColumn c;
        c.field = field;
        c.width = kAutoColumnWidth;
        out.append(c);
    }
    return out;
}

void ListGrid::onOpened()
{
    if (m_autoColumns) {
        // The same statement opened again keeps the columns as the user left them.
        const QList<GridColumn> wanted = fieldColumns();
        // "Same" means the same fields in the same positions. Fields A,B against columns B,A count
        // as different and reset the columns, which drops the user's widths.
        bool same = wanted.size() == m_columns->count();
        for (int i = 0; same && i < wanted.size(); ++i)
            same = wanted.at(i).field == m_columns->at(i).field;
        if (!same)
            m_columns->reset(wanted);
    }
    refreshFooters();
}

void ListGrid::onColumnsReset()
{
    // Markers are cleared because column indexes may now name other fields.
    m_markers.clear();
    // Moves every header section back to its logical position, so the on-screen order matches the
    // list's order; m_applying keeps onSectionMoved from writing these moves back.
    m_applying = true;
    for (int i = 0; i < m_columns->count(); ++i) {
        const int v = m_header->visualIndex(i);
        if (v != i)
            m_header->moveSection(v, i);
    }
    m_applying = false;
    // Each column's width and visibility go to the header, and then the large-result fields, the
    // footers and the layout follow the new list.
    for (int i = 0; i < m_columns->count(); ++i)
        applyColumn(i);
    applyLargeResult();
    refreshFooters();
    refreshGeometry();
}

void ListGrid::applyColumn(int index)
{
    // An index outside either the column list or the header is ignored.
    if (index < 0 || index >= m_columns->count() || index >= m_header->count())
        return;
    // m_applying keeps onSectionResized from writing the width back into the column list.
    m_applying = true;
    const bool visible = m_columns->isVisible(index);
    m_header->setSectionHidden(index, !visible);
    if (visible)
        m_header->resizeSection(index, m_columns->width(index));
    m_applying = false;
    // A column just shown whose field the paged result did not read makes applyLargeResult read
    // the result again.
    if (visible && m_large && m_data && m_data->isPaged()
        && m_data->fieldIndex(m_columns->at(index).field) < 0)
        applyLargeResult();
    refreshGeometry();
}

void ListGrid::onSectionResized(int logical, int, int newSize)
{
    // Sizes the grid sets itself are not kept as the column's width, and neither are a hide (size
    // 0) or the size of a hidden section.
    if (m_applying || m_header->isSectionHidden(logical) || newSize <= 0)
        return;
    m_columns->setWidth(logical, newSize);
}

void ListGrid::onSectionMoved()
{
    if (m_applying)
        return;
    // Rebuilds the whole order as logical indexes by position on screen. If columns 0,1,2 are
    // shown and the third is dragged to the front, the order is 2,0,1.
    QList<int> order;
    for (int v = 0; v < m_header->count(); ++v)
        order.append(m_header->logicalIndex(v));
    m_columns->setOrder(order);
}

void ListGrid::onSectionClicked(int logical)
{
    // titleClicked is emitted first, whether or not title sorting is on.
    Q_EMIT titleClicked(logical);
    if (m_titleSort)
        toggleTitleSort(logical);
}

bool ListGrid::toggleTitleSort(int column)
{
    if (!m_data || column < 0 || column >= m_columns->count())
        return false;
    // Sorts by the column's field and updates the markers; the header's viewport is repainted to
    // show them.
    const bool sorted = qm::toggleTitleSort(*m_data, m_markers, column, m_columns->at(column).field);
    m_header->viewport()->update();
    return sorted;
}

void ListGrid::setFooterVisible(bool visible)
{
    m_footerVisible = visible;
    refreshGeometry();
}

bool ListGrid::isFooterVisible() const
{
    // An explicit setting wins; otherwise the footer shows as soon as any column has a footer.
    if (m_footerVisible)
        return *m_footerVisible;
    for (int i = 0; i < m_columns->count(); ++i)
        if (!m_columns->at(i).footer.isNone())
            return true;
    return false;
}

void ListGrid::setTitleVisible(bool visible)
{
    m_header->setVisible(visible);
}

void ListGrid::setRowTint(GridRowTint tint)
{
    m_model->setRowTint(std::move(tint));
}

void ListGrid::setRowColour(GridRowColour colour)
{
    m_model->setRowColour(std::move(colour));
}

int ListGrid::currentRow() const
{
    return (m_data && m_data->isActive()) ? m_data->recNo() : -1;
}

void ListGrid::showCurrentRow(int row)
{
    // m_syncing keeps onViewCurrentChanged from moving the data set while the grid sets the
    // selection itself.
    m_syncing = true;
    QItemSelectionModel* selection = m_view->selectionModel();
    if (row >= 0 && row < m_model->rowCount() && m_model->columnCount() > 0) {
        // Keeps the column of the current cell. When there is none, or it is hidden, the leftmost
        // visible column on screen is taken, and column 0 if none is visible.
        int column = m_view->currentIndex().isValid() ? m_view->currentIndex().column() : -1;
        if (column < 0 || m_header->isSectionHidden(column)) {
            column = 0;
            for (int v = 0; v < m_header->count(); ++v)
                if (!m_header->isSectionHidden(m_header->logicalIndex(v))) {
                    column = m_header->logicalIndex(v);
                    break;
                }
        }
        const QModelIndex index = m_model->index(row, column);
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_view->scrollTo(index);
    } else {
        selection->clear();
    }
    m_syncing = false;
    // Emitted for -1 too, and whether or not the row actually changed.
    Q_EMIT currentRowChanged(row);
}

void ListGrid::onViewCurrentChanged(const QModelIndex& current)
{
    if (m_syncing || !m_data || !m_data->isActive() || !current.isValid())
        return;
    // Leaving an edited row saves it, which the database may refuse: the refusal is
    // shown and the grid goes back to the row still being edited.
    if (current.row() != m_data->recNo() && !guarded([&] { m_data->setRecNo(current.row()); }))
        showCurrentRow(m_data->recNo());
}

void ListGrid::footerSpecs(QList<GridFooterColumn>& specs, QList<bool>& right) const
{
    // Gives one spec and one flag per column, in list order with hidden columns included; Sum and
    // Count footers are aligned to the right.
    for (int i = 0; i < m_columns->count(); ++i) {
        const GridColumn& c = m_columns->at(i);
        specs.append({c.field, c.footer});
        right.append(c.footer.kind == GridFooter::Kind::Sum || c.footer.kind == GridFooter::Kind::Count);
    }
}

void ListGrid::refreshFooters()
{
    QList<GridFooterColumn> specs;
    QList<bool> right;
    footerSpecs(specs, right);
    // Any earlier wait is dropped; it is set again below only while a count is still under way.
    m_footersPending = false;
    bool figures = false;
    for (const GridFooterColumn& s : specs)
        figures = figures || s.footer.kind == GridFooter::Kind::Sum || s.footer.kind == GridFooter::Kind::Count;
    if (m_data && m_data->isPaged() && m_data->isCounting() && figures) {
        // The count and the sums of a scrolled result follow its first rows (the data set
        // tells when they are in): the fixed texts show at once.
        for (GridFooterColumn& s : specs) {
            if (s.footer.kind == GridFooter::Kind::Sum || s.footer.kind == GridFooter::Kind::Count)
                s.footer = {};
        }
        // The figures are blanked, so only the fixed texts are computed now; finishFooters
        // computes everything again later.
        m_footers = computeFooters(*m_data, specs);
        m_footer->setTexts(m_footers, right);
        m_footersPending = true;
        return;
    }
    if (m_data)
        m_footers = computeFooters(*m_data, specs);
    else
        m_footers = QStringList(specs.size());
    m_footer->setTexts(m_footers, right);
}

void ListGrid::finishFooters() const
{
    if (!m_footersPending)
        return;
    // The method is const, with mutable members, so footerTexts and heading can finish the
    // footers. It recomputes once, and then the flag stays false until refreshFooters sets it
    // again.
    m_footersPending = false;
    QList<GridFooterColumn> specs;
    QList<bool> right;
    footerSpecs(specs, right);
    // waits for the count beside the first rows; its figures are the sums' too
    m_footers = m_data ? computeFooters(*m_data, specs) : QStringList(specs.size());
    m_footer->setTexts(m_footers, right);
}

QStringList ListGrid::footerTexts() const
{
    finishFooters();
    return m_footers;
}

void ListGrid::refreshGeometry()
{
    // Shows or hides the footer, then forces the header and view layout so that widths, the scroll
    // range and the footer bar agree.
    m_footer->setVisible(isFooterVisible());
    m_header->updateGeometry();
    static_cast<GridTableView*>(m_view)->refreshGeometries();
    m_footer->update();
}

void ListGrid::syncScrollBar()
{
    const QScrollBar* inner = m_view->horizontalScrollBar();
    // Copies range, steps and value from the hidden inner bar. The bar shows only when there is
    // something to scroll; a range of 0..0 hides it.
    m_hbar->setRange(inner->minimum(), inner->maximum());
    m_hbar->setPageStep(inner->pageStep());
    m_hbar->setSingleStep(inner->singleStep());
    m_hbar->setValue(inner->value());
    m_hbar->setVisible(inner->maximum() > inner->minimum());
    m_footer->update();
}

QList<int> ListGrid::shownColumns() const
{
    QList<int> shown;
    // Gives the logical indexes of the visible columns, in the order the header shows them.
    for (int v = 0; v < m_header->count(); ++v) {
        const int c = m_header->logicalIndex(v);
        if (c >= 0 && c < m_columns->count() && m_columns->isVisible(c))
            shown.append(c);
    }
    return shown;
}

GridSnapshot ListGrid::heading() const
{
    GridSnapshot s;
    const QList<int> shown = shownColumns();
    for (const int c : shown) {
        const GridColumn& col = m_columns->at(c);
        s.titles.append(col.caption());
        s.widths.append(col.width);
        s.numeric.append(m_model->isNumericColumn(c));
        s.footerNumeric.append(col.footer.kind == GridFooter::Kind::Sum || col.footer.kind == GridFooter::Kind::Count);
    }
    if (isFooterVisible()) {
        // Waits for a large result's count before the footer texts are read; the texts are kept by
        // column index, so each is picked by its shown column.
        finishFooters();
        for (const int c : shown)
            s.footers.append(m_footers.value(c));
    } else {
        // Without a footer row there are no footer texts, so the flags are emptied as well.
        s.footerNumeric.clear();
    }
    return s;
}

void ListGrid::forEachRowText(const std::function<bool(const QStringList& cells)>& row) const
{
    const QList<int> shown = shownColumns();
    const auto texts = [&](int r) {
        QStringList cells;
        cells.reserve(shown.size());
        for (const int c : shown)
            cells.append(m_model->displayText(r, c));
        return row(cells);
    };
    // A paged result streams its rows through the data set's own reading. Otherwise the rows come
    // from the model, stopping at the first false.
    if (m_data && m_data->isActive() && m_data->isPaged()) {
        m_data->forEachRow(texts);
        return;
    }
    const int rows = m_model->rowCount();
    for (int r = 0; r < rows; ++r)
        if (!texts(r))
            return;
}

GridSnapshot ListGrid::snapshot() const
{
    GridSnapshot s = heading();
    // Reserves the model's row count; this reads a paged result whole into memory.
    s.rows.reserve(m_model->rowCount());
    forEachRowText([&](const QStringList& cells) {
        s.rows.append(cells);
        return true;
    });
    return s;
}

void ListGrid::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // A font change resets the model's base font and the row height, as the constructor set them.
    if (event->type() == QEvent::FontChange) {
        m_model->setBaseFont(font());
        m_view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        refreshGeometry();
    }
}

} // namespace qm
