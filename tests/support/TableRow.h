#pragma once

#include "core/data/Database.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace qm::test {

// One row a test writes straight into a table: only the columns set are written, in the
// order they were set, so the others keep the table's own defaults. The row builders of
// the tests (stock items, bills, sale lines) name their columns on top of it, so a change
// of the schema touches them only.
class TableRow {
public:
    explicit TableRow(QString table) : m_table(std::move(table)) {}

    // A column set again keeps its place and takes the new value.
    TableRow& set(const QString& column, const QVariant& value);
    void insert(Database& db) const;
    // Inserts and gives the new [ID].
    qint64 insertReturningId(Database& db) const;

private:
    QString statement() const;
    QVariantList values() const;

    QString m_table;
    QList<std::pair<QString, QVariant>> m_columns;
};

// The named setters of a row builder: each sets its column and hands the builder back.
template <class Self>
class NamedRow {
public:
    explicit NamedRow(const QString& table) : m_row(table) {}
    Self& set(const QString& column, const QVariant& value)
    {
        m_row.set(column, value);
        return static_cast<Self&>(*this);
    }
    void insert(Database& db) const { m_row.insert(db); }
    qint64 insertReturningId(Database& db) const { return m_row.insertReturningId(db); }

private:
    TableRow m_row;
};

} // namespace qm::test
