/*
 * Presents the rows of a DataSet to a Qt view, one grid column per DictionaryColumn. Opening,
 * closing and reordering the data rebuild the whole model, while a single inserted, removed or
 * changed row is passed on as the matching row notification. m_rows changes only between those
 * begin and end calls. Reads go straight to the DataSet; writes reach only its current row,
 * through setFieldValue.
 */
#include "core/ui/dictionaries/DictionaryGridModel.h"

#include "core/data/DataSet.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// Doubles get 15 significant digits, so a stored 0.1 shows as "0.1" and 2.0 as "2"; any other type
// takes QVariant's own text.
QString cellText(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// SQLite hands yes/no back as 0/1, PostgreSQL as a boolean, a fresh edit as either.
bool isYes(const QVariant& v)
{
    if (v.isNull())
        return false;
    // Trimmed and lowercased, only "", "0", "false" and "f" count as no, so " FALSE " is no while
    // "1" or "yes" is yes.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return !(s.isEmpty() || s == u"0" || s == u"false" || s == u"f");
    }
    return v.toBool();
}

} // namespace

DictionaryGridModel::DictionaryGridModel(DataSet* data, QList<DictionaryColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_data(data), m_columns(std::move(columns))
{
    connect(m_data, &DataSet::opened, this, &DictionaryGridModel::resetFromData);
    connect(m_data, &DataSet::closed, this, &DictionaryGridModel::resetFromData);
    connect(m_data, &DataSet::rowsReordered, this, &DictionaryGridModel::resetFromData);
    connect(m_data, &DataSet::rowInserted, this, [this](int row) {
        // The count is updated between begin and end so views see the old count before the change
        // and the new one after it.
        beginInsertRows({}, row, row);
        m_rows = m_data->recordCount();
        endInsertRows();
    });
    connect(m_data, &DataSet::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        m_rows = m_data->recordCount();
        endRemoveRows();
    });
    connect(m_data, &DataSet::rowDataChanged, this, [this](int row) {
        // A row the views have not been told of, or a grid without columns, emits nothing.
        if (row >= 0 && row < m_rows && !m_columns.isEmpty())
            Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    resetFromData();
}

void DictionaryGridModel::resetFromData()
{
    beginResetModel();
    m_fieldIndex.clear();
    // While the data is closed, every column maps to -1 and there are no rows, so data, flags and
    // setData all refuse until it opens again.
    const bool active = m_data->isActive();
    for (const DictionaryColumn& c : std::as_const(m_columns))
        m_fieldIndex.append(active ? m_data->fieldIndex(c.field) : -1);
    m_rows = active ? m_data->recordCount() : 0;
    endResetModel();
}

int DictionaryGridModel::fieldOf(int column) const
{
    return column >= 0 && column < m_fieldIndex.size() ? m_fieldIndex.at(column) : -1;
}

int DictionaryGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DictionaryGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DictionaryGridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int field = fieldOf(index.column());
    if (field < 0)
        return {};
    const QVariant v = m_data->value(index.row(), field);
    // A check column answers only CheckStateRole, so no text is drawn beside its box.
    if (m_columns.at(index.column()).check) {
        if (role == Qt::CheckStateRole)
            return isYes(v) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cellText(v);
    return {};
}

QVariant DictionaryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= m_columns.size())
        return {};
    const DictionaryColumn& c = m_columns.at(section);
    return c.title.isEmpty() ? c.field : c.title;
}

Qt::ItemFlags DictionaryGridModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only cells on the DataSet's current record can be edited, and only while editable is on and
    // the column maps to a field.
    const bool editableCell = m_editable && index.row() == m_data->recNo() && fieldOf(index.column()) >= 0;
    if (m_columns.at(index.column()).check) {
        if (editableCell)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }
    if (editableCell)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DictionaryGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    if (!m_editable || index.row() != m_data->recNo())
        return false;
    const int field = fieldOf(index.column());
    if (field < 0)
        return false;
    const DictionaryColumn& c = m_columns.at(index.column());
    if (c.check) {
        if (role != Qt::CheckStateRole)
            return false;
        // True only when the role value equals Qt::Checked; both unchecked and partly checked
        // store false.
        m_data->setFieldValue(c.field, value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    // Empty text is stored as '', never as a null.
    QString text = value.toString();
    if (text.isNull())
        text = u""_s;
    m_data->setFieldValue(c.field, text);
    return true;
}

void DictionaryGridModel::setEditable(bool editable)
{
    if (m_editable == editable)
        return;
    m_editable = editable;
    // Flags depend on m_editable, so every cell is reported as changed to make views ask again;
    // with no rows or no columns there is nothing to report.
    if (m_rows > 0 && !m_columns.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
}

} // namespace qm
