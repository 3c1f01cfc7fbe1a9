/*
 * Opens list data sets on a statement: reopenList does the work and throws, and the openList
 * overloads run it inside guarded.
 */
#include "core/data/OpenList.h"

#include "core/base/Guarded.h"
#include "core/data/DataSet.h"
#include "core/data/SqlText.h"

namespace qm {

void reopenList(DataSet& query, const SqlStatement& statement, const ListTable& writesTo)
{
    query.close();
    try {
        query.setSql(statement);
        if (!writesTo.table.isEmpty())
            query.setUpdateTable(writesTo.table, writesTo.key);
        query.open();
    } catch (...) {
        query.close();
        throw;
    }
}

bool openList(DataSet* query, const SqlStatement& statement, const ListTable& writesTo)
{
    return guarded([&] { reopenList(*query, statement, writesTo); });
}

bool openList(DataSet* query, const std::function<SqlStatement()>& statement)
{
    // Closed before the guard, so the list stays closed even when making the statement throws.
    query->close();
    return guarded([&] { reopenList(*query, statement()); });
}

} // namespace qm
