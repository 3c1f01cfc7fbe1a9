#pragma once

// A small shop for the bill tests: two stock items (one by colour and size, one without a
// matrix), a member with a stored value and a customer order.

#include "core/base/Money.h"
#include "core/data/Database.h"
#include "sales/SaleLine.h"

#include <QString>
#include <QVariant>

namespace qm::test {

struct SalesSample {
    qint64 shirtId = 0;    // 颜色尺码都需要: 红 slot 1 = 10, slot 2 = 5; 蓝 slot 1 = 3; total 18
    qint64 beltId = 0;     // 不用二维表录入: total 20
    qint64 orderId = 0;    // a customer order for the shirt
    QString card = QStringLiteral("M001");   // 押金 100, 积分 50, 累计消费 0, 消费次数 2

    explicit SalesSample(Database& db);

    // A line of the shirt in a colour and slot, priced as given.
    SaleLine shirt(const QString& colour, int slot, double quantity, const QString& amount) const;
    SaleLine belt(double quantity, const QString& amount) const;
};

// Reading back: one value of a statement in system form.
QVariant value(Database& db, const QString& sql, const QVariantList& params = {});
Money moneyOf(Database& db, const QString& sql, const QVariantList& params = {});
double numberOf(Database& db, const QString& sql, const QVariantList& params = {});
qint64 countOf(Database& db, const QString& table);

double shirtSlot(Database& db, qint64 shirtId, const QString& colour, int slot);
double stockTotal(Database& db, qint64 itemId);

Money m(const char* text);

} // namespace qm::test
