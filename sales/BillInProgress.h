#pragma once

#include "core/base/Money.h"
#include "sales/BillSave.h"
#include "sales/LinePricing.h"
#include "sales/MemberFigures.h"
#include "sales/SaleLine.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace qm {

class DataSet;
class Database;

// The two lists of a bill: what is sold and what goes with it for nothing.
enum class LineList { Sale = 0, Gift = 1 };

// Who the bill is sold to: nobody in particular, a member by card, or a wholesaler in the
// card's place.
enum class BillMode { Retail, Member, Wholesale };

// One tender box as typed. An empty box is not 0 to the checkout (it refuses an empty
// cash box, and reads an empty card deduction as "none"); the receipt prints the text.
class Tender {
public:
    Tender() = default;
    explicit Tender(QString typed) : m_text(std::move(typed)) {}
    const QString& text() const { return m_text; }
    bool isBlank() const { return m_text.trimmed().isEmpty(); }
    // The amount; nullopt when the box is blank or holds no number.
    std::optional<Money> amount() const;
    // The amount with a blank box as 0; nullopt when it holds no number.
    std::optional<Money> amountOrZero() const;

private:
    QString m_text;
};

enum class TenderBox { CardDeduction, BankCard, OnAccount, Coupon, Cash };

// What the entry boxes hold when a line is added.
struct LineEntry {
    QString quantity;         // as typed
    QString retailDiscount;   // as typed
    QString salesman;
    bool gift = false;        // the gift list is the target
};

// Why a line was not added: the quantity or a discount is no number or too large (the text
// says which), the discount typed or the member's discount is below 0, the line's amount
// is beyond what the bill can hold, or the goods' stored price would sell them below 0.
struct EntryFault {
    enum Kind { Quantity, Discount, DiscountBelowZero, MemberDiscountBelowZero, Amount, SoldBelowZero } kind = Quantity;
    // What was typed; for SoldBelowZero the refusal itself (soldBelowZeroMessage).
    QString text;
};
// "销售数量【x】不是有效的数字！", "折扣【x】不是有效的数字！", the same box's limit when the
// number is too large, "销售折扣不能小于0！", "会员折扣不能小于0！", MoneyRangeError's
// sentence for the amount, or the refusal of goods sold below 0 ("销售价格不能小于0！").
QString entryFaultMessage(const EntryFault& fault);

// A new line of the stock item at the current row of `item`, before it is priced: every
// field but the quantity, discount and amount. Size slot, colour, size and unit are the
// caller's (they come from a picker, the item or a scanned code).
SaleLine stockSaleLine(const DataSet& item, const QString& barcode, const QString& colour,
                       const QString& size, int slot, const QString& unit, const QString& cashier,
                       const QString& salesman);

// The bill being rung up at a till: its lines, who it is sold to, the tenders typed and
// the totals. Windows show it (through BillLinesModel and their boxes) and change it only
// through these operations; the checkout, the receipt, the goods picker, hold and recall
// and the wholesale bill all work on it. The line signals let a model follow the lists.
class BillInProgress : public QObject {
    Q_OBJECT
public:
    explicit BillInProgress(QObject* parent = nullptr);

    // ---- The bill -----------------------------------------------------------------------
    // Empties the bill for the next one under the number drawn for it; the mode becomes
    // retail. The tenders stay as typed: the till sets its boxes afresh.
    void startNew(const QString& billNo);
    QString billNo;                // drawn by the window when the bill starts
    QString savedAs;               // the number it was stored under; empty until stored
    // The number of a save of this bill whose commit went unanswered and could not be
    // looked up: the next save looks for the bill under it before storing it again.
    QString unconfirmedAs;
    QString note;
    QString operatorName;
    // The till's retail discount and salesman as they stand; the receipt prints both.
    QString retailDiscount;
    QString salesman;

    // The shop's switches read when the window was shown.
    bool stackedDiscount = false;  // [系统信息].打印票据 "是"
    bool roundAmounts = false;     // [系统信息].四舍五入 "是"
    int pointsRate = 0;            // [系统信息].消费金额

