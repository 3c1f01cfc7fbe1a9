/*
 * Prices sale lines and keeps a bill's running totals. A new line is priced by priceNewLine using
 * pricingFactor and lineAmount, which multiply in Money. A gift moved back and an edited line are
 * priced again through floatingProduct, which multiplies in double. BillTotals adds and subtracts
 * line amounts and quantities, snapping the quantity after each step.
 */
#include "sales/LinePricing.h"

#include "core/base/Format.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// A product computed in floating point becomes money through its 15-digit text, so binary
// noise never decides a rounding.
Money floatingProduct(Money price, double quantity, double discount, bool toUnit)
{
    const Money a = Money::fromDouble(price.toDouble() * quantity * discount);
    return toUnit ? a.roundedToUnit() : a;
}

// Adding and taking away fractional quantities leaves binary residue (0.1 + 0.2 - 0.1 - 0.2
// is 2.8E-17, which the box would show as such); no quantity is typed finer than 1E-9.
double snapQuantity(double q)
{
    // Example: a residue of 2.8E-17 times 1E9 is 2.8E-8, which rounds to 0 and so gives a quantity
    // of 0; 1.5 stays 1.5.
    return std::round(q * 1e9) / 1e9;
}

} // namespace

double pricingFactor(const PricingRules& r)
{
    // With retail 0.9 and member 0.8: a retail bill gives 0.9, a stacked member bill 0.72, and any
    // other member bill 0.8.
    if (!r.memberMode)
        return r.retailDiscount;
    if (r.stackedDiscount)
        return r.retailDiscount * r.memberDiscount;
    return r.memberDiscount;
}

double shownDiscount(const PricingRules& r)
{
    return r.memberMode ? r.memberDiscount : r.retailDiscount;
}

Money lineAmount(Money price, double quantity, double factor, bool roundAmounts)
{
    // The factor is applied before the quantity, and each step rounds, so swapping the order can
    // change the last digit.
    const Money a = price.times(factor).times(quantity);
    return roundAmounts ? a.roundedToUnit() : a;
}

void priceNewLine(SaleLine& line, const PricingRules& rules, bool gift)
{
    line.discount = shownDiscount(rules);
    // A gift still records the shown discount even though its amount is 0.
    line.amount = gift ? Money()
                       : lineAmount(line.price, line.quantity, pricingFactor(rules),
                                    rules.roundAmounts);
}

Money giftBackAmount(const SaleLine& line, bool roundAmounts)
{
    return floatingProduct(line.price, line.quantity, line.discount, roundAmounts);
}

Money editedLineAmount(Money price, double quantity, double discount)
{
    return floatingProduct(price, quantity, discount, true);
}

bool isTotalBelowZero(double quantity, Money amount)
{
    // A quantity of 0 counts as goods leaving. Quantity 1 with amount -5 is refused; quantity -1
    // with -50 is a refund and passes.
    return quantity >= 0 && amount < Money();
}

std::optional<QString> soldBelowZeroMessage(const SaleLine& line)
{
    if (!isTotalBelowZero(line.quantity, line.amount))
        return std::nullopt;
    // The price alone decides which word names the fault.
    return belowZeroMessage(line.price < Money() ? u"销售价格"_s : u"合计"_s);
}

BillTotals BillTotals::of(const QList<SaleLine>& saleLines)
{
    BillTotals t;
    for (const SaleLine& l : saleLines)
        t.add(l);
    return t;
}

void BillTotals::add(const SaleLine& line)
{
    receivable += line.amount;
    // Snapping after every step keeps residues from piling up across many adds and removals.
    quantity = snapQuantity(quantity + line.quantity);
}

void BillTotals::subtract(const SaleLine& line)
{
    receivable -= line.amount;
    quantity = snapQuantity(quantity - line.quantity);
}

QString BillTotals::quantityText() const
{
    return shortestText(quantity);
}

} // namespace qm
