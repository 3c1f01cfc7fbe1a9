#pragma once

#include "core/base/Money.h"

namespace qm::limits {

// How large a typed number may be, box by box, for a clothing shop. Each is a size: a box
// that takes negative values (a return line, a purchase return, a negative recharge or
// settlement) takes them down to minus the same figure; a box that wants a positive value
// still refuses the rest by its own rule. Products and sums of such boxes stay inside what
// Money holds; a figure beyond what both engines store exactly is refused where it is bound
// (Money::sqlValue).

// any amount box: prices, payments, recharges, deposits, settlements, incomes and expenses
inline constexpr Money kAmountPerBox = Money::fromUnits(99'999'999'99 * (Money::kScale / 100));
// a quantity of one line, one colour-size slot, one stock change or one count
inline constexpr int kQuantityPerLine = 999'999;
// a points box (a recharge's bonus points, points given or taken)
inline constexpr int kPoints = 999'999'999;
// a discount factor (0.85 takes 15% off), up to a tenfold markup
inline constexpr double kDiscount = 10;
// copies to print (labels, receipts)
inline constexpr int kCopies = 999;
// a barcode rule's order, place or width: a printed code is some tens of characters long
inline constexpr int kBarcodePlace = 999;
// a count of days (how old stock is): some centuries, beyond any date a shop keeps
inline constexpr int kDays = 99'999;
// a grid column's width in pixels: wider than any screen
inline constexpr int kColumnWidth = 9'999;

} // namespace qm::limits
