#pragma once

// The rows barcode labels print from: the whole of [销售单], one row per copy.

#include <QString>

#include <optional>

namespace qm {

class Database;

struct LabelRow {
    QString barcode;   // 产品编码
    QString name;      // 产品名称
    QString brand;     // 单位: the brand's name
    QString price;     // 单价, as the box shows it
    QString colour;    // 颜色: the colour code
    QString size;      // 尺码: the size code
};

// The copy count as typed: a whole number from 1 to limits::kCopies, else nullopt.
std::optional<int> labelCopies(const QString& text);

// Empties [销售单] and writes `copies` rows of the label, in one transaction. A price
// that is not a number is written as null.
void writeLabelRows(Database& db, const LabelRow& label, int copies);

} // namespace qm
