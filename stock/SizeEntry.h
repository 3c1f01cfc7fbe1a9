#pragma once

// The per-user work tables of the colour-size grids: the title row in [尺码录入] (the
// labels that title a grid's size columns) and the entry rows in [尺码录入详细] (the
// quantities being typed). Rows belong to one operator at one desk (core/data/DeskRows.h):
// another operator's rows, and those of the same operator at another desk, are never
// read or touched.

#include "stock/ColourSizeMatrix.h"

#include <QList>
#include <QString>
#include <optional>

namespace qm {

class Database;

// Replaces the operator's title row with the labels of a size set ([颜色] = "颜色").
void BuildSizeTitleRow(Database& db, const QString& operatorName, const SizeLabels& labels);
// The operator's title row; nullopt when there is none.
std::optional<SizeLabels> readSizeTitleRow(Database& db, const QString& operatorName);

// Deletes the operator's title row and entry rows.
void clearSizeEntry(Database& db, const QString& operatorName);
// Deletes the operator's entry rows only.
void clearEntryRows(Database& db, const QString& operatorName);

// Replaces the operator's entry rows with these, in this order. A row without a colour
// is refused (DbError "请输入颜色！") and nothing is replaced: its quantities could never
// be booked to a colour.
void writeEntryRows(Database& db, const QString& operatorName, const QList<ColourRow>& rows);
QList<ColourRow> readEntryRows(Database& db, const QString& operatorName);

// The sum of one slot over the operator's entry rows; 0 when every one is empty.
double entrySlotSum(Database& db, const QString& operatorName, int slot);
// The first slot whose label is empty; 26 when all 25 are labelled.
int firstUnlabelledSlot(const SizeLabels& labels);

} // namespace qm
