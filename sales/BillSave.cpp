#include "sales/BillSave.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/NumberLimits.h"
#include "core/base/TypedName.h"
#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"
#include "sales/BillNumber.h"
#include "sales/LinePricing.h"
#include "sales/MemberLookup.h"
#include "sales/Wholesale.h"
#include "stock/StockBooking.h"

#include <QVariant>
#include <algorithm>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

const QString kNoCard = u"无"_s;

// The member row a member bill books: the one the till found, or the one the save found
// for the card. No key: no member has the card.
struct BookedMember {
    qint64 key = 0;
    QString card;   // as the row stores it
};

// What the header's 顾客姓名 and the lines' 会员卡号 hold: the wholesaler, the member's
// card as its row stores it (as typed when no member has it), or "无".
QString customerOf(const SaleBill& bill, const BookedMember& member)
{
    if (!bill.wholesaler.isEmpty())
        return bill.wholesaler;
    if (!bill.memberMode)
        return kNoCard;
    return member.key > 0 ? member.card : bill.cardNo;
}

// One moment for the whole bill: its date, its time and the day of its number agree even
// when the save runs across midnight.
struct SaveMoment {
    QDate day;
    QTime time;
};

// A figure the window computed or looked up (the receivable, the card's balance): blank
// counts as 0; no box limit, as it is no box a person types in.
std::optional<Money> figureOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Money();
    return Money::parse(text);
}

CheckoutRefusal unreadableAmount(const QString& box)
{
    return {u"金额输入错误！请检查！"_s, RefusalStyle::WarningDialog, {}, box, true};
}

// The header goes in only where its number is free: should another till have stored the
// same number a moment ago, nothing is written (a failed statement would abort the whole
// bill on PostgreSQL) and the number is drawn again.
bool insertHeader(Database& db, const SaleBill& bill, const QString& customer, const QString& number,
                  const SaveMoment& at)
{
    return db.exec(u"insert into [销售汇总] ([单号],[应收金额],[卡内扣除],[刷银联卡],[挂帐],[优惠券],[现金],"
                   "[操作员],[顾客姓名],[销售时间],[时间],[结帐状态],[备注]) "
                   "values (?,?,?,?,?,?,?,?,?,?,?,?,?) on conflict ([单号]) do nothing"_s,
                   {number, bill.receivable.sqlValue(), bill.cardDeduction.sqlValue(),
                    bill.bankCard.sqlValue(), bill.onAccount.sqlValue(), bill.coupon.sqlValue(),
                    bill.cash().sqlValue(), bill.operatorName, customer, at.day, at.time,
                    bill.onAccount > Money() ? u"未结帐"_s : u"已结帐"_s, bill.note})
           == 1;
}

QString storeHeader(Database& db, const SaleBill& bill, const QString& customer, const SaveMoment& at)
{
    QString number = bill.billNo.isEmpty() ? DailyBillNumber(db, at.day) : bill.billNo;
    for (int attempt = 1; !insertHeader(db, bill, customer, number, at); ++attempt) {
        if (attempt >= 20)
            throw DbError(u"单据号重复，请重新保存！"_s);
        number = DailyBillNumber(db, at.day);
    }
    return number;
}

void insertLine(Database& db, const SaleLine& l, bool gift, const QString& number,
                const QString& card, const SaveMoment& at)
{
    db.exec(u"insert into [销售管理] ([单据号],[服装编码],[颜色],[尺码],[定价],[数量],[折扣],[合计],"
            "[营业员],[ID],[销售日期],[时间],[会员卡号],[推销员],[尺码号],[条形码],[服装名称],"
            "[商品类型],[所属部门],[计量单位],[品牌],[季节],[厂家],[进货价格]) "
            "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s,
            {number, l.goodsCode, l.colour, l.size, l.price.sqlValue(), l.quantity, l.discount,
             gift ? Money().sqlValue() : l.amount.sqlValue(), l.cashier, l.stockItemId, at.day, at.time,
             card, l.salesman, l.sizeSlot, l.barcode, l.goodsName, l.goodsType, l.department,
             l.unit, l.brand, l.season, l.supplier, l.costPrice.sqlValue()});
}

MatrixMode bookingMode(const QString& text)
{
    // Only "不用二维表录入" turns the colour rows off; an unknown text keeps them.
    return matrixModeFromText(text).value_or(MatrixMode::ColourAndSize);
}

