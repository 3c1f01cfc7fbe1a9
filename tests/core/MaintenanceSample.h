#pragma once

// Rows for any table of the schema, for the maintenance tests and their helper program:
// every column but the assigned key gets a value of its kind, texts and numbers distinct
// per row so that unique keys hold.

#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace qm::test {

inline QVariant sampleValue(ColumnKind kind, int n)
{
    switch (kind) {
    case ColumnKind::Text:
    case ColumnKind::LongText:
        return QStringLiteral("v%1").arg(n);
    case ColumnKind::Integer:
    case ColumnKind::Number:
    case ColumnKind::Money:
        return n;
    case ColumnKind::Date:
        return QStringLiteral("2026-12-01");
    case ColumnKind::TimeText:
        return QStringLiteral("10:00:00");
    case ColumnKind::DateTime:
        return QStringLiteral("2026-12-01 10:00:00");
    case ColumnKind::YesNo:
        return true;
    case ColumnKind::AutoKey:
        break;
    }
    return {};
}

// Adds `rows` rows to the table, numbered from `first`.
inline void fillTable(Database& db, const TableDef& table, int rows, int first = 1)
{
    QStringList names;
    QStringList marks;
    QList<ColumnKind> kinds;
    for (const ColumnDef& c : table.columns) {
        if (c.kind == ColumnKind::AutoKey)
            continue;
        names << u'[' + c.name + u']';
        marks << QStringLiteral("?");
        kinds << c.kind;
    }
    const QString sql = QStringLiteral("insert into [") + table.name + QStringLiteral("] (") + names.join(u',')
        + QStringLiteral(") values (") + marks.join(u',') + u')';
    for (int n = first; n < first + rows; ++n) {
        QVariantList values;
        for (ColumnKind k : kinds)
            values << sampleValue(k, n);
        db.exec(sql, values);
    }
}

inline qint64 rowCount(Database& db, const QString& table)
{
    return db.scalar(QStringLiteral("select count(*) from [") + table + u']').toLongLong();
}

// The department names, sorted.
inline QStringList departments(Database& db)
{
    QSqlQuery q = db.select(QStringLiteral("select [部门名称] from [部门设置]"));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    names.sort();
    return names;
}

} // namespace qm::test
