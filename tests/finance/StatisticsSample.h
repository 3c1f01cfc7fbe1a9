/*
 * Sets up one small shop for the statistics tests. SetUp pins the clock to 10:00 on kTo, calls
 * openShop and sets the session's sale store. It then inserts brands, salesmen, stock items, sale
 * lines, purchases, members and spending through the static helpers below. item returns the new
 * row's ID, which SetUp keeps in the fields so sale lines can point at their stock item; line also
 * accepts a null QVariant for a line with none. TearDown resets the login session before
 * closeShop, and rows and saveScreenshot let tests compare lists as text and store window images.
 */
#pragma once

// A small shop for the statistics and rankings: stock items (one with negative stock, one
// never sold, one sold only months ago), sale lines inside and just outside a period with
// a return, a gift and a line without a stock item (a null ID) or a brand, purchases with a return,
// members with spending, and salesmen.

#include "core/base/Clock.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/ui/login/LoginDlg.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StockItem.h"
#include "tests/support/SaleRows.h"
#include "tests/support/WindowFixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace qm::test {

using namespace Qt::StringLiterals;

// The period the tests list: both ends hold lines, the days around them too.
inline const QDate kFrom(2026, 12, 1);
// kTo is also the clock's day in SetUp, so a window that starts from today shows kTo as the end of
// its period.
inline const QDate kTo(2026, 12, 14);

// Every test gets the same rows, inserted in one pass by SetUp; the IDs needed later are kept in
// the fields at the end.
class StatisticsFixture : public WindowTest {
protected:
    void SetUp() override
    {
        Clock::setTestNow(QDateTime(kTo, QTime(10, 0)));
        openShop();
        // Stored in the shared login session, which TearDown replaces with a fresh one so the
        // setting cannot leak into the next test.
        loginSession().SaleStore = u"全部"_s;

        // Brands go in with an empty code; the items and lines below refer to them by name only.
        Database& d = db();
        for (const QString& b : {u"岚禾"_s, u"雅风"_s})
            d.exec(u"insert into [品牌] ([品牌名称],[代码]) values (?,'')"_s, {b});
        for (const QString& n : {u"小王"_s, u"小李"_s})
            d.exec(u"insert into [推销员] ([姓名]) values (?)"_s, {n});

        const QString none;   // no brand: stored as empty text
        // The two shirts share code A01 but sit in two departments, with distinct barcodes A01一店
        // and A01二店; the second holds -2. Stock over the five items sums to 10 - 2 + 0 + 5 + 7 =
        // 20, and stock × cost to 500 - 100 + 0 + 1000 + 70 = 1470.
        shirt1 = item(u"A01"_s, u"衬衫"_s, u"一店"_s, u"岚禾"_s, 10, 50, 100, 2);
        shirt2 = item(u"A01"_s, u"衬衫"_s, u"二店"_s, u"岚禾"_s, -2, 50, 100, 2);
        trousers = item(u"B02"_s, u"长裤"_s, u"一店"_s, u"雅风"_s, 0, 30, 80, 1);
        // The coat has no brand and is never sold; its only purchase falls the day before kFrom.
        coat = item(u"C03"_s, u"外套"_s, u"一店"_s, none, 5, 200, 400, 0);
        // The hat's only sale is in January, months before the period.
        hat = item(u"D04"_s, u"帽子"_s, u"一店"_s, u"雅风"_s, 7, 10, 25, 0);

        // inside the period: a sale and its return, a sale with a gift, a line without an item
        line(kFrom, shirt1, u"A01"_s, u"衬衫"_s, u"岚禾"_s, u"小王"_s, 2, 180, 50, u"红"_s);
        // Lines in the period sum to quantity 2 - 1 + 3 + 1 + 1 = 6 and amount 180 - 90 + 240.1 +
        // 0.2 + 60.1 = 390.4; this return takes back one shirt for -90.
        line(kTo, shirt1, u"A01"_s, u"衬衫"_s, u"岚禾"_s, u"小王"_s, -1, -90, 50, u"红"_s);
        line(QDate(2026, 12, 10), trousers, u"B02"_s, u"长裤"_s, u"雅风"_s, u"小李"_s, 3, 240.1, 30, u"蓝"_s);
        // Same day and item as the line above, but with no salesman and an amount of only 0.2.
        line(QDate(2026, 12, 10), trousers, u"B02"_s, u"长裤"_s, u"雅风"_s, u""_s, 1, 0.2, 30, u"蓝"_s);
        // No stock item: the ID is a null QVariant, and the brand is the null text.
        line(QDate(2026, 12, 5), QVariant(), u"E05"_s, u"围巾"_s, none, u"小李"_s, 1, 60.1, 20, u"红"_s);
        // the days just outside, and a sale months ago
        line(kFrom.addDays(-1), shirt1, u"A01"_s, u"衬衫"_s, u"岚禾"_s, u"小王"_s, 5, 500, 50, u"红"_s);
        line(kTo.addDays(1), trousers, u"B02"_s, u"长裤"_s, u"雅风"_s, u"小李"_s, 4, 320, 30, u"蓝"_s);
        line(QDate(2026, 1, 5), hat, u"D04"_s, u"帽子"_s, u"雅风"_s, u"小王"_s, 1, 25, 10, u"黑"_s);

        // Purchases in the period are 12 A01 for 600, 10 B02 for 300 and a return of 2 B02 for
        // -60; the coat's purchase falls the day before.
        purchase(kFrom, u"A01"_s, u"岚禾"_s, 12, 600);
        purchase(kTo, u"B02"_s, u"雅风"_s, 10, 300);
        purchase(QDate(2026, 12, 8), u"B02"_s, u"雅风"_s, -2, -60);
        purchase(kFrom.addDays(-1), u"C03"_s, none, 5, 1000);

        member(u"M001"_s, u"张三"_s, u"金卡"_s);
        member(u"M002"_s, u"李四"_s, u"银卡"_s);
        member(u"M003"_s, u"王五"_s, u"金卡"_s);
        // Spending in the period is 100 - 20 = 80 for M001 and 300 for M002; M002's 1000 before
        // kFrom and M003's only entry after kTo fall outside.
        spending(u"M001"_s, kFrom, 100, 10);
        spending(u"M001"_s, kTo, -20, -2);
        spending(u"M002"_s, QDate(2026, 12, 5), 300, 30);
        spending(u"M002"_s, kFrom.addDays(-1), 1000, 100);
        spending(u"M003"_s, kTo.addDays(1), 50, 5);
    }
    void TearDown() override
    {
        loginSession() = LoginSession{};
        closeShop();
    }

