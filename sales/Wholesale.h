#pragma once

#include "core/base/Money.h"
#include "sales/SaleLine.h"

#include <QString>
#include <optional>

namespace qm {

class Database;
class DataSet;

// ---- Wholesalers ----------------------------------------------------------------------

// Whether [批发商] has a wholesaler of that name.
bool wholesalerExists(Database& db, const QString& name);
// The wholesaler's delivery discount 发货折扣; nullopt when there is no such wholesaler
// or it has none.
std::optional<double> wholesalerDiscount(Database& db, const QString& name);
// A wholesaler typed at the wholesale window that is not on the list yet: stored with the
// name as its 编号 and the discount box as its 发货折扣, but only when the name is not
// empty and the discount is a number of at most 1 (as the wholesaler list itself
// accepts). Anything else, and a wholesaler another desk added a moment ago, is not
// stored and not reported: the typed name still goes on the bill. True when stored.
bool addTypedWholesaler(Database& db, const QString& name, const QString& discountText);

// ---- Wholesale returns ----------------------------------------------------------------

// The sold line a return is taken from ([销售管理] row) with the stock item's figures
// as the return picker read them ("0" and "不用二维表录入" when the item is gone).
struct SoldLine {
    QString barcode;
    QString goodsCode;
    QString goodsName;
    QString colour;
    QString size;
    QString unit;
    Money price;          // 定价
    double quantity = 0;  // 数量 sold
    double discount = 1;  // 折扣
    Money amount;         // 合计
    qint64 stockItemId = 0;
    QString department;
    int sizeSlot = 0;     // 尺码号
    QString salesman;     // 推销员
    QString customer;     // 会员卡号: the wholesaler or the member's card, "无" for none
    QString goodsType;
    QString brand;
    QString season;
    QString supplier;
    Money costPrice;
    QString stockTotal;   // 库存总量 of the stock item, as text
    QString matrixMode;   // 颜色尺码设置 of the stock item

    // The current row of a [销售管理] query.
    static SoldLine fromRow(const DataSet& row);
};

// The line that returns q pieces of a sold line: minus the sold amount when the whole
// quantity comes back; otherwise (-q) x price, then x discount, each to 0.0001 with
// halves to even and never to whole units.
SaleLine wholesaleReturnLine(const SoldLine& sold, double q, const QString& cashier);

// ---- Texts ------------------------------------------------------------------------------

// "00.00": at least two integer digits, two decimals (5.5 -> "05.50", -5.5 -> "-05.50").
QString twoDigitAmount(Money amount);

} // namespace qm
