#pragma once

#include "core/base/DbError.h"
#include "core/base/Money.h"

#include <QDate>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

#include <optional>

class QSqlRecord;

namespace qm {

class Database;
class DataSet;
struct SqlStatement;

// The large-result mode of a list (DataSet::setLargeResult). A result of up to memoryLimit
// rows is read whole, as without the mode (a grouped one with the plan it has on its own,
// see EngineDriver::firstRows). A larger one is read in pages of pageSize rows as they are asked for (the grid asks for
// the rows it shows), only the fields listed, a few pages kept; its title-click sort is an
// "order by" in the database. Its count and the sums listed come from one aggregate
// statement over the same condition that runs beside the first screen (see isCounting).
// Such a result takes no appends or edits; remove() deletes the current row by its key.
struct LargeResult {
    int memoryLimit = 5000;
    int pageSize = 200;
    // The fields read: the grid's shown columns and those the window reads itself.
    // Empty: every field of the statement.
    QStringList fields;
    // The fields summed with the count (a grid's footer sums); aggregate() of these waits
    // for that statement instead of running one of its own.
    QStringList sums;
};

// One field of the current row. Reading a null as text or as a number is an error:
// the windows that expect nulls check isNull() first.
class Field {
public:
    Field(const DataSet* ds, int column) : m_ds(ds), m_column(column) {}
    const QString& name() const;
    bool isNull() const;
    QVariant value() const;
    QString asString() const;
    int asInteger() const;
    double asFloat() const;
    Money asMoney() const;
    bool asBoolean() const;
    QDate asDate() const;
    // Text as a grid shows it: empty for null.
    QString displayText() const;

private:
    const DataSet* m_ds;
    int m_column;
};

// A statement opened into memory, with a current row, in the way the windows use a query:
// navigate, read fields by name, append/edit/post/cancel/delete the current row through
// the key of its table, sort on the client.
class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit DataSet(QObject* parent = nullptr);
    // Uses this connection instead of the data module's.
    explicit DataSet(Database* db, QObject* parent = nullptr);
    ~DataSet() override;

    void setDatabase(Database* db) { m_db = db; }
    Database& database() const;

    // Statement in system form, with its bound values.
    void setSql(const QString& systemSql, const QVariantList& params = {});
    void setSql(const SqlStatement& statement);
    const QString& sql() const { return m_sql; }
    const QVariantList& params() const { return m_params; }

    // The table that append/edit/delete write to, and its key column. Guessed from
    // "select ... from [T]" when the statement reads one table.
    void setUpdateTable(const QString& table, const QString& keyColumn = {});
    const QString& updateTable() const { return m_table; }

    void open();
    // setSql(statement), then open().
    void open(const SqlStatement& statement);
    void close();
    // Opens again, staying on the row with the same key where it still exists.
    void requery();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // See LargeResult; takes effect at the next open().
    void setLargeResult(const std::optional<LargeResult>& mode) { m_large = mode; }
    const std::optional<LargeResult>& largeResult() const { return m_large; }
    // Open on a result larger than the large-result mode's memory limit.
    bool isPaged() const { return m_paged; }
    // Such a result shows its first rows before it is counted: the count (with the sums
    // of LargeResult::sums) runs beside them, on a second connection where the engine
    // allows (Database::firstRowAside), and counted() tells when it is in. Until then
    // rowsKnown() is the rows read before it (the memory limit and one more), and
    // recordCount(), last(), a move past those rows and forEachRow() wait for it.
    bool isCounting() const { return m_counting; }
    void waitForCount();
    // Over the whole result in one statement: the row count, then the sum of each field
    // (nulls count as 0). Works in either mode.
    QVariantList aggregate(const QStringList& sumFields) const;
    // Every row of the result in order; false from `row` stops. In the large-result mode
    // the rows come from one statement as the database hands them over, one at a time
    // (value() reads the row being visited), so an export of a million rows never holds
    // them all nor sorts the result once per page; `row` must not read other rows then.
    void forEachRow(const std::function<bool(int row)>& row);

