#pragma once

// Stocktaking: named tasks ([库存盘点任务]) and their count lines ([库存盘点]), each line a
// copy of a stock item's description with its book stock beside the counted quantity.
// Counting never writes [销售库存] or [尺码汇总].

#include "core/data/SqlText.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace qm {

class Database;
class DataSet;

// The task names in table order.
QStringList stocktakingTasks(Database& db);

// A task's count lines, by goods code.
SqlStatement countLinesStatement(const QString& task);

// The stock items whose goods code, or barcode, contains the text, by goods code.
SqlStatement stockItemsByCode(const QString& code);
SqlStatement stockItemsByBarcode(const QString& barcode);

// Appends a count line to the task: the descriptive columns copied from the current row of
// `item` (a row of [销售库存]), the book stock and the counted quantity, and the day of
// the count. Gives the new line's key.
qint64 addCountLine(Database& db, const QString& task, const DataSet& item, double bookStock, double counted,
                    const QDate& day);

// Deletes the task row with the key and its count lines, both or neither: the lines of the
// name the row holds as the delete runs, never of the name a list showed, which another
// desk may have given to a new task since renaming this one. Lines kept under another
// name (the task's name before a rename) stay. A row another desk deleted already leaves
// nothing to do.
void deleteStocktakingTask(Database& db, const QVariant& taskKey);

} // namespace qm
