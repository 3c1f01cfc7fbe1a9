/*
 * Files each row a connection inserts into a work table under its key in the Database's
 * m_deskRows, keyed by (table, operator). Reads and deletes then filter on those keys, and
 * Transaction restores them on rollback.
 */
#include "core/data/DeskRows.h"

#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"

using namespace Qt::StringLiterals;

namespace qm {

DeskRows::DeskRows(Database& db, QString table, QString operatorName)
    : m_db(db), m_table(std::move(table)), m_operator(std::move(operatorName))
{
}

// m_byOperator is false here, so insert writes no [操作员] column.
DeskRows::DeskRows(Database& db, QString table) : m_db(db), m_table(std::move(table)), m_byOperator(false)
{
}

qint64 DeskRows::insert(const QString& columns, const QVariantList& values)
{
    // The operator's name is bound first, so there is one more placeholder than values: two
    // columns give three.
    const qint64 key =
        m_byOperator ? m_db.insertReturning(u"insert into ["_s + m_table + u"] ([操作员],"_s + columns
                                                + u") values ("_s + placeholders(values.size() + 1) + u')',
                                            QVariantList{m_operator} + values, kHiddenKey)
                     : m_db.insertReturning(u"insert into ["_s + m_table + u"] ("_s + columns + u") values ("_s
                                                + placeholders(values.size()) + u')',
                                            values, kHiddenKey);
    // The key is recorded only after the insert returned it; an insert that throws records
    // nothing.
    m_db.m_deskRows[{m_table, m_operator}].append(key);
    return key;
}

void DeskRows::removeAll()
{
    // With no keys recorded nothing is deleted, so no statement is sent.
    if (m_db.m_deskRows.value({m_table, m_operator}).isEmpty())
        return;
    const SqlCondition mine = condition();
    m_db.exec(u"delete from ["_s + m_table + u']' + mine.whereClause(), mine.values());
    // The keys are dropped only after the delete succeeded; a delete that throws leaves them
    // recorded for a later try.
    m_db.m_deskRows.remove({m_table, m_operator});
}

SqlCondition DeskRows::condition() const
{
    QVariantList keys;
    for (const qint64 key : m_db.m_deskRows.value({m_table, m_operator}))
        keys << key;
    SqlCondition mine;
    mine.andIn(u"[qm_key]", keys);
    return mine;
}

SqlStatement DeskRows::select(const QString& columns) const
{
    const SqlCondition mine = condition();
    // Rows come back ordered by their hidden key, which follows the order they were inserted.
    return {u"select "_s + columns + u" from ["_s + m_table + u']' + mine.whereClause() + u" order by ["_s
                + kHiddenKey + u']',
            mine.values()};
}

} // namespace qm
