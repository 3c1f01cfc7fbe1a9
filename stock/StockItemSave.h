#pragma once

// The item editor's save: what the person changed in one stock item row of [销售库存] and,
// for goods with a matrix, in its colour rows in [尺码汇总], written in one transaction,
// with the item's total summed again from the colour rows.

#include "stock/ColourSizeMatrix.h"

#include <QList>
#include <QString>

#include <optional>

namespace qm {

class Database;

// The columns of a stock item the editor shows and writes. Numbers are nullopt when the
// box is empty (the column is then left null).
struct StockItemRecord {
    qint64 id = 0;
    QString code;          // 服装编码
    QString name;          // 服装名称
    QString department;    // 所属部门
    QString supplier;      // 厂家
    QString purchaseDate;  // 进货日期, yyyy-mm-dd; empty when none
    QString brand, brandCode;
    QString type, typeCode;
    QString unit;          // 计量单位
    QString season, seasonCode;
    QString barcode;       // 条形码
    QString remark;        // 备注
    QString picture;       // 图片: a bare file name in photo/
    QString matrixMode;    // 颜色尺码设置: shown, never written
    QString sizeSetName;   // 所属尺码名称: never written
    // written only for goods without a matrix
    QString colourName, colourCode, sizeName, sizeCode;
    std::optional<double> total;       // 库存总量
    std::optional<double> buyPrice;    // 进货价格
    std::optional<double> salePrice;   // 销售价格
    std::optional<double> upperLimit;  // 库存上限
    std::optional<double> lowerLimit;  // 库存下限
    std::optional<double> discount;    // 进货折扣
    std::optional<double> commission;  // 提成金额
};

std::optional<StockItemRecord> loadStockItem(Database& db, qint64 id);

// A colour row as the editor holds it: its key in [尺码汇总] (none for a row not stored
// yet), the row as it was read, and whether it was changed since.
struct EditedColourRow {
    std::optional<qint64> key;
    ColourRow row;
    ColourRow shown;
    bool changed = false;
};
QList<EditedColourRow> loadEditedColourRows(Database& db, qint64 stockItemId);

struct StockItemSaveResult {
    enum class Refusal {
        None,
        NoCode,
        NoName,
        NoDate,
        SalePriceBelowZero,
        BuyPriceBelowZero,
        CommissionBelowZero,
        DuplicateColour,
        Gone
    };
    Refusal refusal = Refusal::None;
    QString message;       // the refusal's message
    double total = 0;      // the item's total as stored after the save
    bool saved() const { return refusal == Refusal::None; }
};

// Checks and saves what the person changed: `item` as the boxes hold it against `shown`,
// the item as the editor read it. Tills, purchases and transfers book the same item while
// the editor is open, so nothing the person left alone is written, and stock goes in as
// the difference typed, by relative updates as the bookings make them; the figures shown
// are never written back.
// - Text, date and price columns are written where they differ from `shown`; a number
//   counts as changed when its shortest text does.
// - Without a matrix a changed 库存总量 changes the stored total by (typed - shown), an
//   empty box counting as 0; the colour and size names and codes are written where changed.
// - With a matrix, deletedKeys are removed; a changed stored row gets its new colour and,
//   slot by slot, the difference between the typed and the shown quantity; a new row is
//   added to the stored row of its colour, or stored. Then, on every save whether a colour
//   row changed or not, 库存总量 becomes the sum, as the rows stand after these writes, of
//   every slot whose label in `labels` is not empty; quantities in slots without a label
//   stay stored but are not counted. Without labels (the item's size set is gone) the
//   total is left as stored. A colour put on a row (a new row, or one given another
//   colour) that another row has is refused: an item keeps one colour row per colour.
//   Rows of one colour stored before are left as they are.
// A 销售价格, 进货价格 or 提成金额 changed to a value below 0 is refused, in that order, with
// belowZeroMessage of its name; one left as shown is not written, and so not checked.
// An item deleted meanwhile is refused. Nothing is written on a refusal; database errors
// are thrown with nothing written (StockBookingError when a shown colour row was deleted
// meanwhile).
//
// The item's row is locked before any colour row, in the order every booking takes them,
// so a sale waits for the save or the save for the sale, and the sum counts the sale.
StockItemSaveResult saveStockItem(Database& db, const StockItemRecord& shown, const StockItemRecord& item,
                                  const QList<EditedColourRow>& rows, const QList<qint64>& deletedKeys,
                                  const std::optional<SizeLabels>& labels);

} // namespace qm
