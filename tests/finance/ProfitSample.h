#pragma once

// A fortnight of sales for the profit figures, 2026-12-01 to 2026-12-14, saved through
// the checkout's bill save, with income and expense entries, and a bill on the day
// before and the day after it.
//
//   12-01  shirt 10 for 900 (cost 500) and belt ("配饰") 2 for 100 (cost 50): 1000
//   12-03  a return of 4 belts: -200 (cost -100)
//   12-05  a shirt at nothing (cost 50, list 90) and a gift belt (cost 25, list 50): 0
//   12-02  income 50; 12-04 expense 80 (and 500 / 999 outside the fortnight)
//   11-30 and 12-15: a belt for 50 and 70
// The fortnight: sales 800, cost 525, profit 275; income 50, expense 80, gross profit
// 770. Belts other than the first bill's have no goods type nor brand.

#include "core/base/Clock.h"
#include "core/data/Database.h"
#include "finance/IncomeExpense.h"
#include "sales/BillNumber.h"
#include "sales/BillSave.h"
#include "tests/sales/SalesSample.h"

#include <QDate>
#include <stdexcept>

namespace qm::test {

struct ProfitSample {
    explicit ProfitSample(Database& db) : sales(db)
    {
        using namespace Qt::StringLiterals;
        const auto save = [&db](const QDate& day, SaleBill bill) {
            Clock::setTestNow(QDateTime(day, QTime(12, 0, 0)));
            bill.billNo = DailyBillNumber(db);
            bill.operatorName = u"店员甲"_s;
            for (const SaleLine& l : bill.saleLines)
                bill.receivable += l.amount;
            const BillSaveResult r = saveBill(db, bill, 10);
            if (!r.saved)
                throw std::runtime_error(r.message.toStdString());
        };
        const auto bill = [](QList<SaleLine> lines) {
            SaleBill b;
            b.saleLines = std::move(lines);
            return b;
        };
        SaleLine typedBelt = sales.belt(2, u"100"_s);
        typedBelt.goodsType = u"配饰"_s;
        save(QDate(2026, 11, 30), bill({sales.belt(1, u"50"_s)}));
        save(QDate(2026, 12, 1), bill({sales.shirt(u"红"_s, 1, 10, u"900"_s), typedBelt}));
        save(QDate(2026, 12, 3), bill({sales.belt(-4, u"-200"_s)}));
        SaleBill gifts = bill({sales.shirt(u"蓝"_s, 1, 1, u"0"_s)});
        gifts.giftLines = {sales.belt(1, u"0"_s)};
        save(QDate(2026, 12, 5), gifts);
        save(QDate(2026, 12, 15), bill({sales.belt(1, u"70"_s)}));

        const auto entry = [&db](const QDate& day, const QString& kind, const QString& item, const QString& amount) {
            addIncomeExpense(db, {kind, item, amount, day, u"无"_s}, u"店员甲"_s);
        };
        entry(QDate(2026, 11, 30), incomeKindText(), u"房租收入"_s, u"999"_s);
        entry(QDate(2026, 12, 2), incomeKindText(), u"房租收入"_s, u"50"_s);
        entry(QDate(2026, 12, 4), expenseKindText(), u"水电"_s, u"80"_s);
        entry(QDate(2026, 12, 15), expenseKindText(), u"水电"_s, u"500"_s);
        Clock::clearTestNow();
    }

    SalesSample sales;
};

} // namespace qm::test
