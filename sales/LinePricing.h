#pragma once

#include "core/base/Money.h"
#include "sales/SaleLine.h"

#include <QList>
#include <QString>

#include <optional>

namespace qm {

// What prices a new line: the bill's mode, the two discount boxes and the shop's switches.
struct PricingRules {
    bool memberMode = false;
    double retailDiscount = 1;   // the discount combo
    double memberDiscount = 1;   // the looked-up member's discount
    bool stackedDiscount = false;
    bool roundAmounts = false;
};

// The factor a new line is priced with: the retail discount, the member discount, or on
// a stacked member bill the product of the two taken as a double (0.9 x 0.8 is priced
// as 0.72, the product's 15-digit text).
double pricingFactor(const PricingRules& rules);
// The discount a line shows: a member line shows the member discount even when the
// stacked discount priced it, so the stacking is visible only in the amount.
double shownDiscount(const PricingRules& rules);

// factor x price, then x quantity, each product to 0.0001 with halves to even; then to a
// whole unit, halves to even, when amounts are rounded. A negative quantity (a return)
// gives the mirror amount.
Money lineAmount(Money price, double quantity, double factor, bool roundAmounts);

// Sets the shown discount and the amount of a new line from its price and quantity; a
// gift line costs nothing.
void priceNewLine(SaleLine& line, const PricingRules& rules, bool gift);

// A gift line moved back to the sale list is priced again from its own fields, as
// price x quantity x discount in floating point (the 15-digit value to 0.0001), then to
// a whole unit with halves to even when amounts are rounded. The discount it shows is
// the member discount alone for a stacked member line, so such a line comes back dearer.
Money giftBackAmount(const SaleLine& line, bool roundAmounts);

// The line editor's total: price x quantity x discount in floating point, always
// rounded to a whole unit with halves to even, whatever the shop's rounding switch says.
Money editedLineAmount(Money price, double quantity, double discount);
// A total below 0 for goods that leave the shop (a quantity of 0 or more): money would go
// out with the goods. A return line (a quantity below 0) carries its refund as it is.
bool isTotalBelowZero(double quantity, Money amount);
// Why a line of goods sold cannot go on a bill as it stands: its total is below 0
// (isTotalBelowZero), told as "销售价格不能小于0！" where its price is below 0, else as
// "合计不能小于0！"; nullopt for any other line. A price below 0 that rounds to a total of
// 0 sells at 0, as a price of 0 does.
std::optional<QString> soldBelowZeroMessage(const SaleLine& line);

// The two totals of a bill: the receivable (sum of the sale lines' amounts) and the
// quantity (sum of their quantities). Gift lines count in neither.
struct BillTotals {
    Money receivable;
    double quantity = 0;

    static BillTotals of(const QList<SaleLine>& saleLines);
    void add(const SaleLine& line);
    void subtract(const SaleLine& line);
    // As the total boxes show them: shortest decimal texts.
    QString receivableText() const { return receivable.toString(); }
    QString quantityText() const;
};

} // namespace qm
