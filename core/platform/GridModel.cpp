/*
 * Shows an open DataSet to Qt views as a table under a GridColumns list, reading each value only
 * when a view asks. setDataSet() routes the data set's signals into the model. Opening, closing,
 * reordering and column changes reset it, a new count grows or shrinks its tail, and single-row
 * inserts, removals and edits become the matching row notifications. Because the data set reports
 * a change after making it, sourceRow() maps model rows to data-set rows while a notification
 * runs. Tint or colour callbacks give row backgrounds, and an optional writer makes cells
 * editable.
 */
#include "core/platform/GridModel.h"

#include "core/base/Format.h"
#include "core/base/NumberValue.h"
#include "core/data/DataSet.h"
#include "core/platform/GridColumns.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace qm {

QString gridValueText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Floats and doubles go through shortestText; every other type except bool uses QVariant's
        // own text.
        return shortestText(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? u"True"_s : u"False"_s;
    default:
        return value.toString();
    }
}

GridModel::GridModel(GridColumns* columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
    connect(m_columns, &GridColumns::columnsReset, this, &GridModel::reload);
}

GridModel::~GridModel() = default;

DataSet* GridModel::dataSet() const
{
    return m_data;
}

void GridModel::setDataSet(DataSet* data)
{
    // The previous data set's connections are cut first, so its signals stop reaching the model
    // after a switch.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_data = data;
    if (data) {
        m_connections = {
            connect(data, &DataSet::opened, this, &GridModel::reload),
            connect(data, &DataSet::closed, this, &GridModel::reload),
            connect(data, &DataSet::rowsReordered, this, &GridModel::reload),
            connect(data, &DataSet::counted, this, &GridModel::onCounted),
            connect(data, &DataSet::rowInserted, this, &GridModel::onRowInserted),
            connect(data, &DataSet::rowRemoved, this, &GridModel::onRowRemoved),
            connect(data, &DataSet::rowDataChanged, this, &GridModel::onRowDataChanged),
            connect(data, &QObject::destroyed, this, &GridModel::reload),
        };
    }
    reload();
}

void GridModel::setRowTint(GridRowTint tint)
{
    // A plain tint drops any row colour, which is why setRowColour stores its colour only after
    // this call.
    m_colour = {};
    m_tint = std::move(tint);
    // Every row's background is asked for again; an empty model emits nothing.
    if (m_rows > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1), {Qt::BackgroundRole});
}

void GridModel::setRowColour(GridRowColour colour)
{
    // The tint becomes "the colour is valid", so data() can test m_tint alone first. A null colour
    // clears both callbacks.
    setRowTint(colour ? GridRowTint([colour](const DataSet& data, int row) { return colour(data, row).isValid(); })
                      : GridRowTint());
    // This must come after setRowTint, which resets m_colour.
    m_colour = std::move(colour);
}

void GridModel::reload()
{
    // The data set has already changed (opened, closed, sorted): the views start over.
    beginResetModel();
    // A reset ends any insert or removal still being reported.
    m_inserting = m_removing = -1;
    // rowsKnown can be less than the whole result while its count is still coming in; onCounted
    // adds the rest later.
    m_rows = (m_data && m_data->isActive()) ? m_data->rowsKnown() : 0;
    mapFields();
    endResetModel();
}

void GridModel::mapFields()
{
    m_fieldOf.clear();
    const bool open = m_data && m_data->isActive();
    // Field indexes are looked up once per reset, and every column gets -1 while the data set is
    // closed.
    for (int c = 0; c < m_columns->count(); ++c)
        m_fieldOf.append(open ? m_data->fieldIndex(m_columns->at(c).field) : -1);
}

int GridModel::sourceRow(int row) const
{
    // During a removal the data set has already lost the row. With row 5 removed, model row 5 has
    // no source (-1) and model row 7 reads data row 6. During an insert at 5, the new data row is
    // skipped, so model row 5 reads data row 6.
    if (m_removing >= 0 && row >= m_removing)
        return row == m_removing ? -1 : row - 1;
    if (m_inserting >= 0 && row >= m_inserting)
        return row + 1;
    return row;
}

