/*
 * Builds the fortnight's sample through the system's own write paths. Bills are numbered and saved
 * after the test clock is moved to noon of their day. Recharges are booked for card M001. Deposits
 * go straight into the customer-order table. Entries go through addIncomeExpense. Any refused bill
 * or recharge throws, so a half-built sample never reaches a test. The constructor leaves no test
 * time set.
 */
#include "tests/finance/FundSample.h"

#include "core/base/Clock.h"
#include "finance/IncomeExpense.h"
#include "sales/BillNumber.h"
#include "sales/BillSave.h"
#include "sales/MemberRecharge.h"

#include <QDate>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

void onDay(const QDate& day)
{
    Clock::setTestNow(QDateTime(day, QTime(12, 0, 0)));
}

// Receivable is summed from the sale lines only, never the gift lines. The member bill gets 50 +
// 30.05 = 80.05; the gifts bill gets 0.
void save(Database& db, const QDate& day, SaleBill bill)
{
    onDay(day);
    // The number is drawn only after onDay has set the bill's day on the test clock.
    bill.billNo = DailyBillNumber(db);
    for (const SaleLine& l : bill.saleLines)
        bill.receivable += l.amount;
    const BillSaveResult r = saveBill(db, bill, 10);
    if (!r.saved)
        throw std::runtime_error(r.message.toStdString());
}

SaleBill cashBill(const QString& cashier, const SaleLine& line)
{
    SaleBill b;
    b.operatorName = cashier;
    b.saleLines = {line};
    return b;
}

void recharge(Database& db, const QDate& day, const QString& cashier, const QString& amount)
{
    // The booking's own day is passed in, so this path never touches the test clock.
    const RechargeResult r = bookRecharge(db, {u"M001"_s, amount, u"20"_s, u"5"_s}, cashier, day);
    if (r.outcome != RechargeOutcome::Booked)
        throw std::runtime_error("recharge not booked");
}

void deposit(Database& db, const QDate& day, const QString& cashier, double amount)
{
    // The order date is written as yyyy-MM-dd text. This row bypasses any business routine, so the
    // date alone places it inside or outside the period.
    db.exec(u"insert into [顾客订货] ([产品编码],[产品颜色],[产品尺码],[数量],[定金],[顾客姓名],[订货日期],[操作员]) "
            "values (?,?,?,?,?,?,?,?)"_s,
            {u"B2002"_s, u"无"_s, u"无"_s, 1.0, amount, u"王五"_s, day.toString(u"yyyy-MM-dd"_s), cashier});
}

void entry(Database& db, const QDate& day, const QString& cashier, const QString& kind, const QString& item,
           const QString& amount)
{
    addIncomeExpense(db, {kind, item, amount, day, u"无"_s}, cashier);
}

} // namespace

FundSample::FundSample(Database& db) : sales(db)
{
    // The days beside the fortnight, 11-30 and 12-15, hold rows that a 12-01 to 12-14 period must
    // leave out.
    const QDate before(2026, 11, 30), first(2026, 12, 1), last(2026, 12, 14), after(2026, 12, 15);
    // (the sales sample holds a deposit of 20 on the first day, taken by nobody named)
    save(db, before, cashBill(kCashierA, sales.belt(1, u"50"_s)));
    save(db, first, cashBill(kCashierA, sales.shirt(u"红"_s, 1, 1, u"90.1"_s)));

    // a member pays 80.05 with every tender: card 30, bank 20, on account 10, coupon 5, cash 15.05
    SaleBill member = cashBill(kCashierA, sales.belt(1, u"50"_s));
    member.saleLines << sales.shirt(u"红"_s, 2, 1, u"30.05"_s);
    member.memberMode = true;
    member.cardNo = sales.card;
    member.cardDeduction = m("30");
    member.bankCard = m("20");
    member.onAccount = m("10");
    member.coupon = m("5");
    save(db, QDate(2026, 12, 5), member);

    // a return of 50 paid back: card 20, bank 10, on account 5, coupon 5, cash 10
    SaleBill back = cashBill(kCashierA, sales.belt(-1, u"-50"_s));
    back.memberMode = true;
    back.cardNo = sales.card;
    back.cardDeduction = m("-20");
    back.bankCard = m("-10");
    back.onAccount = m("-5");
    back.coupon = m("-5");
    save(db, QDate(2026, 12, 7), back);

    // nothing receivable (a line given at nothing and a gift), a coupon of 2 handed in and
    // 2 given back in cash
    SaleBill gifts = cashBill(kCashierB, sales.shirt(u"蓝"_s, 1, 1, u"0"_s));
    // The gift line is kept out of saleLines, so it adds nothing to receivable.
    gifts.giftLines = {sales.belt(1, u"0"_s)};
    gifts.coupon = m("2");
    save(db, QDate(2026, 12, 9), gifts);

    // Rows on the last day must count; the fixture's clock also stands on that day.
    save(db, last, cashBill(kCashierB, sales.belt(1, u"33.33"_s)));
    save(db, after, cashBill(kCashierA, sales.belt(1, u"70"_s)));

    recharge(db, before, kCashierA, u"500"_s);
    recharge(db, first, kCashierA, u"100"_s);
    recharge(db, last, kCashierB, u"0.1"_s);

    deposit(db, last, kCashierB, 15.5);
    deposit(db, after, kCashierA, 99);

    entry(db, before, kCashierA, u"收入"_s, u"房租收入"_s, u"999"_s);
    entry(db, first, kCashierA, u"收入"_s, u"房租收入"_s, u"200"_s);
    // The kind 其他 is one that no summary total counts.
    entry(db, QDate(2026, 12, 5), kCashierA, u"其他"_s, u"杂项"_s, u"40"_s);
    entry(db, QDate(2026, 12, 10), kCashierA, u"支出"_s, u"午餐"_s, u"30.25"_s);
    entry(db, last, kCashierB, u"支出"_s, u"水电"_s, u"50"_s);
    // The clock set by onDay would otherwise leak into the fixture, which sets its own time
    // afterwards.
    Clock::clearTestNow();
}

} // namespace qm::test
