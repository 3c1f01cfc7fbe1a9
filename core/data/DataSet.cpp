#include "core/data/DataSet.h"

#include "core/base/Guarded.h"
#include "core/base/NumberValue.h"
#include "core/data/DataModule.h"
#include "core/data/Database.h"
#include "core/data/SqlText.h"
#include "core/schema/SchemaModel.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// PostgreSQL hands back names folded to lower case; grids and exports should show the
// spelling the tables were described with.
// Names spelt differently in two tables (ID in one, id in another) are left out here and
// resolved through the table the statement reads.
const QHash<QString, QString>& canonicalNames()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        QSet<QString> ambiguous;
        for (const TableDef& t : schemaTables())
            for (const ColumnDef& c : t.columns) {
                const QString key = c.name.toLower();
                const auto it = h.constFind(key);
                if (it != h.constEnd() && *it != c.name)
                    ambiguous.insert(key);
                h.insert(key, c.name);
            }
        for (const QString& key : ambiguous)
            h.remove(key);
        return h;
    }();
    return names;
}

QVariant normalised(const QVariant& v)
{
    if (v.isNull())
        return QVariant();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(u"yyyy-MM-dd"_s);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    case QMetaType::QTime:
        return v.toTime().toString(u"HH:mm:ss"_s);
    default:
        return v;
    }
}

bool sameValue(const QVariant& cell, const QVariant& wanted, bool caseInsensitive, bool partial)
{
    if (cell.isNull() || wanted.isNull())
        return cell.isNull() && wanted.isNull();
    if (isNumberValue(cell) && isNumberValue(wanted))
        return cell.toDouble() == wanted.toDouble();
    const QString a = cell.toString(), b = wanted.toString();
    const auto cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return partial ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
}

[[noreturn]] void nullError(const QString& field)
{
    throw DbError(u"字段“%1”的值为空"_s.arg(field));
}

} // namespace

// ---------------------------------------------------------------- Field

const QString& Field::name() const { return m_ds->m_fields.at(m_column); }
bool Field::isNull() const { return m_ds->rawCurrent(m_column).isNull(); }
QVariant Field::value() const { return m_ds->rawCurrent(m_column); }

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        nullError(name());
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? u"True"_s : u"False"_s;
    return v.toString();
}

int Field::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        nullError(name());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw DbError(u"字段“%1”的值“%2”不是数字"_s.arg(name(), v.toString()));
    return int(d);
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        nullError(name());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw DbError(u"字段“%1”的值“%2”不是数字"_s.arg(name(), v.toString()));
    return d;
}

Money Field::asMoney() const
{
    const QVariant v = value();
    if (v.isNull())
        nullError(name());
    return Money::fromVariant(v);
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull())
        nullError(name());
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return !(s.isEmpty() || s == u"0" || s == u"false" || s == u"f");
    }
    return v.toBool();
}

QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.isNull())
        nullError(name());
    const QString s = v.toString();
    return QDate::fromString(s.left(10), u"yyyy-MM-dd"_s);
}

QString Field::displayText() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// ---------------------------------------------------------------- DataSet

DataSet::DataSet(QObject* parent) : QObject(parent) {}
DataSet::DataSet(Database* db, QObject* parent) : QObject(parent), m_db(db) {}
DataSet::~DataSet()
{
    m_countFuture.cancel();   // a count not started yet is not needed any more
}

Database& DataSet::database() const
{
    return m_db ? *m_db : qm::db();
}

void DataSet::setSql(const QString& systemSql, const QVariantList& params)
{
    m_sql = systemSql;
    m_params = params;
    m_table.clear();
    m_key.clear();
    guessUpdateTable();
}

void DataSet::setSql(const SqlStatement& statement)
{
    setSql(statement.text, statement.values);
}

void DataSet::setUpdateTable(const QString& table, const QString& keyColumn)
{
    m_table = table;
    m_key = keyColumn;
    if (m_key.isEmpty()) {
        if (const TableDef* t = findTable(table))
            m_key = t->key;
    }
}

