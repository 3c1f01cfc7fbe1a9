#pragma once

// A fortnight of a small shop, 2026-12-01 to 2026-12-14, written the way the system
// writes it: bills through the checkout's save (cash, stored value, bank card, on
// account, coupons, a return, a gifts-only bill) by two cashiers, recharges through the
// recharge booking, customer-order deposits and income/expense entries, on both ends
// of the fortnight and a day outside it on either side.
//
// Inside the fortnight, for everyone:
//   sales      cash 136.48, stored value 30, bank card 20, on account 10, coupons 7
//   returns    cash -10, stored value -20, coupons -5 (bank card -10 and on account -5
//              are counted nowhere)
//   recharges  100.1 (bonuses not counted), deposits 35.5, income 200, expense 80.25
//   and an entry of the kind "其他" (40) that no total counts.
// For 店员甲 alone: cash 105.15, stored value 30, bank card 20, on account 10, coupons 5,
// the same return, recharges 100, deposits none, income 200, expense 30.25.

#include "core/data/Database.h"
#include "tests/sales/SalesSample.h"

namespace qm::test {

inline const QString kCashierA = QStringLiteral("店员甲");
inline const QString kCashierB = QStringLiteral("店员乙");

struct FundSample {
    explicit FundSample(Database& db);
    SalesSample sales;
};

} // namespace qm::test
