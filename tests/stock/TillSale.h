#pragma once

// A sale at the front desk while a back-office window is open: one line of one stock item,
// saved through the checkout on a connection of its own, as a till books it.

#include "core/base/Money.h"
#include "core/data/Database.h"
#include "sales/BillNumber.h"
#include "sales/BillSave.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace qm::test {

// Sells `quantity` pieces of the item in one colour and size slot (any colour and slot 0
// for goods without a matrix).
inline void sellAtTill(Database& till, qint64 itemId, const QString& colour, int slot, double quantity)
{
    using namespace Qt::StringLiterals;
    SaleLine line;
    {
        // done with before the bill's transaction starts: an open read would pin an old
        // snapshot of the file, which SQLite does not let a write start from
        QSqlQuery q = till.select(
            u"select [服装编码],[颜色尺码设置],[销售价格],[所属部门] from [销售库存] where [ID]=?"_s, {itemId});
        ASSERT_TRUE(q.next());
        line.goodsCode = q.value(0).toString();
        line.matrixMode = q.value(1).toString();
        line.price = Money::fromVariant(q.value(2));
        line.department = q.value(3).toString();
    }
    line.stockItemId = itemId;
    line.colour = colour;
    line.sizeSlot = slot;
    line.quantity = quantity;
    line.amount = Money::fromDouble(line.price.toDouble() * quantity);
    SaleBill bill;
    bill.billNo = DailyBillNumber(till);
    bill.operatorName = u"收银员"_s;
    bill.saleLines = {line};
    bill.receivable = line.amount;
    const BillSaveResult saved = saveBill(till, bill, 0);
    ASSERT_TRUE(saved.saved) << saved.message.toStdString();
}

} // namespace qm::test
