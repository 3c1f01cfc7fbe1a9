#pragma once

#include "core/base/Money.h"
#include "core/data/SqlText.h"
#include "sales/SaleLine.h"

#include <QDate>
#include <QString>

#include <optional>

namespace qm {

class Database;
class DataSet;

// Taking back goods sold earlier: the customer brings a line of an earlier bill, the
// cashier finds that sold line ([销售管理] row) and it comes back into the current bill
// as a negative line, which the checkout books back into stock like any line. Nothing
// records which sold lines were returned: each return is checked against its own line's
// sold quantity only.

// The boxes of the sold-line search; an empty box (or no date) adds nothing. Every
// comparison is an exact match on the text as typed.
struct SoldLineQuery {
    QString billNo;       // 单据号
    QString goodsCode;    // 服装编码
    QString barcode;      // 条形码
    QString goodsName;    // 服装名称
    QString department;   // 所属部门
    QString cardNo;       // 会员卡号
    std::optional<QDate> saleDate;   // 销售日期
};
// The condition over [销售管理] in the boxes' order, every value bound; empty when no box
// is filled.
SqlCondition soldLineCondition(const SoldLineQuery& query);

// The sold line as the return takes it. A null barcode or department reads "无", a null
// colour, size or unit an empty text.
struct SoldLine {
    QString billNo;
    QString barcode;
    QString goodsCode;
    QString goodsName;
    QString colour;
    QString size;
    QString unit;
    Money price;          // 定价
    double quantity = 0;  // 数量 sold
    double discount = 1;  // 折扣 shown on the line
    Money amount;         // 合计 charged
    qint64 stockItemId = 0;
    QString department;
    int sizeSlot = 0;
    QString salesman;
    QString goodsType;
    QString brand;
    QString season;
    QString supplier;
    Money costPrice;
    QString cardNo;       // 会员卡号: "无" for a retail sale
};
// The current row of an open [销售管理] query; the wholesale return reads a null
// barcode as an empty text.
SoldLine soldLineAt(const DataSet& row, const QString& nullBarcode = QStringLiteral("无"));

// "退货数量输入错误！" for a quantity that is no number or not above 0, "退货数量大于售出
// 数量！" for one above the sold quantity; nullopt when the quantity can be returned.
std::optional<QString> returnQuantityRefusal(const QString& typed, double soldQuantity);

// The amount of a return of q of the sold line, negative: the whole line comes back at
// exactly what was charged; part of it is priced again from the line's price and shown
// discount as q x price, then x discount, each to 0.0001 with halves to even, then to a
// whole unit (halves to even) when amounts are rounded. A part of a line whose charge
// was rounded or stacked (the stacked factor is not on the line) can so differ from its
// share of what was paid.
Money returnLineAmount(const SoldLine& sold, double q, bool roundAmounts);

// What the stock item of the line holds now; a deleted item gives 0 and no matrix.
struct StockValues {
    double total = 0;                      // 库存总量
    QString matrixMode;                    // 颜色尺码设置
};
StockValues stockValuesOf(Database& db, qint64 stockItemId);

// The negative line a return of q adds to the bill.
SaleLine returnSaleLine(const SoldLine& sold, double q, const StockValues& stock,
                        const QString& cashier, bool roundAmounts);

// How the earlier bill was paid, as the texts of its header's amounts; each is empty
// when the header holds none.
struct PaidShares {
    QString cash;           // 现金
    QString coupon;         // 优惠券
    QString cardDeduction;  // 卡内扣除
    QString bankCard;       // 刷银联卡
    QString onAccount;      // 挂帐
};
// nullopt when the bill has no header.
std::optional<PaidShares> paidSharesOf(Database& db, const QString& billNo);

// A tender box pre-filled from a share of the earlier bill: the share with a minus sign
// in front. A share that is then no number (empty, or negative already because the earlier
// bill was itself a return) gives "0", as the box takes any text that is no number.
QString negatedShare(const QString& share);

} // namespace qm