    // Navigation
    // The rows of the result; waits for a count still under way (see isCounting).
    int recordCount() const;
    // The rows that can be shown now: recordCount() without waiting for it.
    int rowsKnown() const { return m_paged ? m_total : int(m_rows.size()); }
    bool isEmpty() const { return rowsKnown() == 0; }
    int recNo() const { return m_current; }    // 0-based; -1 when empty
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    void setRecNo(int row);
    // Moves to the first row whose field equals the value (text compared as text);
    // stays put and returns false when none does.
    bool locate(const QString& field, const QVariant& value, bool caseInsensitive = false,
                bool partialKey = false);

    // Fields
    int fieldCount() const { return int(m_fields.size()); }
    const QStringList& fieldNames() const { return m_fields; }
    int fieldIndex(const QString& name) const;   // -1 when unknown (names compared without case)
    Field fieldByName(const QString& name) const;   // throws when unknown
    Field field(int column) const { return Field(this, column); }
    QVariant value(int row, int column) const;
    QVariant currentValue(int column) const;

    // Editing the current row
    void append();
    void edit();
    void setFieldValue(const QString& name, const QVariant& value);
    // Whether the pending row's field was set since append() or edit(): post() writes those
    // fields alone, and the others keep what the database holds, whatever the list showed.
    bool isModified(const QString& name) const;
    // The current row's field as the list read it, without the pending change (null for a
    // row being appended).
    QVariant shownValue(int column) const;
    // Writes the pending row (also on a move away from it). An edited row that another desk
    // deleted meanwhile is refused: the change is dropped, the list read again (browsing,
    // without that row), and DbError(rowGoneMessage()) thrown; the other refusals leave the
    // row pending.
    void post();
    void cancel();
    // Deletes the current row; one another desk deleted already just leaves the list.
    void remove();

    // Client-side sort on one or more fields; rows keep their order among equals.
    void sortBy(const QString& field, Qt::SortOrder order);
    void sortBy(const QList<QPair<QString, Qt::SortOrder>>& keys);

Q_SIGNALS:
    void opened();
    void closed();
    void currentRowChanged(int row);
    void rowDataChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowsReordered();
    // The count of a large result is in (recordCount() may differ from rowsKnown() before).
    void counted();

private:
    friend class Field;
    void guessUpdateTable();
    void dropGoneRow();
    int keyColumn() const;
    void moveTo(int row);
    QVariant rawCurrent(int column) const;
    QStringList fieldNamesOf(const QSqlRecord& rec) const;
    bool hasOwnOrder() const;
    void openPaged(const QSqlRecord& rec, int rowsRead);
    void startCount(bool announce);
    void finishCount(bool announce);
    void dropCountWatch();
    void applyCount(const QVariantList& values, bool announce);
    const QVariantList* pagedRow(int row) const;
    QString pagedStatement(const QString& select, bool ordered, bool window = true) const;
    QString unorderedSql() const;
    void requireInMemory() const;

    Database* m_db = nullptr;
    QString m_sql;
    QVariantList m_params;
    QString m_table;
    QString m_key;
    QStringList m_fields;
    QList<QVariantList> m_rows;
    State m_state = State::Inactive;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    // the row being edited or inserted, and which of its fields were set
    QVariantList m_editRow;
    QList<bool> m_modified;
    int m_insertAt = -1;
    // large-result mode
    std::optional<LargeResult> m_large;
    bool m_paged = false;
    int m_total = 0;
    QList<QPair<QString, Qt::SortOrder>> m_dbOrder;
    mutable QHash<int, QList<QVariantList>> m_pages;
    mutable QList<int> m_pageUse;   // least recently read first
    // the count and sums of a large result: under way, or in (count first, then m_countSums)
    bool m_counting = false;
    QFuture<QVariantList> m_countFuture;
    QObject* m_countWatch = nullptr;
    QString m_countSql;
    QStringList m_countSums;
    QVariantList m_counts;
    // the row forEachRow visits in the large-result mode
    int m_streamRow = -1;
    QVariantList m_streamValues;
};

// The refusal of an edit posted onto a row another desk deleted meanwhile.
QString rowGoneMessage();

// A column of the current row as text: whenNull for null, a missing column or no row.
QString textOr(const DataSet& row, const QString& field, const QString& whenNull = {});

} // namespace qm
