#pragma once

#include "core/data/SqlText.h"

#include <QString>

#include <functional>

namespace qm {

class DataSet;

// The table a list writes its edits to where the statement does not tell it (see
// DataSet::setUpdateTable); empty: the one guessed from the statement.
struct ListTable {
    QString table;
    QString key;
};

// Closes the list and opens it on the statement. A failure is thrown and leaves the list
// closed, for a caller that runs more than the list in one guarded step.
void reopenList(DataSet& query, const SqlStatement& statement, const ListTable& writesTo = {});

// The same for a window's handler: a statement that cannot be made or run is reported
// and leaves the list closed. The grid behind the list shows its rows, footers and sort
// again on its own.
bool openList(DataSet* query, const SqlStatement& statement, const ListTable& writesTo = {});
// With the statement made inside the guard, for statements whose making reads the database.
bool openList(DataSet* query, const std::function<SqlStatement()>& statement);

} // namespace qm