void DataSet::guessUpdateTable()
{
    static const QRegularExpression single(
        u"^\\s*select\\s.*?\\sfrom\\s*\\[([^\\]]+)\\]\\s*(?:where\\b|order\\b|group\\b|$)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = single.match(m_sql);
    if (m.hasMatch())
        setUpdateTable(m.captured(1));
}

void DataSet::open(const SqlStatement& statement)
{
    setSql(statement);
    open();
}

void DataSet::open()
{
    if (m_state != State::Inactive)
        close();
    // Statements with bound values are the ones a window runs again and again with
    // other values: they stay prepared on the connection.
    // A large result is read at most one row past its memory limit, in a statement that
    // leaves a grouped one its own plan (EngineDriver::firstRows): a result that fits costs
    // one statement (a grouped one aggregates every line once, where counting first would
    // aggregate them twice); a larger one is read in pages and counted beside its first
    // screen.
    const int limit = m_large ? m_large->memoryLimit : -1;
    QSqlQuery owned;
    QSqlQuery& q = limit >= 0
        ? (owned = database().select(database().driver().firstRows(m_sql, limit + 1), m_params))
        : m_params.isEmpty() ? (owned = database().select(m_sql)) : database().selectPrepared(m_sql, m_params);
    const QSqlRecord rec = q.record();
    m_fields = fieldNamesOf(rec);
    m_rows.clear();
    while (q.next()) {
        if (limit >= 0 && m_rows.size() >= limit) {
            q.finish();
            openPaged(rec, limit + 1);
            return;
        }
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row.append(normalised(q.value(i)));
        m_rows.append(std::move(row));
    }
    q.finish();
    m_state = State::Browse;
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    Q_EMIT opened();
    Q_EMIT currentRowChanged(m_current);
}

QStringList DataSet::fieldNamesOf(const QSqlRecord& rec) const
{
    const bool fold = database().engine() == Engine::Postgres;
    const TableDef* table = m_table.isEmpty() ? nullptr : findTable(m_table);
    QStringList names;
    for (int i = 0; i < rec.count(); ++i) {
        QString name = rec.fieldName(i);
        if (fold) {
            const ColumnDef* col = table ? table->column(name) : nullptr;
            name = col ? col->name : canonicalNames().value(name.toLower(), name);
        }
        names.append(name);
    }
    return names;
}

void DataSet::close()
{
    if (m_state == State::Inactive)
        return;
    m_paged = false;
    m_total = 0;
    m_counting = false;
    m_countFuture.cancel();
    dropCountWatch();
    m_countSums.clear();
    m_counts.clear();
    m_dbOrder.clear();
    m_pages.clear();
    m_pageUse.clear();
    m_rows.clear();
    m_fields.clear();
    m_editRow.clear();
    m_modified.clear();
    m_state = State::Inactive;
    m_current = -1;
    m_eof = m_bof = true;
    Q_EMIT closed();
}

void DataSet::requery()
{
    const int kc = keyColumn();
    const QVariant key = (kc >= 0 && m_current >= 0) ? value(m_current, kc) : QVariant();
    const int oldRow = m_current;
    open();
    if (!key.isNull() && keyColumn() >= 0) {
        if (!locate(m_fields.at(keyColumn()), key))
            setRecNo(qMin(oldRow, recordCount() - 1));
    }
}

int DataSet::keyColumn() const
{
    return m_key.isEmpty() ? -1 : fieldIndex(m_key);
}

void DataSet::moveTo(int row)
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    if (isEmpty()) {
        m_current = -1;
        m_eof = m_bof = true;
        Q_EMIT currentRowChanged(-1);
        return;
    }
    if (m_counting && row >= m_total)
        waitForCount();
    row = std::clamp(row, 0, rowsKnown() - 1);
    const bool changed = row != m_current;
    m_current = row;
    m_bof = m_eof = false;
    if (changed)
        Q_EMIT currentRowChanged(m_current);
}

