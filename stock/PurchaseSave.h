#pragma once

// Saving one purchase or purchase return: the stock item whose attributes equal the
// entry's is found (or created: purchases are the only way goods enter the system), the
// quantity is booked into its total and colour rows, and the purchase is logged in
// [商品资料] with its colour rows in [进货尺码明细]. All of it in one transaction: when any
// step fails nothing stays written.

#include "core/base/Money.h"
#include "stock/ColourSizeMatrix.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qm {

class Database;

// What the purchase entry holds, as the person typed it. Text attributes are trimmed at
// both ends before they are matched or written, so " A01" and "A01" are one goods; but a
// listed supplier is written as the list holds it (listedSupplier, stock/SupplierNames.h).
struct PurchaseEntry {
    QString goodsCode;     // [服装编码]
    QString goodsName;     // [服装名称]
    QString mnemonic;      // [助记符]
    QString department;    // [所属部门]
    QString supplier;      // [厂家]
    QDate purchaseDate;    // [进货日期]
    QString brand;         // [品牌]
    QString goodsType;     // [商品类型]
    QString unit;          // [计量单位]
    QString season;        // [季节]
    QString matrixMode;    // [颜色尺码设置], one of the four mode texts
    // The entry's size set; ignored for goods without a matrix, which get "不需要".
    QString sizeSetName;
    QString barcode;       // [条形码]
    // [进货数量] of goods without a matrix. With a matrix the quantity is the sum of the
    // colour rows, so that the stock total stays the sum of its slots.
    double quantity = 0;
    Money purchasePrice;   // [进货价格]
    double discount = 1;   // [进货折扣]
    Money salePrice;       // [销售价格]
    Money memberPrice;     // [会员价格]
    double stockMax = 1;   // [库存上限]
    double stockMin = 1;   // [库存下限]
    Money commission;      // [提成金额]
    QString status;        // [状态]
    QString remark;        // [备注], kept as typed
    QString picture;       // [图片]: a file name in photo/
    QString colourName;    // [颜色名] and the codes of the single colour and size
    QString colourCode;
    QString sizeName;
    QString sizeCode;
    QString typeCode;
    QString brandCode;
    QString seasonCode;
};

struct PurchaseResult {
    qint64 stockItemId = 0;    // [销售库存].[ID] booked into
    bool newStockItem = false;
    qint64 purchaseId = 0;     // [商品资料].[id] of the logged purchase
    QString sizeSetName;       // as written into both rows
    double quantity = 0;       // as booked and logged
    Money amount;              // [进货金额] = quantity x purchase price
};

// The size-set name a purchase of this mode is kept under: "不需要" without a matrix,
// otherwise the entry's set.
QString purchaseSizeSetName(const PurchaseEntry& entry);

// Saves the purchase with its colour rows (the per-user entry rows; ignored without a
// matrix). A return is the same with negative quantities: it lowers the item it matches
// and, when it matches none, creates an item with negative stock. Throws DbError, with
// nothing written, when the mode is not one of the four, when a price, cost, commission or
// member price is below 0 (belowZeroMessage of its caption: 销售价格, 进货价格, 提成金额,
// 会员价格, in that order), when several listed suppliers differ from the supplier typed
// only by blanks at their ends (ambiguousSupplierMessage), or when a statement fails.
PurchaseResult savePurchase(Database& db, const PurchaseEntry& entry, const QList<ColourRow>& rows);

} // namespace qm
