/*
 * Builds stock item rows for tests on top of NamedRow, with one chaining setter per column and an
 * insert() that returns the new item's ID. A column set twice keeps its first place and takes the
 * last value. The matrix setting can be given as a MatrixMode, which matrixModeText turns into its
 * stored text, or as raw text.
 */
#pragma once

#include "stock/ColourSizeMatrix.h"
#include "tests/support/TableRow.h"

namespace qm::test {

using namespace Qt::StringLiterals;

// A stock item ([销售库存]) a test writes by hand:
//   const qint64 id = StockItem(u"J01"_s).name(u"夹克"_s).stock(5).insert(db);
// Columns not named keep the table's defaults.
class StockItem : public NamedRow<StockItem> {
public:
    // Sets no column, so a bare StockItem inserted at once writes only the table's defaults.
    StockItem() : NamedRow(u"销售库存"_s) {}
    // Delegates to the bare constructor, then puts the code first in the column list.
    explicit StockItem(const QVariant& code) : StockItem() { set(u"服装编码"_s, code); }

    // Called after the code constructor, this replaces that value in place.
    StockItem& code(const QVariant& v) { return set(u"服装编码"_s, v); }
    StockItem& name(const QVariant& v) { return set(u"服装名称"_s, v); }
    StockItem& mnemonic(const QVariant& v) { return set(u"助记符"_s, v); }
    StockItem& barcode(const QVariant& v) { return set(u"条形码"_s, v); }
    StockItem& department(const QVariant& v) { return set(u"所属部门"_s, v); }
    StockItem& stock(const QVariant& v) { return set(u"库存总量"_s, v); }
    StockItem& lowerLimit(const QVariant& v) { return set(u"库存下限"_s, v); }
    StockItem& upperLimit(const QVariant& v) { return set(u"库存上限"_s, v); }
    StockItem& cost(const QVariant& v) { return set(u"进货价格"_s, v); }
    StockItem& price(const QVariant& v) { return set(u"销售价格"_s, v); }
    StockItem& memberPrice(const QVariant& v) { return set(u"会员价格"_s, v); }
    StockItem& commission(const QVariant& v) { return set(u"提成金额"_s, v); }
    StockItem& purchased(const QVariant& v) { return set(u"进货日期"_s, v); }
    // Writes the same column as matrixText, so whichever of the two runs last decides the stored
    // value.
    StockItem& matrix(MatrixMode mode) { return set(u"颜色尺码设置"_s, matrixModeText(mode)); }
    // The matrix setting as stored, also a text no mode gives.
    StockItem& matrixText(const QVariant& v) { return set(u"颜色尺码设置"_s, v); }
    StockItem& sizeSet(const QVariant& v) { return set(u"所属尺码名称"_s, v); }
    StockItem& colourName(const QVariant& v) { return set(u"颜色名"_s, v); }
    StockItem& sizeName(const QVariant& v) { return set(u"尺码名"_s, v); }
    StockItem& type(const QVariant& v) { return set(u"商品类型"_s, v); }
    StockItem& typeCode(const QVariant& v) { return set(u"类型代码"_s, v); }
    StockItem& brand(const QVariant& v) { return set(u"品牌"_s, v); }
    StockItem& brandCode(const QVariant& v) { return set(u"品牌代码"_s, v); }
    StockItem& season(const QVariant& v) { return set(u"季节"_s, v); }
    StockItem& maker(const QVariant& v) { return set(u"厂家"_s, v); }
    StockItem& unit(const QVariant& v) { return set(u"计量单位"_s, v); }
    StockItem& status(const QVariant& v) { return set(u"状态"_s, v); }
    StockItem& picture(const QVariant& v) { return set(u"图片"_s, v); }
    StockItem& note(const QVariant& v) { return set(u"备注"_s, v); }

    // Inserts the item and gives its [ID].
    qint64 insert(Database& db) const { return insertReturningId(db); }
};

} // namespace qm::test