void GridModel::onRowInserted(int row)
{
    // m_inserting is set only while beginInsertRows runs, when views may still read the old rows.
    // m_rows grows after that call, so rowCount keeps the old value until endInsertRows.
    m_inserting = row;
    beginInsertRows({}, row, row);
    m_inserting = -1;
    ++m_rows;
    endInsertRows();
}

void GridModel::onRowRemoved(int row)
{
    m_removing = row;
    beginRemoveRows({}, row, row);
    m_removing = -1;
    --m_rows;
    endRemoveRows();
}

// A large result shows its first rows before its count is in: the rest join the end, and
// the view keeps its place and its current row.
void GridModel::onCounted()
{
    const int rows = (m_data && m_data->isActive()) ? m_data->rowsKnown() : 0;
    // Example: with 200 rows shown and 1000 now known, rows 200 to 999 are inserted at the end. A
    // smaller count removes the tail instead.
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
}

void GridModel::onRowDataChanged(int row)
{
    // Rows beyond those the model shows, such as rows not yet counted, are ignored.
    if (row < 0 || row >= m_rows || columnCount() == 0)
        return;
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

QString GridModel::displayText(int row, int column) const
{
    const int field = fieldOf(column);
    const int source = sourceRow(row);
    if (!m_data || field < 0 || source < 0)
        return {};
    const QVariant v = m_data->value(source, field);
    const GridColumn& col = m_columns->at(column);
    // A column's own format function takes precedence over gridValueText.
    return col.format ? col.format(v) : gridValueText(v);
}

bool GridModel::isNumericColumn(int column) const
{
    const int field = fieldOf(column);
    if (!m_data || field < 0)
        return false;
    const int rows = m_data->rowsKnown();
    // Rows are read in data-set order until the first non-null value. A column of nulls or an
    // empty result counts as not numeric.
    for (int r = 0; r < rows; ++r) {
        const QVariant v = m_data->value(r, field);
        if (!v.isNull())
            return isNumberValue(v);
    }
    return false;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns->count();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return displayText(row, column);
    case Qt::TextAlignmentRole: {
        const int field = fieldOf(column);
        const int source = sourceRow(row);
        // Alignment is judged for each cell from its own value, so one column can mix right and
        // left cells. A row being removed aligns left.
        const bool number = m_data && field >= 0 && source >= 0 && isNumberValue(m_data->value(source, field));
        return QVariant::fromValue(Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    case Qt::ForegroundRole: {
        const QColor& color = m_columns->at(column).color;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::FontRole: {
        if (!m_columns->at(column).bold)
            return {};
        // Bold columns get a bold copy of the base font. Other columns return nothing and keep the
        // view's font.
        QFont font = m_font;
        font.setBold(true);
        return font;
    }
    case Qt::BackgroundRole: {
        const int source = sourceRow(row);
        // Without a tint no row gets a background, a row colour included, since setRowColour
        // always sets both.
        if (!m_tint || !m_data || source < 0)
            return {};
        try {
            if (m_colour) {
                const QColor c = m_colour(*m_data, source);
                return c.isValid() ? QVariant(c) : QVariant();
            }
            return m_tint(*m_data, source) ? QVariant(tintColor()) : QVariant();
        } catch (const std::exception&) {
            return {};   // a row the predicate cannot read is drawn plain
        }
    }
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns->count())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString title = m_columns->caption(section);
    switch (role) {
    case Qt::DisplayRole:
        // The grid shows only the last level, so "A|B" displays "B". FullTitleRole gives the whole
        // title to the header view.
        return title.section(u'|', -1);
    case FullTitleRole:
        return title;
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // A cell is editable only while a writer is set and its column's field exists in the result.
    if (m_writer && fieldOf(index.column()) >= 0)
        return flags | Qt::ItemIsEditable;
    return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_writer || role != Qt::EditRole || !index.isValid())
        return false;
    // The writer gets the model row and column as they stand and the value as text. Its answer is
    // returned unchanged.
    return m_writer(index.row(), index.column(), value.toString());
}

} // namespace qm