    // ---- Who it is sold to ----------------------------------------------------------------
    BillMode mode() const { return m_mode; }
    bool memberMode() const { return m_mode == BillMode::Member; }
    // Leaves the member (and wholesaler) behind: the card, the figures, discount 1.
    void setMode(BillMode mode);
    // The card box as typed (looked up or not).
    QString cardNo;
    // The wholesaler that stands in the card's place on a wholesale bill.
    QString wholesaler;
    const std::optional<MemberFigures>& member() const { return m_member; }
    // The member found for the card box as it reads now.
    void setMember(const MemberFigures& member)
    {
        m_member = member;
        m_memberFoundFor = cardNo;
    }
    void clearMember() { m_member.reset(); }
    // Whether the member stands for the card box as it reads: the bill books that member's
    // row, while a card typed over since is looked up first (the save would otherwise book
    // a card the till never showed).
    bool memberFoundForCard() const { return m_member && cardNo == m_memberFoundFor; }
    // The discount of member pricing: the member's, or 1 before a member was looked up.
    std::optional<double> memberDiscount() const;

    // ---- Lines ----------------------------------------------------------------------------
    const QList<SaleLine>& lines(LineList list) const { return list == LineList::Sale ? m_sale : m_gift; }
    const QList<SaleLine>& saleLines() const { return m_sale; }
    const QList<SaleLine>& giftLines() const { return m_gift; }
    // The rules a new line is priced with for the retail discount typed; a discount that
    // is no number, or one below 0 (every price it touches would come out negative), typed
    // or the member's, is the fault.
    std::optional<PricingRules> pricingRules(const QString& retailDiscount, EntryFault* fault = nullptr) const;
    // Prices the line with the entry's quantity and discounts and appends it to the sale
    // list, or to the gift list when the entry says so. Nothing is added on a fault; a line
    // of goods sold whose total comes out below 0 (a price stored below 0) is one. Every way
    // a till adds goods (code, barcode, the pickers, member or wholesale pricing) comes here.
    std::optional<EntryFault> addLine(SaleLine line, const LineEntry& entry);
    // Appends a line as it stands (a recalled bill, a test).
    void appendLine(LineList list, const SaleLine& line);
    // The line editor's result: quantity and discount as typed, the amount it settled on.
    // False when the quantity or discount is no number, the discount is below 0, the amount
    // is below 0 on goods that leave the shop (isTotalBelowZero) or the row is not there.
    bool editLine(int row, const QString& quantity, const QString& discount, Money amount);
    void removeLine(LineList list, int row);
    // A sale line goes to the gift list for nothing; a gift line comes back priced again
    // (MoneyRangeError, with the gift left where it was, when that price leaves Money), or
    // stays a gift when that price would sell it below 0 (the fault).
    void moveToGifts(int row);
    std::optional<EntryFault> moveToSales(int giftRow);
    // Gives the salesman to the sale lines that have none.
    void setSalesman(const QString& salesman);

    // ---- Totals and tenders ---------------------------------------------------------------
    const BillTotals& totals() const { return m_totals; }
    // Totals that were kept with the lines (a recalled bill's header) rather than added up.
    void setTotals(const BillTotals& totals) { m_totals = totals; }
    const Tender& tender(TenderBox box) const { return m_tenders[int(box)]; }
    void setTender(TenderBox box, const QString& typed) { m_tenders[int(box)] = Tender(typed); }
    // The cash still due once the other tenders are taken: nullopt when one of them is
    // blank or no number.
    std::optional<Money> cashDue() const;
    // Every tender less the receivable, "0.00" style; "0.00" when a box holds no number.
    QString changeText() const;
    // The tenders as the checkout checks them, and the bill as the save takes it. A
    // wholesale bill leaves the number to its save, names the wholesaler as the box holds
    // it (the save puts the bill under the name the wholesaler list gives it) and gives
    // the bill's salesman to every line.
    TenderTexts tenderTexts() const;
    SaleBill saleBill() const;
    // Stores the bill (saveBill, or saveWholesaleBill for a wholesale bill) and keeps what
    // the save learnt: a stored bill takes the number it went under, a save that threw
    // leaves the unconfirmed number for the next one. A refusal changes nothing; failures
    // are thrown as the save throws them.
    BillSaveResult save(Database& db);
    // The points this bill earns its member.
    qint64 earnedPoints() const;

signals:
    void linesAboutToBeInserted(qm::LineList list, int first, int last);
    void linesInserted();
    void linesAboutToBeRemoved(qm::LineList list, int first, int last);
    void linesRemoved();
    void lineChanged(qm::LineList list, int row);

private:
    QList<SaleLine>& linesRef(LineList list) { return list == LineList::Sale ? m_sale : m_gift; }
    void removeAll(LineList list);

    BillMode m_mode = BillMode::Retail;
    std::optional<MemberFigures> m_member;
    QString m_memberFoundFor;
    QList<SaleLine> m_sale;
    QList<SaleLine> m_gift;
    BillTotals m_totals;
    Tender m_tenders[5];
};

} // namespace qm
