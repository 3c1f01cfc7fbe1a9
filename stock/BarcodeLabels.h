#pragma once

// The rows barcode labels print from: this desk's rows of [销售单], one row per copy. Two
// desks printing labels at once each print their own (core/data/DeskRows.h).

#include "core/data/SqlText.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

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

// The columns of a label row and the values written into them, in that order (what the
// label template sees, also before anything is written). A price that is not a number (an
// exponent is none), or beyond what the table stores, is null.
QStringList labelFields();
QVariantList labelValues(const LabelRow& label);

// Replaces this desk's rows of [销售单] by `copies` rows of the label, in one transaction.
void writeLabelRows(Database& db, const LabelRow& label, int copies);
// This desk's label rows, as written.
SqlStatement labelRowsStatement(Database& db);

} // namespace qm
