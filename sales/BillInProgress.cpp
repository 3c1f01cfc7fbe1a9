/*
 * Keeps the bill a till is ringing up. startNew and setMode reset it. addLine checks the typed
 * quantity and discounts through pricingRules, prices the line and appends it. The editing and
 * moving operations keep m_totals in step with the sale list, and emit the before/after signals a
 * list model needs. Gift lines are kept out of the totals. tenderTexts and saleBill turn the state
 * into what the checkout checks and what save stores. save then records the number the bill went
 * under, or keeps the unconfirmed number when the save throws.
 */
#include "sales/BillInProgress.h"

#include "core/base/Format.h"
#include "core/base/NumberLimits.h"
#include "core/data/DataSet.h"
#include "stock/GoodsLookup.h"

using namespace Qt::StringLiterals;

namespace qm {

// Kinds with their own sentence are answered first. Only Quantity and Discount remain below, and
// they share one message shaped by the box name and its limit.
QString entryFaultMessage(const EntryFault& fault)
{
    if (fault.kind == EntryFault::Amount)
        return MoneyRangeError().message();
    if (fault.kind == EntryFault::DiscountBelowZero)
        return u"销售折扣不能小于0！"_s;
    if (fault.kind == EntryFault::MemberDiscountBelowZero)
        return u"会员折扣不能小于0！"_s;
    if (fault.kind == EntryFault::SoldBelowZero)
        return fault.text;
    // For example, {Quantity, "abc"} gives "销售数量【" plus the echoed text plus "】不是有效的数字！". A
    // quantity number beyond kQuantityPerLine gets limitMessage for that box instead.
    const bool quantity = fault.kind == EntryFault::Quantity;
    const double limit = quantity ? limits::kQuantityPerLine : limits::kDiscount;
    const QString box = (quantity ? u"销售数量【"_s : u"折扣【"_s) + typedEcho(fault.text) + u'】';
    return isTooLarge(fault.text, limit) ? limitMessage(box, limit) : box + u"不是有效的数字！"_s;
}

SaleLine stockSaleLine(const DataSet& item, const QString& barcode, const QString& colour,
                       const QString& size, int slot, const QString& unit, const QString& cashier,
                       const QString& salesman)
{
    const QString none = u"无"_s;
    // A field missing from the item's query reads as 0 or an empty Money rather than failing, so
    // items read by narrower queries still make a line.
    const auto number = [&](const QString& field) {
        const int column = item.fieldIndex(field);
        return column < 0 ? 0.0 : item.currentValue(column).toDouble();
    };
    const auto money = [&](const QString& field) {
        const int column = item.fieldIndex(field);
        return column < 0 ? Money() : Money::fromVariant(item.currentValue(column));
    };
    SaleLine l;
    l.barcode = barcode;
    l.goodsCode = textOr(item, u"服装编码"_s, QString());
    l.goodsName = textOr(item, u"服装名称"_s, QString());
    l.colour = colour;
    l.size = size;
    l.unit = unit;
    l.price = money(u"销售价格"_s);
    l.stockAtEntry = number(u"库存总量"_s);
    l.cashier = cashier;
    l.stockItemId = item.currentValue(item.fieldIndex(u"ID"_s)).toLongLong();
    // textOr's last argument is used when the field gives nothing. The descriptive fields fall
    // back to "无", while code, name and the colour-size setting fall back to empty.
    l.department = textOr(item, u"所属部门"_s, none);
    l.orderId = 0;
    l.sizeSlot = slot;
    l.matrixMode = textOr(item, u"颜色尺码设置"_s, QString());
    l.salesman = salesman;
    l.goodsType = textOr(item, u"商品类型"_s, none);
    l.brand = textOr(item, u"品牌"_s, none);
    l.season = textOr(item, u"季节"_s, none);
    l.supplier = textOr(item, u"厂家"_s, none);
    l.costPrice = money(u"进货价格"_s);
    return l;
}

std::optional<Money> Tender::amount() const
{
    // A blank box is nullopt here. amountOrZero instead hands the text to tenderAmount, which
    // reads a blank as 0.
    if (isBlank())
        return std::nullopt;
    return Money::parse(m_text);
}

std::optional<Money> Tender::amountOrZero() const
{
    return tenderAmount(m_text);
}

BillInProgress::BillInProgress(QObject* parent) : QObject(parent) {}

void BillInProgress::startNew(const QString& number)
{
    // removeAll signals each non-empty list's removal so a model follows. It leaves m_totals
    // alone, which is why the totals are reset next.
    removeAll(LineList::Sale);
    removeAll(LineList::Gift);
    m_totals = {};
    billNo = number;
    savedAs.clear();
    unconfirmedAs.clear();
    note.clear();
    salesman.clear();
    // setMode also clears the card, the wholesaler and the member, so no customer carries over
    // from the last bill.
    setMode(BillMode::Retail);
}

void BillInProgress::setMode(BillMode mode)
{
    m_mode = mode;
    cardNo.clear();
    wholesaler.clear();
    // m_memberFoundFor is left as it was, but memberFoundForCard needs m_member, so it reads false
    // after this.
    m_member.reset();
}

std::optional<double> BillInProgress::memberDiscount() const
{
    // With no member looked up, member pricing uses factor 1. A member whose discount is nullopt
    // gives nullopt, which pricingRules refuses.
    return m_member ? m_member->discount : std::optional<double>(1.0);
}

std::optional<PricingRules> BillInProgress::pricingRules(const QString& retailDiscount,
                                                         EntryFault* fault) const
{
    PricingRules rules;
    rules.memberMode = memberMode();
    rules.stackedDiscount = stackedDiscount;
    rules.roundAmounts = roundAmounts;
    const auto refuse = [&](const QString& text) -> std::optional<PricingRules> {
        if (fault)
            *fault = {EntryFault::Discount, text};
        return std::nullopt;
    };
    // The retail discount is read only where it applies: outside member mode, or when it is
    // stacked with the member's.
    if (!rules.memberMode || rules.stackedDiscount) {
        // below 0 however large, as the stored discounts are refused
        if (isDiscountBelowZero(retailDiscount)) {
            if (fault)
                *fault = {EntryFault::DiscountBelowZero, retailDiscount};
            return std::nullopt;
        }
        // Text that is no number, or a number past kDiscount, becomes a Discount fault carrying
        // the text as typed.
        const std::optional<double> retail = parseQuantity(retailDiscount, limits::kDiscount);
        if (!retail)
            return refuse(retailDiscount);
        rules.retailDiscount = *retail;
    }
    if (rules.memberMode) {
        const std::optional<double> member = memberDiscount();
        // No member gives 1, so nullopt here can only be a member whose discount did not parse.
        // The fault then carries that member's discount text.
        if (!member)
            return refuse(m_member ? m_member->discountText() : QString());
        // The member types refuse such a factor now; one stored before (a restored backup)
        // would price the member's goods below 0.
        if (*member < 0) {
            // m_member is present here, because the factor 1 used without a member is never below
            // 0.
            if (fault)
                *fault = {EntryFault::MemberDiscountBelowZero, m_member->discountText()};
            return std::nullopt;
        }
        rules.memberDiscount = *member;
    }
    return rules;
}

std::optional<EntryFault> BillInProgress::addLine(SaleLine line, const LineEntry& entry)
{
    // Quantity is checked first, so a bad quantity is reported even when the discount is bad too.
    const std::optional<double> quantity = parseQuantity(entry.quantity, limits::kQuantityPerLine);
    if (!quantity)
        return EntryFault{EntryFault::Quantity, entry.quantity};
    EntryFault fault;
    const std::optional<PricingRules> rules = pricingRules(entry.retailDiscount, &fault);
    if (!rules)
        return fault;
    line.quantity = *quantity;
    line.quantityTyped = entry.quantity.trimmed();
    try {
        priceNewLine(line, *rules, entry.gift);
        if (!entry.gift) {
            // The copy is added to and then dropped. It only tests that the line fits the bill's
            // totals, so a MoneyRangeError becomes an Amount fault before anything changed.
            BillTotals after = m_totals;
            after.add(line);
        }
    } catch (const MoneyRangeError&) {
        return EntryFault{EntryFault::Amount, {}};
    }
    // A price stored below 0 (carried over from older data). A gift costs nothing, so it
    // passes; moved back to the sale list it is checked again.
    if (const std::optional<QString> refusal = soldBelowZeroMessage(line))
        return EntryFault{EntryFault::SoldBelowZero, *refusal};
    // A member line shows the member's discount, never the box typed for retail.
    line.discountTyped = rules->memberMode ? QString() : entry.retailDiscount.trimmed();
    // appendLine adds a sale line to the real totals here. The earlier addition was only a trial.
    appendLine(entry.gift ? LineList::Gift : LineList::Sale, line);
    return std::nullopt;
}

void BillInProgress::appendLine(LineList list, const SaleLine& line)
{
    // the totals first: a receivable beyond Money throws before anything changed
    BillTotals totals = m_totals;
    // A gift line leaves the totals as they are.
    if (list == LineList::Sale)
        totals.add(line);
    QList<SaleLine>& lines = linesRef(list);
    const int row = int(lines.size());
    // first and last are both the new row's index, announced before the list changes so a model
    // can begin its insert.
    emit linesAboutToBeInserted(list, row, row);
    lines.append(line);
    // The totals are assigned after the append. The only step that can throw, adding to the copy,
    // ran before any signal was sent.
    m_totals = totals;
    emit linesInserted();
}

bool BillInProgress::editLine(int row, const QString& quantity, const QString& discount, Money amount)
{
    // Only sale lines are edited here; a gift row index is never accepted.
    if (row < 0 || row >= m_sale.size())
        return false;
    const std::optional<double> q = parseQuantity(quantity, limits::kQuantityPerLine);
    const std::optional<double> d = parseQuantity(discount, limits::kDiscount);
    // The amount is taken as the editor settled it, not recomputed from the quantity and discount.
    if (!q || !d || isDiscountBelowZero(discount) || isTotalBelowZero(*q, amount))
        return false;
    SaleLine& line = m_sale[row];
    line.quantity = *q;
    line.quantityTyped = quantity.trimmed();
    line.discount = *d;
    line.discountTyped = discount.trimmed();
    line.amount = amount;
    // The totals are rebuilt from every sale line, so the edited line's old amount drops out
    // without being tracked.
    m_totals = BillTotals::of(m_sale);
    emit lineChanged(LineList::Sale, row);
    return true;
}

void BillInProgress::removeLine(LineList list, int row)
{
    QList<SaleLine>& lines = linesRef(list);
    if (row < 0 || row >= lines.size())
        return;
    emit linesAboutToBeRemoved(list, row, row);
    const SaleLine line = lines.takeAt(row);
    // A removed sale line's amount leaves the totals. For example, removing a 50.00 line from a
    // 120.00 bill leaves 70.00.
    if (list == LineList::Sale)
        m_totals.subtract(line);
    emit linesRemoved();
}

void BillInProgress::removeAll(LineList list)
{
    QList<SaleLine>& lines = linesRef(list);
    // An empty list sends no signal, which avoids announcing the range 0 to -1.
    if (lines.isEmpty())
        return;
    emit linesAboutToBeRemoved(list, 0, int(lines.size()) - 1);
    lines.clear();
    emit linesRemoved();
}

void BillInProgress::moveToGifts(int row)
{
    if (row < 0 || row >= m_sale.size())
        return;
    // The copy is taken before removal. removeLine subtracts the line's original amount from the
    // totals, and the gift then shows 0.
    SaleLine gift = m_sale.at(row);
    gift.amount = Money();
    removeLine(LineList::Sale, row);
    appendLine(LineList::Gift, gift);
}

std::optional<EntryFault> BillInProgress::moveToSales(int giftRow)
{
    if (giftRow < 0 || giftRow >= m_gift.size())
        return std::nullopt;
    SaleLine sale = m_gift.at(giftRow);
    sale.amount = giftBackAmount(sale, roundAmounts);
    // A refusal returns before anything moves, so the gift stays where it was.
    if (const std::optional<QString> refusal = soldBelowZeroMessage(sale))
        return EntryFault{EntryFault::SoldBelowZero, *refusal};
    BillTotals after = m_totals;
    after.add(sale); // throws while the gift is still where it was
    removeLine(LineList::Gift, giftRow);
    // The trial copy is discarded; appendLine adds the repriced amount to the real totals.
    appendLine(LineList::Sale, sale);
    return std::nullopt;
}

void BillInProgress::setSalesman(const QString& salesman)
{
    for (int row = 0; row < m_sale.size(); ++row) {
        // Lines that already name a salesman keep theirs, and gift lines are not touched. Each
        // changed row is signalled on its own.
        if (!m_sale[row].salesman.isEmpty())
            continue;
        m_sale[row].salesman = salesman;
        emit lineChanged(LineList::Sale, row);
    }
}

std::optional<Money> BillInProgress::cashDue() const
{
    // cashDueText works on the texts. Its nullopt passes straight through, and a due text that
    // does not parse also yields nullopt.
    if (const std::optional<QString> due = cashDueText(tenderTexts()))
        return Money::parse(*due);
    return std::nullopt;
}

QString BillInProgress::changeText() const
{
    return qm::changeText(tenderTexts());
}

TenderTexts BillInProgress::tenderTexts() const
{
    TenderTexts t;
    t.saleLineCount = int(m_sale.size());
    t.memberMode = memberMode();
    t.cardNo = cardNo;
    // Without a member the stored value is empty text.
    t.storedValue = m_member ? m_member->storedValueText() : QString();
    t.receivable = m_totals.receivableText();
    t.cardDeduction = tender(TenderBox::CardDeduction).text();
    t.bankCard = tender(TenderBox::BankCard).text();
    t.onAccount = tender(TenderBox::OnAccount).text();
    t.coupon = tender(TenderBox::Coupon).text();
    t.cash = tender(TenderBox::Cash).text();
    return t;
}

SaleBill BillInProgress::saleBill() const
{
    // A blank box and a box that holds no number both become 0 in the bill.
    const auto amount = [this](TenderBox box) { return tender(box).amountOrZero().value_or(Money()); };
    SaleBill bill;
    bill.billNo = billNo;
    bill.memberMode = memberMode();
    bill.cardNo = cardNo;
    bill.saleLines = m_sale;
    bill.giftLines = m_gift;
    bill.receivable = m_totals.receivable;
    bill.cardDeduction = amount(TenderBox::CardDeduction);
    bill.bankCard = amount(TenderBox::BankCard);
    bill.onAccount = amount(TenderBox::OnAccount);
    bill.coupon = amount(TenderBox::Coupon);
    bill.operatorName = operatorName;
    bill.note = note;
    bill.savedAs = savedAs;
    bill.unconfirmedAs = unconfirmedAs;
    // The member is written only while still found for the card as typed. A card typed over since
    // the lookup leaves the member fields empty.
    if (memberMode() && memberFoundForCard()) {
        bill.memberKey = m_member->key;
        bill.memberCard = m_member->cardNo;
        bill.memberName = m_member->name;
        bill.memberType = m_member->type;
    }
    if (m_mode == BillMode::Wholesale) {
        // the number is drawn inside the save's transaction, so the counter moves only
        // with a stored bill
        bill.billNo.clear();
        bill.wholesaler = wholesaler;
        // The bill's salesman replaces each line's own in this copy; the lines kept here are
        // unchanged.
        for (SaleLine& line : bill.saleLines)
            line.salesman = salesman;
    }
    return bill;
}

BillSaveResult BillInProgress::save(Database& db)
{
    SaleBill bill = saleBill();
    BillSaveResult result;
    try {
        // pointsRate goes only to the retail and member save; the wholesale save takes none.
        result = m_mode == BillMode::Wholesale ? saveWholesaleBill(db, bill) : saveBill(db, bill, pointsRate);
    } catch (...) {
        // The copy's unconfirmedAs is whatever the save left on it before throwing. It is kept so
        // the next save looks for the bill first.
        unconfirmedAs = bill.unconfirmedAs;
        throw;
    }
    // A refusal, where saved is false, leaves every number field as it was.
    if (result.saved) {
        unconfirmedAs.clear();
        // A wholesale bill gets its number only here, since saleBill cleared it for the save to
        // draw.
        billNo = result.billNo;
        savedAs = result.billNo;
    }
    return result;
}

qint64 BillInProgress::earnedPoints() const
{
    // Points come from the receivable alone, with the shop's rate, whoever the member is.
    return pointsEarnedBy(m_totals.receivable, pointsRate);
}

} // namespace qm