// Stock goes out in one fixed order (item, colour, slot) whatever the order of the lines,
// so two tills booking the same goods lock the rows in the same order and never deadlock.
void bookStock(Database& db, const SaleBill& bill, BookingSource source)
{
    QList<const SaleLine*> lines;
    for (const SaleLine& l : bill.saleLines)
        lines << &l;
    for (const SaleLine& l : bill.giftLines)
        lines << &l;
    std::stable_sort(lines.begin(), lines.end(), [](const SaleLine* a, const SaleLine* b) {
        if (a->stockItemId != b->stockItemId)
            return a->stockItemId < b->stockItemId;
        if (a->colour != b->colour)
            return a->colour < b->colour;
        return a->sizeSlot < b->sizeSlot;
    });
    for (const SaleLine* l : lines) {
        // Goods taken back after their stock item was deleted have no stock to go back
        // into: the line is stored all the same.
        if (l->quantity < 0
            && !db.scalar(u"select count(*) from [销售库存] where [ID]=?"_s, {l->stockItemId}).toLongLong())
            continue;
        BookStockQuantity(db, l->stockItemId, bookingMode(l->matrixMode), l->colour, l->sizeSlot,
                          -l->quantity, source);
    }
}

// A sold line fulfils the customer order it carries; an order that is gone already
// changes nothing, and a failure here must not undo the sale.
void deleteFulfilledOrders(Database& db, const SaleBill& bill)
{
    const auto fulfil = [&](const SaleLine& l) {
        if (l.orderId == 0)
            return;
        Transaction order(db, Transaction::Nested::Savepoint);
        try {
            db.exec(u"delete from [顾客订货] where [ID]=?"_s, {l.orderId});
            order.commit();
        } catch (const DbError&) {
            order.rollback();
        }
    };
    for (const SaleLine& l : bill.saleLines)
        fulfil(l);
    for (const SaleLine& l : bill.giftLines)
        fulfil(l);
}

enum class MemberBooking {
    Booked,
    StoredValueShort,   // the stored value does not cover the deduction
    MemberGone,         // the row the till showed was deleted or renumbered meanwhile
};

// The stored value's test is part of the statement, so two tills paying from one card at
// once cannot both take the last of it. The row booked is the one the till showed (or the
// save found), by its key and its card as found: a card renumbered or deleted meanwhile
// books nothing, never another member, and the bill is refused rather than saved as a
// member bill whose member heard nothing of it.
MemberBooking bookMember(Database& db, const SaleBill& bill, const BookedMember& booked, qint64 points,
                         const SaveMoment& at)
{
    const QString row = u" where ["_s + kHiddenKey + u"]=? and [卡号]=?"_s;
    const QVariantList member{booked.key, booked.card};
    const QVariant deduction = bill.cardDeduction.sqlValue();
    if (booked.key > 0) {
        if (db.exec(u"update [会员资料] set [累计消费]=round(coalesce([累计消费],0)+?,4),"
                    "[消费次数]=coalesce([消费次数],0)+?,[积分]=coalesce([积分],0)+?"_s
                        + row,
                    QVariantList{bill.receivable.sqlValue(), bill.receivable >= Money() ? 1 : -1, points} + member)
            < 1)
            return MemberBooking::MemberGone;
        if (bill.cardDeduction > Money()) {
            const int n = db.exec(u"update [会员资料] set [押金]=round(coalesce([押金],0)-?,4)"_s + row
                                      + u" and round(coalesce([押金],0),4)>=?"_s,
                                  QVariantList{deduction} + member + QVariantList{deduction});
            if (n < 1)
                return MemberBooking::StoredValueShort;
        } else if (bill.cardDeduction < Money()) {
            db.exec(u"update [会员资料] set [押金]=round(coalesce([押金],0)-?,4)"_s + row,
                    QVariantList{deduction} + member);
        }
    } else if (bill.cardDeduction > Money()) {
        return MemberBooking::StoredValueShort;   // no member row to pay from
    }
    db.exec(u"insert into [会员消费] ([卡号],[消费金额],[所得积分],[消费时间]) values (?,?,?,?)"_s,
            {customerOf(bill, booked), bill.receivable.sqlValue(), points, at.day});
    return MemberBooking::Booked;
}

} // namespace

std::optional<Money> tenderAmount(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Money();
    return Money::parse(text, limits::kAmountPerBox);
}

std::optional<QString> cashDueText(const TenderTexts& t)
{
    const auto receivable = Money::parse(t.receivable);
    const auto bank = Money::parse(t.bankCard, limits::kAmountPerBox);
    const auto card = Money::parse(t.cardDeduction, limits::kAmountPerBox);
    const auto coupon = Money::parse(t.coupon, limits::kAmountPerBox);
    const auto onAccount = Money::parse(t.onAccount, limits::kAmountPerBox);
    if (!receivable || !bank || !card || !coupon || !onAccount)
        return std::nullopt;
    return (*receivable - *bank - *card - *coupon - *onAccount).toString();
}

