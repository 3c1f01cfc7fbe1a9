#pragma once

// The statements of the read-only stock analysis views: stock with the size slots across,
// stock age, low stock, overstock and the stock ranking. Numbers a person types are
// parsed here before any statement is built, so a statement never carries typed text.

#include "core/data/SqlText.h"
#include "core/schema/SchemaModel.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace qm {

class Database;

// The titles of the 25 slot columns of the stock with sizes across: "尺码" followed by the
// label of that slot in every size set that has one, in table order, one title level each
// ("尺码|36|x"). A slot no set labels stays hidden and titled "尺码". The set "无" of
// colour-only goods never titles a slot.
struct SizesAcrossTitles {
    std::array<QString, kSizeSlots> titles;
    std::array<bool, kSizeSlots> visible{};
};
SizesAcrossTitles sizesAcrossTitles(Database& db);

// Every stock item once per colour row, with the item's columns and the colour row's slots
// side by side, ordered by goods code. Items without a colour row are not listed. The
// condition, when given, narrows the items (the stock query dialog's); `department`, when
// not empty, holds the list to that one department by equality.
SqlStatement sizesAcrossStatement(const SqlCondition& where = {}, const QString& department = {});

// The department the lists of this user are held to: the login's sales department, unless
// that is "全部" or empty.
QString lockedDepartment(const QString& saleStore);

// A count a person typed: a whole number of at least 0, nullopt for anything else.
std::optional<int> parseCount(const QString& text);

// Stock items purchased at least `days` whole days before `today`, oldest purchase first,
// ties by goods code; every item counts whatever its stock and department. A fraction of
// a day rounds up: the age in days is whole.
SqlStatement stockAgeStatement(double days, const QDate& today);

// Items whose stock lies strictly below their lower limit, with how far below (报警数量),
// and strictly above their upper limit, with how far above (积压数量).
QString lowStockStatement();
QString overstockStatement();

// The `top` stock items with the most stock.
QString stockRankingStatement(int top);

} // namespace qm
