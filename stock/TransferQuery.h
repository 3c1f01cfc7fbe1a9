#pragma once

// The statement of the transfer query dialog over the transfer log [商品调拨].

#include "core/data/SqlText.h"

#include <QDate>
#include <QString>
#include <optional>

namespace qm {

// The boxes of the dialog as the person left them. Empty text gives no condition.
struct TransferQueryInput {
    QString goodsCode;      // [服装编码]
    QString barcode;        // [条形码]
    QString goodsName;      // [服装名称]
    QString quantity;       // [调拨数量], a quantity of one line
    QString amount;         // [调拨金额], an amount of one box
    QString toDepartment;   // [调拨部门]
    QString fromDepartment; // [所属部门]
    QString colour;         // [服装颜色]
    QString size;           // [服装尺码]
    QString supplier;       // [厂家]
    QString brand;          // [品牌]
    QString goodsType;      // [商品类型]
    QString unit;           // [计量单位]
    bool byDate = false;    // [调拨时间] from .. to, both days included
    QDate from;
    QDate to;
    bool fuzzy = false;     // "模糊查询": text found anywhere instead of equal
};

struct TransferQuery {
    // "select * from [商品调拨]" with the terms joined by and; not ordered.
    SqlStatement statement;
    // Set when a number box holds no number, or one beyond its box's size: the list is
    // not opened and this is shown.
    QString refusal;
};

TransferQuery transferQuery(const TransferQueryInput& in);

// The register's own listing.
QString transferRegisterSql();

} // namespace qm
