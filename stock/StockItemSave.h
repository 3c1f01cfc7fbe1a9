#pragma once

// The item editor's save: one stock item row of [销售库存] and, for goods with a matrix,
// its colour rows in [尺码汇总], written in one transaction, with the item's total summed
// again from the colour rows.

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
// yet) and whether it was changed since it was read.
struct EditedColourRow {
    std::optional<qint64> key;
    ColourRow row;
    bool changed = false;
};
QList<EditedColourRow> loadEditedColourRows(Database& db, qint64 stockItemId);

struct StockItemSaveResult {
    enum class Refusal { None, NoCode, NoName, NoDate, DuplicateColour };
    Refusal refusal = Refusal::None;
    QString message;       // the refusal's message
    double total = 0;      // the total written
    bool saved() const { return refusal == Refusal::None; }
};

// Checks and saves. For goods with a matrix the pending colour rows are written (changed
// rows updated, new rows inserted, deletedKeys removed) and 库存总量 becomes the sum, in
// double precision, of every slot whose label in `labels` is not empty; quantities in
// slots without a label stay stored but are not counted. Without labels (the item's size
// set is gone) the total is written as the record holds it. Two rows of one colour are
// refused: an item keeps one colour row per colour. Without a matrix the typed total is
// written as it is, together with the colour and size names and codes. Nothing is
// written on a refusal; database errors are thrown with nothing written.
StockItemSaveResult saveStockItem(Database& db, const StockItemRecord& item,
                                  const QList<EditedColourRow>& rows, const QList<qint64>& deletedKeys,
                                  const std::optional<SizeLabels>& labels);

} // namespace qm