void DataSet::first()
{
    moveTo(0);
    m_bof = true;
    m_eof = isEmpty();
}

void DataSet::last()
{
    waitForCount();
    moveTo(rowsKnown() - 1);
    m_eof = true;
    m_bof = isEmpty();
}

void DataSet::next()
{
    if (m_counting && m_current >= m_total - 1)
        waitForCount();
    if (isEmpty() || m_current >= rowsKnown() - 1) {
        if (m_state == State::Edit || m_state == State::Insert)
            post();
        m_eof = true;
        return;
    }
    moveTo(m_current + 1);
}

void DataSet::prior()
{
    if (isEmpty() || m_current <= 0) {
        if (m_state == State::Edit || m_state == State::Insert)
            post();
        m_bof = true;
        return;
    }
    moveTo(m_current - 1);
}

void DataSet::setRecNo(int row)
{
    moveTo(row);
}

bool DataSet::locate(const QString& field, const QVariant& value, bool caseInsensitive,
                     bool partialKey)
{
    const int col = fieldIndex(field);
    if (col < 0)
        throw DbError(u"未知字段“%1”"_s.arg(field), m_sql);
    int found = -1;
    forEachRow([&](int r) {
        if (!sameValue(this->value(r, col), value, caseInsensitive, partialKey))
            return true;
        found = r;
        return false;
    });
    if (found < 0)
        return false;
    moveTo(found);
    return true;
}

int DataSet::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Field DataSet::fieldByName(const QString& name) const
{
    const int col = fieldIndex(name);
    if (col < 0)
        throw DbError(u"未知字段“%1”"_s.arg(name), m_sql);
    return Field(this, col);
}

QVariant DataSet::value(int row, int column) const
{
    if ((m_state == State::Edit || m_state == State::Insert) && row == m_current)
        return m_editRow.value(column);
    if (row < 0 || row >= rowsKnown() || column < 0 || column >= m_fields.size())
        return {};
    if (m_paged) {
        const QVariantList* r = pagedRow(row);
        return r ? r->value(column) : QVariant();
    }
    return m_rows.at(row).at(column);
}

QVariant DataSet::currentValue(int column) const
{
    return rawCurrent(column);
}

QVariant DataSet::rawCurrent(int column) const
{
    if (m_state == State::Inactive)
        throw DbError(u"数据集未打开"_s, m_sql);
    if (m_current < 0)
        throw DbError(u"数据集为空"_s, m_sql);
    return value(m_current, column);
}

void DataSet::append()
{
    if (m_state == State::Inactive)
        throw DbError(u"数据集未打开"_s, m_sql);
    requireInMemory();
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    if (m_table.isEmpty())
        throw DbError(u"数据集不能添加记录"_s, m_sql);
    m_insertAt = int(m_rows.size());
    m_rows.append(QVariantList(m_fields.size()));
    m_editRow = QVariantList(m_fields.size());
    m_modified = QList<bool>(m_fields.size(), false);
    m_state = State::Insert;
    m_current = m_insertAt;
    m_bof = m_eof = false;
    Q_EMIT rowInserted(m_current);
    Q_EMIT currentRowChanged(m_current);
}

void DataSet::edit()
{
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_state == State::Inactive || m_current < 0)
        throw DbError(u"没有可修改的记录"_s, m_sql);
    requireInMemory();
    if (m_table.isEmpty() || keyColumn() < 0)
        throw DbError(u"数据集不能修改记录"_s, m_sql);
    m_editRow = m_rows.at(m_current);
    m_modified = QList<bool>(m_fields.size(), false);
    m_state = State::Edit;
}

