#pragma once

// The statements and figures of the sales queries: the four sale-line lists, the cashier
// records, the front-desk query of one operator's day and the daily sales report. Every
// value a person typed or picked is bound; nothing here writes.

#include "core/base/Money.h"
#include "core/data/SqlText.h"
#include "sales/ReceiptText.h"

#include <QDate>
#include <QString>

#include <optional>

namespace qm {

class Database;

// What the sale-line condition dialog holds, as typed.
struct SaleLineQueryInput {
    QString goodsCode;     // 产品货号
    QString barcode;       // 条形码
    QString goodsName;     // 产品名称
    QString quantity;      // 销售数量: a number, compared exactly
    QString amount;        // 销售金额: a number, compared exactly
    QString cardNo;        // 会员卡号
    QString billNo;        // 单据号
    QString season;        // 季节
    QString colour;        // 颜色
    QString size;          // 尺码
    QString department;    // 所属部门
    QString maker;         // 进货厂家
    QString wholesaler;    // 批发商: held in the card number column
    QString brand;         // 品牌
    QString goodsType;     // 产品类型
    QString unit;          // 计量单位
    bool fuzzy = false;    // 模糊查询: a text matches where it occurs, literally
    bool byDate = false;   // 销售日期, both days included
    QDate from;
    QDate to;
};

// The condition of the filled boxes (empty when none is). A quantity or amount that is
// not a number as its box reads one (no exponent), or is beyond that box's size
// (core/base/NumberLimits.h), gives nullopt and the refusal in *error.
std::optional<SqlCondition> saleLineCondition(const SaleLineQueryInput& input, QString* error);

enum class SaleLineList {
    Sales,     // 销售记录: 合计 > 0
    Returns,   // 退货记录: 合计 < 0
    Gifts,     // 赠送记录: 合计 = 0
    All,       // 全部明细, by bill number
};

// The statement of a sale-line list under a condition (none: the whole list).
SqlStatement saleLineListStatement(SaleLineList list, const SqlCondition& where = {});

// The lines of the bills of one list of bill numbers' statement.
SqlStatement billLinesStatement(const QString& billNo);

// 操作类型 of the cashier records.
enum class CashierKind { All, Sales, Returns };
std::optional<CashierKind> cashierKindOf(const QString& text);   // "全部", "销售", "退货"

// The bills of the cashier records: of every operator when `operatorName` is empty.
SqlStatement cashierBillsStatement(CashierKind kind, const QString& operatorName, const QDate& from,
                                   const QDate& to);
// Every bill, whatever the conditions.
SqlStatement allBillsStatement();

// The front-desk query of the operator's bills of one day, and of their lines.
SqlStatement operatorDayBillsStatement(CashierKind kind, const QString& operatorName, const QDate& day);
SqlStatement operatorDayLinesStatement(CashierKind kind, const QString& operatorName, const QDate& day);

// The daily sales report of a period, both days included.
struct DailySalesFigures {
    double salesQuantity = 0;     // 销售数量: lines of a quantity of 0 or more, gifts too
    double returnQuantity = 0;    // 退货数量: negative
    Money salesAmount;            // 销售总额
    Money returnAmount;           // 退货总额: negative

    double netQuantity() const { return salesQuantity + returnQuantity; }
    Money netAmount() const { return salesAmount + returnAmount; }
};
DailySalesFigures dailySalesFigures(Database& db, const QDate& from, const QDate& to);
// "2024年03月01日 到 2024年03月31日"
QString dailyReportPeriodText(const QDate& from, const QDate& to);
// One row per goods code and name, in code order; and every line, most sold first.
SqlStatement dailyReportSummaryStatement(const QDate& from, const QDate& to);
SqlStatement dailyReportDetailStatement(const QDate& from, const QDate& to);

// The receipt of a stored bill as its lines stand now, reprinted by `reprintedBy`. A bill
// whose lines are gone gives a receipt without lines and totals of 0.
ReprintReceiptData storedBillReceipt(Database& db, const QString& billNo, const QString& reprintedBy);

} // namespace qm
