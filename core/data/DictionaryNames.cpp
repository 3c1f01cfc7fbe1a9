/*
 * Reads the values of reference-table columns for lists and lookups. dictionaryNames orders one
 * column by the key of the table's definition, or by kHiddenKey when findTable finds none; the
 * overload without a database runs it on db(). namesWithBlanksAround runs the statement that
 * namesWithBlanksAroundStatement builds and collects its first column.
 */
#include "core/data/DictionaryNames.h"

#include "core/base/TypedName.h"
#include "core/data/DataModule.h"
#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"

using namespace Qt::StringLiterals;

namespace qm {

QStringList dictionaryNames(Database& db, const QString& table, const QString& column)
{
    const TableDef* def = findTable(table);
    const QString order = def ? def->key : kHiddenKey;
    QSqlQuery q = db.select(u"select ["_s + column + u"] from ["_s + table + u"] order by ["_s + order + u']');
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

SqlStatement namesWithBlanksAroundStatement(Database& db, const QString& table, Column column, const QString& text)
{
    // The contains condition narrows the rows through the table's text index. The trim test then
    // keeps only values that are the text with blanks around it: for A12, " A12 " leaves only
    // blanks, trims to nothing and stays, while A123 leaves 3 and is dropped. The condition's
    // values come first, matching the order of the placeholders.
    SqlCondition where;
    where.andContains(column, text, db.textIndex(table));
    // trim with a set of characters: both engines take trim(x, chars)
    return {u"select "_s + column.sql() + u" from ["_s + table + u']' + where.whereClause()
                + u" and trim(replace("_s + column.sql() + u",?,''),?)=''"_s,
            where.values() + QVariantList{text, nameBlanks()}};
}

QStringList namesWithBlanksAround(Database& db, const QString& table, Column column, const QString& text)
{
    const SqlStatement statement = namesWithBlanksAroundStatement(db, table, column, text);
    QSqlQuery q = db.select(statement.text, statement.values);
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QStringList dictionaryNames(const QString& table, const QString& column)
{
    return dictionaryNames(db(), table, column);
}

} // namespace qm
