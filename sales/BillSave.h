#pragma once

#include "core/base/Money.h"
#include "sales/SaleLine.h"

#include <QList>
#include <QString>
#include <optional>

namespace qm {

class Database;

// ---- The checks before a bill is saved -------------------------------------------------

// The tender boxes of the POS window as the cashier left them.
struct TenderTexts {
    int saleLineCount = 0;
    bool memberMode = false;
    QString cardNo;          // Edit1
    QString storedValue;     // Edit4: the looked-up member's balance
    QString receivable;      // Edit12
    QString cardDeduction;   // Edit10: paid from the stored value
    QString bankCard;        // Edit15
    QString onAccount;       // Edit16
    QString coupon;          // Edit17
    QString cash;            // Edit18: cash received
};

// How a refusal is shown: the platform's message dialog (warning or error, OK) or the
// application message box with a caption and a warning icon.
enum class RefusalStyle { WarningDialog, ErrorDialog, WarningBox };

struct CheckoutRefusal {
    QString message;
    RefusalStyle style = RefusalStyle::WarningDialog;
    QString caption;          // the message box's caption; empty for the dialogs
    QString focus;            // objectName of the box that gets the focus
    bool selectText = false;  // the focused box's text is selected as well
    bool operator==(const CheckoutRefusal&) const = default;
};

// An amount box: blank counts as 0; nullopt when it holds no number or one beyond
// limits::kAmountPerBox.
std::optional<Money> tenderAmount(const QString& text);

// What the cash box shows after a non-cash tender changed: the receivable less the card
// deduction, bank card, coupon and on-account boxes, as its shortest text. nullopt when
// one of those boxes holds no number (blank included); the window then sets the box that
// was changed to "0", which recomputes.
std::optional<QString> cashDueText(const TenderTexts& t);
// The change box after any tender box changed: cash + card deduction + bank card +
// on account + coupon - receivable, "0.00" style; "0.00" when a box holds no number.
QString changeText(const TenderTexts& t);

// The checks of a checkout in their order; the first that fails, or nullopt when the
// bill may be saved. Amounts are compared exactly (Money), never as doubles.
std::optional<CheckoutRefusal> checkTenders(const TenderTexts& t);

// ---- Saving a bill --------------------------------------------------------------------

// The points a member bill earns: the receivable divided by the points rate, truncated
// toward zero (199.9 at rate 10 gives 19, a return of -199.9 gives -19). A rate of 0 or
// below earns nothing.
qint64 pointsEarnedBy(Money receivable, int pointsRate);

// A bill as the POS window hands it to the save.
struct SaleBill {
    QString billNo;          // drawn when the bill started; redrawn by the save when taken
    bool memberMode = false;
    QString cardNo;          // the card box as typed
    // The member row the till's look-up found (MemberFigures): the bill books that very row
    // and names it by its card as stored. A card without a key is a held bill's member:
    // the save finds the row that stores exactly that card, still under the member's name
    // and type as held, of a type the till sells to (findHeldMember, sales/MemberLookup.h).
    // With neither the save finds cardNo by the rule every desk finds a card by
    // (storedCardNumber).
    qint64 memberKey = 0;
    QString memberCard;
    // The member's name and type as the till showed them, for every member it found or
    // recalled; the save holds a held member's row to them (a found one is booked by key).
    QString memberName;
    QString memberType;
    QList<SaleLine> saleLines;
    QList<SaleLine> giftLines;
    Money receivable;        // sum of the sale lines
    Money cardDeduction;     // from the member's stored value
    Money bankCard;
    Money onAccount;
    Money coupon;
    QString operatorName;
    QString note;
    // A wholesale bill names its wholesaler where a retail bill names the member's card;
    // empty on a retail or member bill.
    QString wholesaler;

    // The cash the shop keeps: the receivable less every other tender.
    Money cash() const { return receivable - cardDeduction - bankCard - onAccount - coupon; }

    // Set by the save; a bill that carries it is never stored again.
    QString savedAs;
    bool isSaved() const { return !savedAs.isEmpty(); }
    // Set by a save whose commit went unanswered and could not be looked up yet: the
    // next save looks for the bill under that number before storing it again.
    QString unconfirmedAs;
};

struct BillSaveResult {
    bool saved = false;
    QString billNo;     // the number the bill was stored under
    QString message;    // why it was refused, when it was
};

// "卡内金额不足！": the stored value does not cover the card deduction (or there is no
// member card row to take it from).
QString storedValueShortMessage();
// "会员卡“X”已经不存在，请重新输入会员卡号！": the member the till showed was deleted, or its
// card renumbered, before the bill was saved.
QString memberCardGoneMessage(const QString& cardNo);
// The refusal of a bill that has been stored already.
QString alreadySavedMessage();

// Stores the bill in one transaction: the header in [销售汇总] (under a fresh number when
// another bill took the drawn one meanwhile), one [销售管理] row per sale line and then
// per gift line, the stock booked out per line (a returned line whose stock item is gone
// books nothing), the customer orders the lines fulfil
// deleted, and for a member bill the stored value, spend, visits and points changed in
// [会员资料] by relative updates and the bill logged in [会员消费]. A member bill names
// the member by its card as stored, in the header, the lines and the log; a card that no
// member has books no member row and is named as typed.
// A refusal (the bill already stored, the stored value short, a card number that stands
// for several cards, the member row the till found deleted or renumbered since, a held
// member's card that no row stores any more or whose type is gone, a line of goods sold
// whose total is below 0: soldBelowZeroMessage, sales/LinePricing.h) writes nothing and
// comes back in the result; a database or booking failure rolls everything
// back and is thrown (DbError, StockBookingError). On success bill.savedAs and bill.billNo
// hold the number.
// A commit whose answer the broken connection took with it is looked up by its number
// once the connection is open again: a bill that was stored counts as saved and is never
// stored twice; one that was not is thrown as ConnectionLost. When even the look-up
// fails, bill.unconfirmedAs keeps the number for the next save to look up first.
BillSaveResult saveBill(Database& db, SaleBill& bill, int pointsRate);

// "请选择批发商！" and "请输入要销售的商品信息！": what a wholesale bill must have.
QString noWholesalerMessage();
// Stores a wholesale bill the way saveBill stores a retail one (same transaction, same
// number handling, same guard against a second save): the wholesaler, under the name the
// wholesaler list gives it (listedWholesaler, sales/Wholesale.h), goes into the header's
// 顾客姓名 and every line's 会员卡号, there are no gifts, card deduction, coupon
// or member bookings, and the stock is booked as a wholesale. A name that several listed
// names stand for is refused (ambiguousWholesalerMessage). The bill number is drawn
// inside the save's transaction, so the counter moves only with a stored bill.
BillSaveResult saveWholesaleBill(Database& db, SaleBill& bill);

} // namespace qm
