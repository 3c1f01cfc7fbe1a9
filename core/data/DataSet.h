#pragma once

#include "core/base/DbError.h"
#include "core/base/Money.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace qm {

class Database;
class DataSet;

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
    const QString& sql() const { return m_sql; }
    const QVariantList& params() const { return m_params; }

    // The table that append/edit/delete write to, and its key column. Guessed from
    // "select ... from [T]" when the statement reads one table.
    void setUpdateTable(const QString& table, const QString& keyColumn = {});
    const QString& updateTable() const { return m_table; }

    void open();
    void close();
    // Opens again, staying on the row with the same key where it still exists.
    void requery();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // Navigation
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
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
    void post();
    void cancel();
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

private:
    friend class Field;
    void guessUpdateTable();
    int keyColumn() const;
    void moveTo(int row);
    QVariant rawCurrent(int column) const;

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
};

} // namespace qm