QString changeText(const TenderTexts& t)
{
    Money change;
    for (const QString* box : {&t.cash, &t.cardDeduction, &t.bankCard, &t.onAccount, &t.coupon}) {
        const auto v = Money::parse(*box, limits::kAmountPerBox);
        if (!v)
            return u"0.00"_s;
        change += *v;
    }
    const auto receivable = Money::parse(t.receivable);
    if (!receivable)
        return u"0.00"_s;
    return (change - *receivable).format2();
}

std::optional<CheckoutRefusal> checkTenders(const TenderTexts& t)
{
    if (t.saleLineCount <= 0)
        return CheckoutRefusal{u"请输入要销售的商品信息！"_s, RefusalStyle::WarningDialog, {}, u"Edit5"_s};

    if (t.memberMode) {
        if (t.cardNo.trimmed().isEmpty())
            return CheckoutRefusal{u"您选择了会员销售！请输入会员卡号！"_s, RefusalStyle::WarningDialog,
                                   {}, u"Edit1"_s};
        if (!t.cardDeduction.trimmed().isEmpty()) {
            const auto deduction = tenderAmount(t.cardDeduction);
            if (!deduction)
                return unreadableAmount(u"Edit10"_s);
            // The balance box is filled by the lookup; without one there is nothing to pay from.
            const Money balance = figureOf(t.storedValue).value_or(Money());
            if (balance < *deduction)
                return CheckoutRefusal{storedValueShortMessage(), RefusalStyle::ErrorDialog, {},
                                       u"Edit10"_s};
        }
    }

    if (t.cash.trimmed().isEmpty())
        return CheckoutRefusal{u"收款金额不能为空！"_s, RefusalStyle::WarningBox, u"提示"_s, u"Edit18"_s};

    const std::pair<const QString*, const char16_t*> boxes[] = {
        {&t.cardDeduction, u"Edit10"}, {&t.bankCard, u"Edit15"}, {&t.onAccount, u"Edit16"},
        {&t.coupon, u"Edit17"}, {&t.cash, u"Edit18"}};
    Money paid;
    for (const auto& [text, box] : boxes) {
        const auto v = tenderAmount(*text);
        if (!v)
            return unreadableAmount(QString::fromUtf16(box));
        paid += *v;
    }
    const auto receivable = figureOf(t.receivable);
    if (!receivable)
        return unreadableAmount(u"Edit12"_s);

    if (paid < *receivable)
        return CheckoutRefusal{u"现金不足！不能完成销售！"_s, RefusalStyle::WarningBox, u"警告"_s,
                               u"Edit18"_s, true};
    if (*receivable > Money() && __int128(paid.units()) > __int128(receivable->units()) * 10)
        return CheckoutRefusal{u"收款金额太大，请检查！"_s, RefusalStyle::WarningBox, u"警告"_s,
                               u"Edit18"_s, true};
    return std::nullopt;
}

qint64 pointsEarnedBy(Money receivable, int pointsRate)
{
    if (pointsRate <= 0)
        return 0;
    return receivable.units() / (qint64(pointsRate) * Money::kScale);
}

QString storedValueShortMessage()
{
    return u"卡内金额不足！"_s;
}

QString memberCardGoneMessage(const QString& cardNo)
{
    return u"会员卡“%1”已经不存在，请重新输入会员卡号！"_s.arg(typedEcho(cardNo));
}

QString alreadySavedMessage()
{
    return u"该单据已经保存，不能重复保存！"_s;
}

