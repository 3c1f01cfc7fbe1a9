#pragma once

// How clothes are held by colour and size: the matrix mode of a goods, the size sets
// that label the 25 size slots, and the colour rows that carry the quantities.

#include "core/schema/SchemaModel.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qm {

class Database;

// What a goods records, as stored in [颜色尺码设置].
enum class MatrixMode {
    ColourAndSize,   // "颜色尺码都需要": one colour row per colour
    SizeOnly,        // "只需要尺码": one colour row named "无", colour columns hidden
    ColourOnly,      // "只需要颜色": one colour row per colour, slots of the size set "无"
    NoMatrix,        // "不用二维表录入": only the total, no colour rows
};

// In the order the purchase entry offers them.
const QList<MatrixMode>& matrixModes();
QString matrixModeText(MatrixMode mode);
QStringList matrixModeTexts();
std::optional<MatrixMode> matrixModeFromText(const QString& text);
// Every mode but "不用二维表录入" keeps colour rows; an unknown text keeps them too,
// because only that one text turns the matrix off.
bool keepsColourRows(const QString& modeText);
// The colour column is shown for every mode but "只需要尺码".
bool showsColourColumn(const QString& modeText);

// The size set of colour-only goods; also the colour of the one row of size-only goods.
inline const QString kNoneName = QStringLiteral("无");
// The size-set name written for goods without a matrix.
inline const QString kNoSizeSetName = QStringLiteral("不需要");

// The labels of slots 1..25; an empty label holds no size.
using SizeLabels = std::array<QString, kSizeSlots>;

// A size as the pickers list it: the label and the slot it was read from.
struct ListedSize {
    int slot = 0;
    QString label;
    bool operator==(const ListedSize&) const = default;
};

// A row of [服装尺码].
struct SizeSet {
    QString name;
    SizeLabels labels;
    bool isDefault = false;

    // Slot 1..25; empty for any other number.
    QString label(int slot) const;
};

// The non-empty labels in slot order, each with its slot, so that a set with gaps
// (labels in slots 1, 2 and 4) still books the third size into slot 4.
QList<ListedSize> listedSizes(const SizeLabels& labels);
// The slot whose label equals the size name; when several do, the last one. 0 when none
// does, and for the empty name (an empty label holds no size).
int findSlotByLabel(const SizeLabels& labels, const QString& sizeName);

std::optional<SizeSet> loadSizeSet(Database& db, const QString& name);

// The slot of a size name in a size set: 0 for the sets "无" and "不需要" (without
// reading the table), for an unknown set, and for a name no label equals.
int FindSizeSlot(Database& db, const QString& sizeSetName, const QString& sizeName);

// The quantities of one colour: a row of [尺码汇总], [进货尺码明细] or [尺码录入详细].
struct ColourRow {
    QString colour;
    // Slot n is quantities[n - 1]; a slot never written is empty and counts as 0.
    std::array<std::optional<double>, kSizeSlots> quantities;

    // Slot 1..25; 0 for an empty slot and for any other number.
    double quantity(int slot) const;
    void setQuantity(int slot, std::optional<double> value);
    double total() const;
};

// The two tables that hold colour rows under a header row's id in [编号].
enum class MatrixTable {
    Stock,      // [尺码汇总], under a stock item's [ID]
    Purchase,   // [进货尺码明细], under a purchase entry's [id]
};
QString matrixTableName(MatrixTable table);

// The colour rows of a stock item or purchase entry, in table order.
QList<ColourRow> loadColourRows(Database& db, MatrixTable table, qint64 ownerId);
// The stock item's row of one colour (the first, should there be several).
std::optional<ColourRow> loadColourRow(Database& db, qint64 stockItemId, const QString& colour);

// "[尺码1],[尺码2],...,[尺码25]" for select and insert lists.
QString slotColumnList();
// The current row of a query that selects [颜色] and then slotColumnList().
ColourRow colourRowFromQuery(const QSqlQuery& query);

} // namespace qm