    // Builds one stock item through the StockItem builder and returns its new ID. The brand is a
    // QVariant so that null text can stand for no brand, while type, season and maker are the same
    // for every item.
    static qint64 item(const QString& code, const QString& name, const QString& dept, const QVariant& brand,
                       double total, double cost, double price, double commission)
    {
        return StockItem(code)
            .name(name)
            .department(dept)
            .brand(brand)
            .stock(total)
            .cost(cost)
            .price(price)
            .commission(commission)
            .type(u"上衣"_s)
            .season(u"春"_s)
            .maker(u"一厂"_s)
            .barcode(code + dept)
            .insert(db());
    }
    static void line(const QDate& day, const QVariant& itemId, const QString& code, const QString& name,
                     const QVariant& brand, const QString& salesman, double quantity, double amount, double cost,
                     const QString& colour)
    {
        // The bill number is the day as yyyyMMdd followed by 0001, so lines of one day share a
        // bill. Every line is priced 100 with discount 1 and department 一店 whatever its item; only
        // the given quantity, amount, cost and names vary.
        SaleLineRow(day.toString(u"yyyyMMdd"_s) + u"0001"_s)
            .itemId(itemId)
            .code(code)
            .barcode(code + u"01"_s)
            .name(name)
            .colour(colour)
            .size(u"M"_s)
            .sizeSlot(2)
            .price(100.0)
            .quantity(quantity)
            .discount(1.0)
            .amount(amount)
            .cost(cost)
            .clerk(u"admin"_s)
            .salesman(salesman)
            .card(u""_s)
            .day(day)
            .time(u"10:00:00"_s)
            .type(u"上衣"_s)
            .department(u"一店"_s)
            .unit(u"件"_s)
            .brand(brand)
            .season(u"春"_s)
            .maker(u"一厂"_s)
            .insert(db());
    }
    static void purchase(const QDate& day, const QString& code, const QVariant& brand, double quantity,
                         double amount)
    {
        // A purchase row uses the code as its name too; quantity and amount may be negative for a
        // purchase return.
        db().exec(u"insert into [商品资料] ([服装编码],[服装名称],[所属部门],[厂家],[进货日期],[品牌],[商品类型],"
                  "[季节],[进货数量],[进货金额]) values (?,?,?,?,?,?,?,?,?,?)"_s,
                  {code, code, u"一店"_s, u"一厂"_s, day, brand, u"上衣"_s, u"春"_s, quantity, amount});
    }
    static void member(const QString& card, const QString& name, const QString& type)
    {
        // Every member is inserted with status 正常; only card, name and type vary.
        db().exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[状态]) values (?,?,?,'正常')"_s, {card, name, type});
    }
    static void spending(const QString& card, const QDate& day, double amount, double points)
    {
        db().exec(u"insert into [会员消费] ([卡号],[消费金额],[所得积分],[消费时间]) values (?,?,?,?)"_s,
                  {card, amount, points, day});
    }

    // The rows of an open data set as texts, fields in the order given, "∅" for null;
    // numbers rounded to 4 decimals.
    static QStringList rows(const DataSet& data, const QStringList& fields)
    {
        QStringList out;
        for (int r = 0; r < data.recordCount(); ++r) {
            QStringList cells;
            for (const QString& f : fields) {
                // Each cell is read through the field's index, so the output columns follow the
                // order of fields rather than the data set's.
                const QVariant v = data.value(r, data.fieldIndex(f));
                if (v.isNull())
                    cells << u"∅"_s;
                else if (v.typeId() == QMetaType::QString)
                    cells << v.toString();
                else
                    cells << QString::number(std::round(v.toDouble() * 10000) / 10000, 'g', 15);
            }
            // Cells are joined with |, giving rows such as A01|2|180.
            out << cells.join(u'|');
        }
        return out;
    }

    static void saveScreenshot(QWidget* w, const QString& suffix = {})
    {
        // The image is named after the widget's class name plus the suffix, so one window can be
        // saved several times, e.g. with -bar and -pie.
        qm::test::saveScreenshot(w, QString::fromLatin1(w->metaObject()->className()) + suffix,
                                 qm::test::Settle::Yes);
    }

    // IDs returned by item; they stay 0 until SetUp runs.
    qint64 shirt1 = 0, shirt2 = 0, trousers = 0, coat = 0, hat = 0;
};

} // namespace qm::test
