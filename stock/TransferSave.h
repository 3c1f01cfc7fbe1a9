#pragma once

// Moving stock of one goods code from one department's stock item to another's.
//
// A transfer is a list of lines, each one colour and size (or the whole item for goods
// without a matrix) and a quantity. Booking it takes the quantity off the source item
// and puts it on the target item (created as a copy of the source when the target
// department has none), and logs one [商品调拨] row per line. The whole list is one
// transaction: it is booked completely or not at all.

#include "core/base/Money.h"

#include <QList>
#include <QString>

namespace qm {

class Database;

// One line of the new-transfer window, as the quantity dialog made it.
struct TransferLine {
    QString barcode;          // the source item's [条形码]
    QString goodsCode;        // [服装编码]
    QString goodsName;        // [服装名称]
    QString goodsType;        // [商品类型]
    Money price;              // [销售价格]
    double quantity = 0;
    QString fromDepartment;
    QString toDepartment;
    QString colour;           // "无" without a matrix
    QString size;             // the size label; "无" without a matrix
    qint64 sourceId = 0;      // the source item's [ID] when the line was made
    QString matrixMode;       // the source item's [颜色尺码设置]; decides for both items
    QString sizeSetName;      // [所属尺码名称]
    int slot = 0;             // 1..25, 0 without a matrix

    // "调拨金额": the price times the quantity.
    Money amount() const { return price.times(quantity); }
    bool operator==(const TransferLine&) const = default;
};

// The first stock item of a goods code in a department: the one with the lowest [ID],
// so that the quantity dialog and the booking always act on the same item. 0 when the
// department holds none.
qint64 firstStockItem(Database& db, const QString& goodsCode, const QString& department);

struct TransferResult {
    bool booked = false;
    QString message;          // why nothing was booked
    // the target items created for departments that held none of the goods
    QList<qint64> createdItems;
};

// The messages of the refusals.
QString transferQuantityErrorMessage();   // "调拨数量输入错误！"
QString transferShortMessage();           // "调拨数量大于库存数量！"
QString transferFailedMessage();

// Books every line in one transaction, logging each with the note, today's date and the
// operator. Before anything is written it checks, with the items locked, that every
// line's quantity is above 0, that its departments differ, that the source department
// holds the goods, and that each source slot (the item's total without a matrix) holds
// at least the sum of the lines drawn from it. A refusal, and any database failure
// (another program holding the rows, a lost connection, a deadlock), comes back with
// booked == false and nothing written.
//
// Lock order: every item the transfer touches is locked first, in [ID] order, before any
// colour row; sales and other transfers lock items the same way, so two programs moving
// the same goods in opposite directions wait for each other instead of deadlocking.
TransferResult saveTransfer(Database& db, const QList<TransferLine>& lines, const QString& note,
                            const QString& operatorName);

} // namespace qm
