#pragma once

#include "core/base/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qm {

// One line of a bill: a row of the POS sale or gift list, the wholesale list and the
// held-bill lines. The lists show it as the barcode (the row's caption) followed by 22
// texts in a fixed order; here each is held with its type, and toFields()/fromFields()
// convert to and from the list texts.
struct SaleLine {
    QString barcode;          // caption 条形码
    QString goodsCode;        //  1 产品货号
    QString goodsName;        //  2 产品名称
    QString colour;           //  3 颜色
    QString size;             //  4 尺码
    QString unit;             //  5 单位
    Money price;              //  6 单价
    double quantity = 0;      //  7 数量 (negative on a return)
    double discount = 1;      //  8 折扣: the factor shown for the line
    Money amount;             //  9 合计: 0 on a gift line
    double stockAtEntry = 0;  // 10 库存量
    QString cashier;          // 11 营业员
    qint64 stockItemId = 0;   // 12 ID of the stock item
    QString department;       // 13 部门
    qint64 orderId = 0;       // 14 ydid: the customer order the line fulfils, 0 for none
    int sizeSlot = 0;         // 15 color: size slot 0..25
    QString matrixMode;       // 16 颜色尺码
    QString salesman;         // 17 推销员
    QString goodsType;        // 18 类型
    QString brand;            // 19 品牌
    QString season;           // 20 季节
    QString supplier;         // 21 厂家
    Money costPrice;          // 22 进价
    // The quantity and discount as the cashier typed them ("1.50"), shown and printed as
    // typed; empty when the line was made without typing (the shortest text is shown).
    QString quantityTyped;
    QString discountTyped;

    // The numbers of the list fields: the caption is 0, the named fields 1..22.
    enum Field {
        Barcode = 0, GoodsCode, GoodsName, Colour, Size, Unit, Price, Quantity, Discount,
        Amount, StockAtEntry, Cashier, StockItemId, Department, OrderId, SizeSlot,
        MatrixMode, Salesman, GoodsType, Brand, Season, Supplier, CostPrice,
        FieldCount
    };

    // The 23 list texts, caption first; numbers as their shortest decimal text, the
    // quantity and discount as typed.
    QStringList toFields() const;
    // One of them.
    QString fieldText(int field) const;
    // Back from the list texts. A number field that holds no number (or a list of the
    // wrong length) gives nullopt, and badField names the first such field.
    static std::optional<SaleLine> fromFields(const QStringList& fields, int* badField = nullptr);

    bool operator==(const SaleLine&) const = default;
};

// The column captions of a line list, caption column first.
const QStringList& saleLineCaptions();
// Fields 10, 11, 12, 14, 15, 16 and 22 are list columns of width 0.
bool isHiddenSaleLineField(int field);

} // namespace qm