void DataSet::setFieldValue(const QString& name, const QVariant& value)
{
    if (m_state != State::Edit && m_state != State::Insert)
        edit();
    const int col = fieldIndex(name);
    if (col < 0)
        throw DbError(u"未知字段“%1”"_s.arg(name), m_sql);
    m_editRow[col] = value.typeId() == qMetaTypeId<Money>() ? value.value<Money>().sqlValue()
                                                             : normalised(value);
    m_modified[col] = true;
    Q_EMIT rowDataChanged(m_current);
}

bool DataSet::isModified(const QString& name) const
{
    const int col = fieldIndex(name);
    return (m_state == State::Edit || m_state == State::Insert) && col >= 0 && m_modified.value(col);
}

QVariant DataSet::shownValue(int column) const
{
    if (m_state == State::Insert)
        return {};
    if (m_state == State::Edit)
        return m_rows.at(m_current).value(column);
    return rawCurrent(column);
}

void DataSet::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    Database& db = database();
    const int kc = keyColumn();
    QStringList names;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_modified.at(i) && i != kc) {
            names.append(u"["_s + m_fields.at(i) + u']');
            values.append(m_editRow.at(i));
        }
    }
    QVariant key;
    bool stored = true;
    if (m_state == State::Insert) {
        QString sql;
        if (names.isEmpty()) {
            sql = u"insert into ["_s + m_table + u"] default values"_s;
        } else {
            sql = u"insert into ["_s + m_table + u"] ("_s + names.join(u',') + u") values ("_s
                + placeholders(names.size()) + u')';
        }
        key = db.insertReturning(sql, values, m_key);
    } else {
        key = m_rows.at(m_current).at(kc);
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString& n : names)
                sets.append(n + u"=?"_s);
            values.append(key);
            // Both engines count a row the statement found, whether or not its values
            // change: none found means another desk deleted it since the list was read.
            stored = db.exec(u"update ["_s + m_table + u"] set "_s + sets.join(u',') + u" where ["_s + m_key
                                 + u"]=?"_s,
                             values)
                     > 0;
        }
    }
    // Read the row back so that defaults and the engine's own forms of the values show.
    QVariantList row = m_editRow;
    QSqlQuery q = db.select(u"select * from ["_s + m_table + u"] where ["_s + m_key + u"]=?"_s, {key});
    const bool found = q.next();
    if (found) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            const int col = fieldIndex(rec.fieldName(i));
            if (col >= 0)
                row[col] = normalised(q.value(i));
        }
    }
    q.finish();
    if (!stored || (m_state == State::Edit && names.isEmpty() && !found)) {
        dropGoneRow();
        throw DbError(rowGoneMessage(), m_sql);
    }
    m_rows[m_current] = row;
    m_editRow.clear();
    m_modified.clear();
    m_state = State::Browse;
    Q_EMIT rowDataChanged(m_current);
}

// An edit whose row is gone stores nothing and shows nothing as saved: the pending
// change is dropped and the list read again, so it no longer shows the row and shows
// what else changed meanwhile.
void DataSet::dropGoneRow()
{
    m_state = State::Browse;
    m_editRow.clear();
    m_modified.clear();
    try {
        requery();
    } catch (const DbError&) {
        // The list stays closed; what the person must hear is that nothing was saved.
    }
}

void DataSet::cancel()
{
    if (m_state == State::Insert) {
        const int row = m_current;
        m_rows.removeAt(row);
        m_state = State::Browse;
        m_editRow.clear();
        m_modified.clear();
        Q_EMIT rowRemoved(row);
        m_current = -1;
        moveTo(qMin(row, int(m_rows.size()) - 1));
        return;
    }
    if (m_state == State::Edit) {
        m_state = State::Browse;
        m_editRow.clear();
        m_modified.clear();
        Q_EMIT rowDataChanged(m_current);
    }
}

