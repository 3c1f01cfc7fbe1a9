#pragma once

// Stock changes: stock of one stock item written off ("出库") or found again ("入库")
// under a change type of [变动类型], outside purchasing, selling and transferring. Each
// changed colour and size is one row of the log [库存变动] (one per change for goods
// without a matrix).

#include "core/data/SqlText.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qm {

class Database;

inline const QString kStockOut = QStringLiteral("出库");
inline const QString kStockIn = QStringLiteral("入库");

// One picked cell of goods with a matrix: the colour, the size as listed and the slot its
// label was read from.
struct StockChangeCell {
    QString colour;
    QString size;
    int slot = 0;
};

struct StockChangeRequest {
    qint64 stockItemId = 0;
    QString changeType;      // [变动类型].[名称]
    QString direction;       // its [出入库]
    double quantity = 0;     // per cell
    QString note;
    QString operatorName;
    QList<StockChangeCell> cells;   // ignored for goods without a matrix
};

struct StockChangeResult {
    bool booked = false;
    QString message;         // why nothing was booked
};

QString stockChangeQuantityErrorMessage();   // "变动数量输入错误！"
QString stockChangeDirectionErrorMessage();

// The quantity box: a number above 0 and within limits::kQuantityPerLine, or nullopt.
std::optional<double> stockChangeQuantity(const QString& text);

// Books the change in one transaction: per cell a log row and the quantity taken from
// ("出库") or added to ("入库") the item's total and the slot of its colour row, by relative
// updates; goods without a matrix change the total only and log the item's own colour
// and size names. Refused before anything is written when the quantity is not above 0,
// the direction is neither "出库" nor "入库", the item is gone, no cell is given for goods
// with a matrix, or (for "出库" only) a cell holds less than the quantity; goods without a
// matrix may go below 0. A database failure also comes back as a refusal with nothing
// written.
StockChangeResult saveStockChange(Database& db, const StockChangeRequest& request);

// The query dialog's statement over [库存变动]: a change type or a direction (not both)
// and the period, both end days included.
struct StockChangeQuery {
    SqlStatement statement;
    QString refusal;         // "变动类型和出入库只能选择一个！"
};
StockChangeQuery stockChangeQuery(const QString& changeType, const QString& direction,
                                  const QDate& from, const QDate& to);

} // namespace qm