namespace {

// The header of this bill under the number its unanswered commit used: the number is
// unique, and the operator and card tell it from a bill another till stored under the
// number after ours was lost.
bool storedUnder(Database& db, const SaleBill& bill, const QString& customer, const QString& number)
{
    return db.scalar(u"select count(*) from [销售汇总] where [单号]=? and [操作员]=? and [顾客姓名]=?"_s,
                     {number, bill.operatorName, customer})
               .toLongLong()
        > 0;
}

BillSaveResult markSaved(SaleBill& bill, QString number)
{
    bill.unconfirmedAs.clear();
    bill.billNo = number;
    bill.savedAs = number;
    return {true, number, {}};
}

// The save both tills share: the guard against a second save, the header under a free
// number, the lines, the stock, the customer orders and, on a member bill, the member.
BillSaveResult storeBill(Database& db, SaleBill& bill, int pointsRate, BookingSource source)
{
    if (bill.isSaved())
        return {false, bill.savedAs, alreadySavedMessage()};
    // The member row the bill books: the one the till found, else the one its card names.
    // Found before the look-up of an unconfirmed number, which knows the bill by that card.
    BookedMember member{bill.memberKey, bill.memberCard};
    if (bill.memberMode && member.key == 0 && !bill.memberCard.isEmpty()) {
        // A held member: the card its row gave the bill, and no look-alike added since, on a
        // row still under the held name and type (not a member renumbered onto the card), of
        // a type the till still sells to. The till shows that member: one gone is no member
        // to book, and the bill is not sold as one.
        bool typeGone = false;
        const std::optional<MemberFigures> m =
            findHeldMember(db, {bill.memberCard, bill.memberName, bill.memberType}, &typeGone);
        if (!m)
            return {false, {}, typeGone ? cardNotFoundMessage() : memberCardGoneMessage(bill.memberCard)};
        member = {m->key, m->cardNo};
    } else if (bill.memberMode && member.key == 0) {
        NameMatch match = NameMatch::NotFound;
        const std::optional<MemberFigures> m = findMember(db, bill.cardNo, &match);
        if (match == NameMatch::Ambiguous)
            return {false, {}, ambiguousCardMessage(bill.cardNo)};
        member = m ? BookedMember{m->key, m->cardNo} : BookedMember{};
    }
    const QString card = customerOf(bill, member);
    if (!bill.unconfirmedAs.isEmpty()) {
        if (storedUnder(db, bill, card, bill.unconfirmedAs))
            return markSaved(bill, bill.unconfirmedAs);
        bill.unconfirmedAs.clear();
    }
    if (bill.saleLines.isEmpty())
        return {false, {}, u"请输入要销售的商品信息！"_s};
    // However a line came onto the bill (a held bill recalled, a line priced before the
    // tills refused such prices), goods never leave the shop with money paid out for them.
    for (const SaleLine& l : bill.saleLines) {
        if (const std::optional<QString> refusal = soldBelowZeroMessage(l))
            return {false, {}, *refusal};
    }
    // A retail bill has no card to take a card deduction from.
    if (!bill.memberMode && !bill.cardDeduction.isZero())
        return {false, {}, storedValueShortMessage()};

    const QDateTime now = Clock::now();
    const SaveMoment at{now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())};
    const qint64 points = bill.memberMode ? pointsEarnedBy(bill.receivable, pointsRate) : 0;

    Transaction tx(db);
    const QString number = storeHeader(db, bill, card, at);
    for (const SaleLine& l : bill.saleLines)
        insertLine(db, l, false, number, card, at);
    for (const SaleLine& l : bill.giftLines)
        insertLine(db, l, true, number, card, at);
    bookStock(db, bill, source);
    deleteFulfilledOrders(db, bill);
    if (bill.memberMode) {
        switch (bookMember(db, bill, member, points, at)) {
        case MemberBooking::Booked:
            break;
        case MemberBooking::StoredValueShort:
            tx.rollback();
            return {false, {}, storedValueShortMessage()};
        case MemberBooking::MemberGone:
            tx.rollback();
            return {false, {}, memberCardGoneMessage(member.card)};
        }
    }
    try {
        tx.commit();
    } catch (const DbError& e) {
        if (e.kind() != DbError::Kind::CommitUnanswered)
            throw;
        bill.unconfirmedAs = number;
        bool stored = false;
        try {
            stored = storedUnder(db, bill, card, number);   // opens the connection again
        } catch (const DbError&) {
            // Still no answer: the cashier is told, and the next save looks first.
            throw DbError(commitUnansweredMessage(), e.sql(), DbError::Kind::CommitUnanswered);
        }
        if (stored)
            return markSaved(bill, number);
        bill.unconfirmedAs.clear();
        throw DbError(connectionLostMessage(), e.sql(), DbError::Kind::ConnectionLost);
    }
    return markSaved(bill, number);
}

} // namespace

BillSaveResult saveBill(Database& db, SaleBill& bill, int pointsRate)
{
    bill.wholesaler.clear();
    return storeBill(db, bill, pointsRate, BookingSource::Sale);
}

QString noWholesalerMessage()
{
    return u"请选择批发商！"_s;
}

BillSaveResult saveWholesaleBill(Database& db, SaleBill& bill)
{
    if (bill.isSaved())
        return {false, bill.savedAs, alreadySavedMessage()};
    // The bill goes under the name its wholesaler has in the list, where the settlement and
    // the receivables look for it.
    const StoredName listed = listedWholesaler(db, bill.wholesaler);
    if (listed.match == NameMatch::Ambiguous)
        return {false, {}, ambiguousWholesalerMessage(bill.wholesaler)};
    // a name the list does not hold goes on the bill as a typed wholesaler is stored
    bill.wholesaler = listed.nameOr(typedName(bill.wholesaler));
    if (bill.wholesaler.isEmpty())
        return {false, {}, noWholesalerMessage()};
    // A wholesale bill has no member, gifts, card deduction or coupon; its number is
    // drawn by the save itself.
    bill.memberMode = false;
    bill.cardNo.clear();
    bill.giftLines.clear();
    bill.cardDeduction = Money();
    bill.coupon = Money();
    return storeBill(db, bill, 0, BookingSource::Wholesale);
}

} // namespace qm