void DataSet::remove()
{
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Inactive || m_current < 0)
        throw DbError(u"没有可删除的记录"_s, m_sql);
    const int kc = keyColumn();
    if (m_table.isEmpty() || kc < 0)
        throw DbError(u"数据集不能删除记录"_s, m_sql);
    m_state = State::Browse;
    database().exec(u"delete from ["_s + m_table + u"] where ["_s + m_key + u"]=?"_s,
                    {m_paged ? value(m_current, kc) : m_rows.at(m_current).at(kc)});
    const int row = m_current;
    if (m_paged) {
        // The rows after it move up a place: the pages are read again as they are shown,
        // in the same order. The count and the sums are taken again.
        --m_total;
        m_pages.clear();
        m_pageUse.clear();
        Q_EMIT rowRemoved(row);
        startCount(true);
        m_current = -1;
        moveTo(qMin(row, m_total - 1));
        m_eof = m_total == 0;
        return;
    }
    m_rows.removeAt(row);
    Q_EMIT rowRemoved(row);
    m_current = -1;
    moveTo(qMin(row, int(m_rows.size()) - 1));
    m_eof = m_rows.isEmpty();
}

void DataSet::sortBy(const QString& field, Qt::SortOrder order)
{
    sortBy({{field, order}});
}

void DataSet::sortBy(const QList<QPair<QString, Qt::SortOrder>>& keys)
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    QList<QPair<int, Qt::SortOrder>> cols;
    for (const auto& k : keys) {
        const int c = fieldIndex(k.first);
        if (c < 0)
            throw DbError(u"未知字段“%1”"_s.arg(k.first), m_sql);
        cols.append({c, k.second});
    }
    if (m_paged) {
        // Too many rows to hold: the database sorts, and the list starts again at its top.
        // The earlier sorts stay behind the new one, as a stable sort in memory keeps them.
        QList<QPair<QString, Qt::SortOrder>> order;
        for (const auto& c : cols)
            order.append({m_fields.at(c.first), c.second});
        for (const auto& k : std::as_const(m_dbOrder)) {
            const bool again = std::any_of(order.begin(), order.end(),
                                           [&](const auto& o) { return o.first == k.first; });
            if (!again)
                order.append(k);
        }
        m_dbOrder = order;
        m_pages.clear();
        m_pageUse.clear();
        m_current = isEmpty() ? -1 : 0;
        m_bof = true;
        m_eof = isEmpty();
        Q_EMIT rowsReordered();
        Q_EMIT currentRowChanged(m_current);
        return;
    }
    // Keys are worked out once per row: numbers as doubles, everything else as text,
    // so a title click on a large list compares cheaply.
    struct Key {
        bool null = true;
        bool numeric = false;
        double number = 0;
        QString text;
    };
    const qsizetype n = m_rows.size();
    QList<QList<Key>> sortKeys(cols.size(), QList<Key>(n));
    for (int k = 0; k < cols.size(); ++k) {
        for (qsizetype r = 0; r < n; ++r) {
            const QVariant& v = m_rows.at(r).at(cols.at(k).first);
            Key& key = sortKeys[k][r];
            key.null = v.isNull();
            key.numeric = !key.null && isNumberValue(v);
            if (key.numeric)
                key.number = v.toDouble();
            else if (!key.null)
                key.text = v.toString();
        }
    }
    const auto compareKeys = [](const Key& a, const Key& b) {
        if (a.null || b.null)
            return a.null == b.null ? 0 : (a.null ? -1 : 1);
        if (a.numeric && b.numeric)
            return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        const QString x = a.numeric ? QString::number(a.number, 'g', 15) : a.text;
        const QString y = b.numeric ? QString::number(b.number, 'g', 15) : b.text;
        return x < y ? -1 : (x > y ? 1 : 0);
    };
    QList<qsizetype> order(n);
    for (qsizetype r = 0; r < n; ++r)
        order[r] = r;
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        for (int k = 0; k < cols.size(); ++k) {
            const int c = compareKeys(sortKeys.at(k).at(a), sortKeys.at(k).at(b));
            if (c != 0)
                return cols.at(k).second == Qt::AscendingOrder ? c < 0 : c > 0;
        }
        return false;
    });
    QList<QVariantList> sorted;
    sorted.reserve(n);
    int newCurrent = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (order.at(i) == m_current)
            newCurrent = int(i);
        sorted.append(std::move(m_rows[order.at(i)]));
    }
    m_rows = std::move(sorted);
    m_current = newCurrent;
    Q_EMIT rowsReordered();
    Q_EMIT currentRowChanged(m_current);
}

