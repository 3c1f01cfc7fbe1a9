/*
 * Inserts small sample rows for the stock tests straight through Database and reads results back
 * for assertions. The two row builders grow a column list and a value list side by side, then
 * insert with placeholders sized to the value count. Stock items go through the StockItem builder
 * with a fixed name, department and purchase date, so only code, matrix mode, size set and total
 * vary. The read helpers return plain values: a total, a row count, or an optional slot value.
 */
#pragma once

// Small sample rows for the stock tests: size sets, stock items and their colour rows.

#include "core/data/Database.h"
#include "core/data/SqlText.h"
#include "core/schema/SchemaModel.h"
#include "stock/ColourSizeMatrix.h"
#include "tests/support/StockItem.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <map>
#include <optional>

namespace qm::test {

using namespace Qt::StringLiterals;

// labels[i] is the label of slot i + 1; "" leaves the slot without a size.
inline void addSizeSet(Database& db, const QString& name, const QStringList& labels)
{
    // The set name fills the first column; each label adds slot column i + 1, so the column and
    // value lists stay the same length. For labels {"S","M"} that is three columns and three
    // values.
    QString cols = u"[尺码名称]"_s;
    QVariantList values{name};
    for (int i = 0; i < labels.size(); ++i) {
        cols += u",["_s + sizeSlotColumn(i + 1) + u']';
        values << labels.at(i);
    }
    db.exec(u"insert into [服装尺码] ("_s + cols + u") values ("_s + placeholders(values.size()) + u')', values);
}

inline qint64 addStockItem(Database& db, const QString& code, MatrixMode mode,
                           const QString& sizeSet, double total)
{
    // Returns the id that insert gives the new row, so callers can attach colour rows to it.
    return StockItem(code)
        .name(u"样品"_s)
        .department(u"总店"_s)
        .stock(total)
        .purchased(u"2026-12-01"_s)
        .matrix(mode)
        .sizeSet(sizeSet)
        .insert(db);
}

// Slots not named stay NULL.
inline void addColourRow(Database& db, qint64 itemId, const QString& colour,
                         const std::map<int, double>& quantities, const QString& table = u"尺码汇总"_s)
{
    // Column and value are appended in the same step, so pairs stay aligned whatever order the map
    // yields; {{1, 6}, {2, 4}} adds two slot columns holding 6 and 4.
    QString cols = u"[编号],[颜色]"_s;
    QVariantList values{itemId, colour};
    for (const auto& [slot, qty] : quantities) {
        cols += u",["_s + sizeSlotColumn(slot) + u']';
        values << qty;
    }
    // table is spliced into the SQL text as given; only the values are bound.
    db.exec(u"insert into ["_s + table + u"] ("_s + cols + u") values ("_s + placeholders(values.size()) + u')',
            values);
}

inline double stockTotal(Database& db, qint64 itemId)
{
    return db.scalar(u"select [库存总量] from [销售库存] where [ID]=?"_s, {itemId}).toDouble();
}

inline int colourRowCount(Database& db, qint64 itemId, const QString& colour)
{
    return db.scalar(u"select count(*) from [尺码汇总] where [编号]=? and [颜色]=?"_s,
                     {itemId, colour})
        .toInt();
}

// nullopt for a NULL slot or a missing row.
inline std::optional<double> slotValue(Database& db, qint64 itemId, const QString& colour, int slot)
{
    const QVariant v = db.scalar(u"select ["_s + sizeSlotColumn(slot)
                                     + u"] from [尺码汇总] where [编号]=? and [颜色]=?"_s,
                                 {itemId, colour});
    // An invalid value means no row matched; a null value means the row exists but the slot is
    // NULL.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

} // namespace qm::test
