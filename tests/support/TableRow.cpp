/*
 * Collects the column values for one row and turns them into a parameterised insert, with one ?
 * per column, run through Database.
 */
#include "tests/support/TableRow.h"

using namespace Qt::StringLiterals;

namespace qm::test {

TableRow& TableRow::set(const QString& column, const QVariant& value)
{
    for (auto& [name, v] : m_columns) {
        if (name == column) {
            v = value;
            return *this;
        }
    }
    m_columns.append({column, value});
    return *this;
}

QString TableRow::statement() const
{
    QStringList names;
    QStringList marks;
    for (const auto& [name, value] : m_columns) {
        names << u'[' + name + u']';
        marks << u"?"_s;
    }
    // Example: table T with columns A then B gives insert into [T] ([A],[B]) values (?,?), and
    // values() lists the two values in that same order.
    return u"insert into ["_s + m_table + u"] ("_s + names.join(u',') + u") values ("_s + marks.join(u',')
        + u')';
}

QVariantList TableRow::values() const
{
    QVariantList out;
    for (const auto& [name, value] : m_columns)
        out << value;
    return out;
}

void TableRow::insert(Database& db) const
{
    db.exec(statement(), values());
}

qint64 TableRow::insertReturningId(Database& db) const
{
    return db.insertReturning(statement(), values(), u"ID"_s);
}

} // namespace qm::test
