#pragma once

// The batch edit of stock items: one text column and/or one price column set on every
// item a stock query chose.

#include "core/data/SqlText.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qm {

class Database;

// The choices of the two lines, as the window lists them.
QStringList batchTextColumns();    // 产品编码 产品名称 产品类型 计量单位 所属部门 品牌 厂家
QStringList batchPriceColumns();   // 进货价格 销售价格

// A ticked line: the column as listed and the value as typed.
struct BatchLine {
    QString column;
    QString value;
};

struct BatchEditRequest {
    std::optional<BatchLine> text;
    std::optional<BatchLine> price;
};

// Why an edit was refused before anything ran; nullopt when it may run. Both lines are
// checked before any statement: a refused edit changes nothing. A price below 0 is
// refused with belowZeroMessage of its column as listed ("销售价格不能小于0！").
std::optional<QString> checkBatchEdit(const BatchEditRequest& request);

// Runs the checked edit over the items meeting the condition (every item when it is
// empty), both lines in one transaction. Returns the refusal instead when the request
// does not pass checkBatchEdit. Database errors are thrown.
std::optional<QString> runBatchEdit(Database& db, const BatchEditRequest& request,
                                    const SqlCondition& scope);

} // namespace qm