// ---------------------------------------------------------------- large results

void DataSet::requireInMemory() const
{
    if (m_paged)
        throw DbError(u"数据集只读"_s, m_sql);
}

// The statement without its own closing "order by": a count or a sum over the rows does
// not need them in order, and an engine asked to keep the order walks the order's index
// row by row (a second instead of a few milliseconds over a million sale lines). A
// statement that takes only the first rows keeps its order, which chooses them.
QString DataSet::unorderedSql() const
{
    static const QRegularExpression tail(u"\\s+order\\s+by\\b[^)']*$"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression firstRows(u"\\b(top|limit)\\b"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = tail.match(m_sql);
    if (!m.hasMatch() || firstRows.match(m_sql).hasMatch())
        return m_sql;
    return m_sql.left(m.capturedStart());
}

QString DataSet::pagedStatement(const QString& select, bool ordered, bool window) const
{
    // A title sort that ends on the table's key orders every row itself: the statement's
    // own order would only make PostgreSQL sort (or walk an index over) the whole result
    // once more beneath it.
    const int key = keyColumn();
    const bool ownOrderNeeded = ordered && (m_dbOrder.isEmpty() || key < 0);
    QString sql = u"select "_s + select + u" from ("_s + (ownOrderNeeded ? m_sql : unorderedSql()) + u") qm_all"_s;
    if (!ordered)
        return sql;
    QStringList order;
    for (const auto& k : m_dbOrder) {
        // nulls first going up, as the sort in memory has them
        order << u"qm_all.["_s + k.first + u']'
                     + (k.second == Qt::AscendingOrder ? u" asc nulls first"_s : u" desc nulls last"_s);
    }
    // Among equals (and without a sort) the rows keep the order of the table's key, as
    // the statement reads them; a statement with its own order keeps that.
    if (key >= 0 && (!order.isEmpty() || !hasOwnOrder()))
        order << u"qm_all.["_s + m_fields.at(key) + u']';
    if (!order.isEmpty())
        sql += u" order by "_s + order.join(u',');
    return window ? sql + u" limit ? offset ?"_s : sql;
}

bool DataSet::hasOwnOrder() const
{
    static const QRegularExpression ownOrder(u"\\border\\s+by\\b[^)]*$"_s, QRegularExpression::CaseInsensitiveOption);
    return ownOrder.match(m_sql).hasMatch();
}

void DataSet::openPaged(const QSqlRecord& rec, int rowsRead)
{
    m_paged = true;
    m_total = rowsRead;
    m_dbOrder.clear();
    m_pages.clear();
    m_pageUse.clear();
    // The fields: the ones asked for that the statement has (and the table's key, which
    // keeps equal rows in order), named as the statement names them.
    QStringList wanted = m_large->fields;
    if (!wanted.isEmpty() && !m_key.isEmpty())
        wanted << m_key;
    m_fields.clear();
    const QStringList all = fieldNamesOf(rec);
    QList<int> from;   // where each field stands in the rows read
    for (int i = 0; i < all.size(); ++i) {
        const QString& name = all.at(i);
        if (!wanted.isEmpty() && !wanted.contains(name, Qt::CaseInsensitive))
            continue;
        if (!m_fields.contains(name, Qt::CaseInsensitive)) {
            m_fields.append(name);
            from.append(i);
        }
    }
    // The rows read are the first pages already when the pages come in the statement's
    // own order: the first screen needs no second statement (a sorted year of sale lines
    // would be sorted again for it).
    if (hasOwnOrder()) {
        const int size = qMax(1, m_large->pageSize);
        constexpr int kPagesKept = 16;
        for (int page = 0; page < kPagesKept && (page + 1) * size <= m_rows.size(); ++page) {
            QList<QVariantList> rows;
            rows.reserve(size);
            for (int r = page * size; r < (page + 1) * size; ++r) {
                QVariantList row;
                row.reserve(from.size());
                for (const int i : from)
                    row.append(m_rows.at(r).value(i));
                rows.append(std::move(row));
            }
            m_pages.insert(page, std::move(rows));
            m_pageUse.append(page);
        }
    }
    m_rows.clear();
    m_state = State::Browse;
    // counted while the first page is read
    startCount(false);
    m_current = m_total > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_total == 0;
    Q_EMIT opened();
    Q_EMIT currentRowChanged(m_current);
}

void DataSet::startCount(bool announce)
{
    QStringList parts{u"count(*)"_s};
    m_countSums.clear();
    for (const QString& f : m_large->sums) {
        const int c = fieldIndex(f);
        if (c < 0 || m_countSums.contains(m_fields.at(c), Qt::CaseInsensitive))
            continue;
        m_countSums << m_fields.at(c);
        parts << u"sum(qm_all.["_s + m_fields.at(c) + u"])"_s;
    }
    m_counts.clear();
    m_countFuture.cancel();   // a count not started yet is not needed any more
    dropCountWatch();
    m_counting = true;
    m_countSql = pagedStatement(parts.join(u','), false);
    m_countFuture = database().firstRowAside(m_countSql, m_params);
    if (database().inTransaction()) {
        // read on this connection at once
        finishCount(announce);
        return;
    }
    auto* watch = new QFutureWatcher<QVariantList>(this);
    m_countWatch = watch;
    connect(watch, &QFutureWatcherBase::finished, this, [this] { guarded([this] { waitForCount(); }); });
    watch->setFuture(m_countFuture);
}

// A count taken again, waited for or not needed any more: its watcher says nothing more.
// It may be the one whose signal runs now, so it goes once that is over.
void DataSet::dropCountWatch()
{
    if (!m_countWatch)
        return;
    m_countWatch->disconnect(this);
    m_countWatch->deleteLater();
    m_countWatch = nullptr;
}

void DataSet::waitForCount()
{
    finishCount(true);
}

void DataSet::finishCount(bool announce)
{
    if (!m_counting)
        return;
    std::optional<QVariantList> values;
    try {
        m_countFuture.waitForFinished();
        if (!m_countFuture.isCanceled() && m_countFuture.resultCount() > 0)
            values = m_countFuture.result();
    } catch (const std::exception&) {
        // the second connection failed (it may not open): counted here instead
    }
    if (!values) {
        try {
            QSqlQuery q = database().select(m_countSql, m_params);
            values.emplace();
            if (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    values->append(q.value(i));
            }
        } catch (...) {
            // the rows read so far stay what the list shows
            m_counting = false;
            throw;
        }
    }
    dropCountWatch();
    applyCount(*values, announce);
}

void DataSet::applyCount(const QVariantList& values, bool announce)
{
    m_counting = false;
    m_counts = values;
    m_total = qMax(0, values.value(0).toInt());
    if (!announce)
        return;
    // rows deleted elsewhere since the first screen: the current one may be gone
    const int before = m_current;
    if (m_current >= m_total)
        m_current = m_total - 1;
    m_eof = m_eof || m_total == 0;
    Q_EMIT counted();
    if (m_current != before)
        Q_EMIT currentRowChanged(m_current);
}

int DataSet::recordCount() const
{
    // Waiting for the count changes what the list knows, not what it holds: a caller
    // that asks for the count of a const list gets it all the same.
    if (m_counting)
        const_cast<DataSet*>(this)->waitForCount();
    return rowsKnown();
}

const QVariantList* DataSet::pagedRow(int row) const
{
    if (row == m_streamRow)
        return &m_streamValues;
    const int size = qMax(1, m_large->pageSize);
    const int page = row / size;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        QStringList cols;
        for (const QString& f : m_fields)
            cols << u"qm_all.["_s + f + u']';
        QVariantList params = m_params;
        params << size << page * size;
        QSqlQuery& q = database().selectPrepared(pagedStatement(cols.join(u','), true), params);
        QList<QVariantList> rows;
        rows.reserve(size);
        while (q.next()) {
            QVariantList r;
            r.reserve(m_fields.size());
            for (int i = 0; i < m_fields.size(); ++i)
                r.append(normalised(q.value(i)));
            rows.append(std::move(r));
        }
        q.finish();
        // a few screens up and down stay; the rest is read again when scrolled back to
        constexpr int kPagesKept = 16;
        if (m_pages.size() >= kPagesKept && !m_pageUse.isEmpty())
            m_pages.remove(m_pageUse.takeFirst());
        it = m_pages.insert(page, std::move(rows));
    }
    m_pageUse.removeOne(page);
    m_pageUse.append(page);
    const int at = row - page * size;
    return at < it->size() ? &it->at(at) : nullptr;
}

QVariantList DataSet::aggregate(const QStringList& sumFields) const
{
    QStringList parts{u"count(*)"_s};
    bool counted = m_paged && (m_counting || !m_counts.isEmpty());
    for (const QString& f : sumFields) {
        if (fieldIndex(f) < 0)
            throw DbError(u"未知字段“%1”"_s.arg(f), m_sql);
        parts << u"sum(qm_all.["_s + f + u"])"_s;
        counted = counted && m_countSums.contains(f, Qt::CaseInsensitive);
    }
    if (counted) {
        // the statement beside the first screen has them: its figures, not a second run
        recordCount();
        if (!m_counts.isEmpty()) {
            QVariantList out{m_counts.value(0)};
            for (const QString& f : sumFields) {
                for (int i = 0; i < m_countSums.size(); ++i) {
                    if (m_countSums.at(i).compare(f, Qt::CaseInsensitive) == 0) {
                        out << m_counts.value(1 + i);
                        break;
                    }
                }
            }
            return out;
        }
    }
    QSqlQuery& q = database().selectPrepared(pagedStatement(parts.join(u','), false), m_params);
    QVariantList out;
    if (q.next()) {
        for (int i = 0; i < parts.size(); ++i)
            out << q.value(i);
    }
    q.finish();
    return out;
}

void DataSet::forEachRow(const std::function<bool(int row)>& row)
{
    if (m_paged) {
        waitForCount();
        QStringList cols;
        for (const QString& f : m_fields)
            cols << u"qm_all.["_s + f + u']';
        QSqlQuery q = database().select(pagedStatement(cols.join(u','), true, false), m_params);
        const auto done = qScopeGuard([this] {
            m_streamRow = -1;
            m_streamValues.clear();
        });
        // rows added since the count are left out, as the grid does not show them
        for (int r = 0; r < m_total && q.next(); ++r) {
            m_streamValues.clear();
            for (int i = 0; i < m_fields.size(); ++i)
                m_streamValues.append(normalised(q.value(i)));
            m_streamRow = r;
            if (!row(r))
                break;
        }
        return;
    }
    const int n = recordCount();
    for (int r = 0; r < n; ++r) {
        if (!row(r))
            return;
    }
}

QString rowGoneMessage()
{
    return u"没有找到要修改的记录，它可能已被删除！"_s;
}

QString textOr(const DataSet& row, const QString& field, const QString& whenNull)
{
    const int column = row.fieldIndex(field);
    if (column < 0 || row.recNo() < 0)
        return whenNull;
    const QVariant v = row.currentValue(column);
    return v.isNull() ? whenNull : v.toString();
}

} // namespace qm
