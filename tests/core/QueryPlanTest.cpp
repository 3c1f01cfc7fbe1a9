// The plans SQLite makes for the statements a shop runs all day: a look-up by key never
// scans the items, the sale lines or the colour rows, with the statistics the database
// tool and the bulk loads leave, and with those a database gathers by itself once it was
// filled after creation and closed.

#include "core/data/Database.h"
#include "core/data/DictionaryNames.h"
#include "core/data/SqlText.h"
#include "tests/support/SaleRows.h"
#include "tests/support/StockItem.h"
#include "tests/support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// A shop of a few thousand items in four departments, with colour rows, members and
// a few months of sales; every row through the same prepared statements.
void fillShop(qm::Database& db)
{
    qm::Transaction tx(db);
    const QStringList departments{u"总店"_s, u"一店"_s, u"二店"_s, u"三店"_s};
    for (int i = 0; i < 4000; ++i) {
        const QString code = u"G%1"_s.arg(i % 2000, 6, 10, QChar(u'0'));
        const qint64 id = qm::test::StockItem(code)
                              .barcode(u"69%1"_s.arg(i, 10, 10, QChar(u'0')))
                              .name(u"商品%1"_s.arg(i))
                              .department(departments.at(i % 4))
                              .stock(10)
                              .insert(db);
        for (const QString& colour : {u"红"_s, u"蓝"_s, u"黑"_s})
            db.exec(u"insert into [尺码汇总] ([编号],[颜色],[尺码1]) values (?,?,?)"_s, {id, colour, 3});
    }
    for (int i = 0; i < 300; ++i) {
        db.exec(u"insert into [会员资料] ([卡号],[姓名]) values (?,?)"_s, {u"C%1"_s.arg(i), u"会员"_s});
        db.exec(u"insert into [批发商] ([批发商名称]) values (?)"_s, {u"批发%1"_s.arg(i)});
    }
    for (int b = 0; b < 2000; ++b) {
        const QString bill = u"202612%1"_s.arg(b, 6, 10, QChar(u'0'));
        const QString day = QDate(2026, 9, 1).addDays(b % 100).toString(u"yyyy-MM-dd"_s);
        qm::test::SaleBillRow(bill).day(day).insert(db);
        for (int l = 0; l < 4; ++l)
            qm::test::SaleLineRow(bill)
                .code(u"G%1"_s.arg((b * 4 + l) % 2000, 6, 10, QChar(u'0')))
                .itemId(1 + (b * 4 + l) % 4000)
                .day(day)
                .card(u"C%1"_s.arg(b % 300))
                .quantity(1)
                .insert(db);
    }
    tx.commit();
}

struct DailyStatement {
    const char* what;
    QString sql;
    QVariantList values;
};

QList<DailyStatement> dailyStatements(qm::Database& db)
{
    QList<DailyStatement> out{
        {"scan: exact goods code", u"select * from [销售库存] where [库存总量]>0 and [服装编码]=? and [所属部门]=?"_s,
         {u"G000123"_s, u"总店"_s}},
        {"stock item by key", u"select * from [销售库存] where [ID]=?"_s, {7}},
        {"booking the total", u"update [销售库存] set [库存总量]=coalesce([库存总量],0)+? where [ID]=?"_s, {0, 7}},
        {"colour row", u"select * from [尺码汇总] where [编号]=? and [颜色]=?"_s, {7, u"红"_s}},
        {"booking a colour row", u"update [尺码汇总] set [尺码1]=coalesce([尺码1],0)+? where [qm_key]="
                                 "(select min([qm_key]) from [尺码汇总] where [编号]=? and [颜色]=?)"_s,
         {0, 7, u"红"_s}},
        {"lines of a bill", u"select * from [销售管理] where [单据号]=?"_s, {u"202612000042"_s}},
        {"lines of a day", u"select * from [销售管理] where [销售日期]>=? and [销售日期]<=?"_s,
         {u"2026-09-03"_s, u"2026-09-03"_s}},
        {"lines of a card", u"select * from [销售管理] where [会员卡号]=?"_s, {u"C17"_s}},
        {"lines of a goods code", u"select count(*) from [销售管理] where [服装编码]=?"_s, {u"G000123"_s}},
        {"bill header", u"select * from [销售汇总] where [单号]=?"_s, {u"202612000042"_s}},
        {"member", u"select * from [会员资料] where [卡号]=?"_s, {u"C17"_s}},
    };
    for (qm::Column c : {qm::Column(u"[服装编码]"), qm::Column(u"[条形码]")}) {
        qm::SqlCondition where;
        where.andFixed(u"[库存总量]>0").andContains(c, u"0001"_s, db.textIndex(u"销售库存"_s)).andEquals(u"[所属部门]", u"总店"_s);
        out.append({"scan: substring search", u"select * from [销售库存]"_s + where.whereClause(), where.values()});
    }
    // a card box and a wholesaler box look for the names their text stands for as it is typed
    for (const auto& [table, column, typed] : {std::tuple{u"会员资料"_s, qm::Column(u"[卡号]"), u"C123"_s},
                                               std::tuple{u"批发商"_s, qm::Column(u"[批发商名称]"), u"批发12"_s}}) {
        const qm::SqlStatement s = qm::namesWithBlanksAroundStatement(db, table, column, typed);
        out.append({"scan: substring search, look-alikes", s.text, s.values});
    }
    return out;
}

QStringList planOf(qm::Database& db, const DailyStatement& s)
{
    QStringList lines;
    QSqlQuery q = db.select(u"explain query plan "_s + s.sql, s.values);
    while (q.next())
        lines << q.value(3).toString();
    return lines;
}

void expectNoScans(qm::Database& db)
{
    for (const DailyStatement& s : dailyStatements(db)) {
        const QStringList plan = planOf(db, s);
        const QString text = plan.join(u" | "_s);
        for (const QString& table :
             {u"销售库存"_s, u"销售管理"_s, u"尺码汇总"_s, u"销售汇总"_s, u"会员资料"_s, u"批发商"_s}) {
            for (const QString& line : plan)
                EXPECT_FALSE(line == u"SCAN "_s + table || line.startsWith(u"SCAN "_s + table + u' '))
                    << s.what << ": " << text.toStdString();
        }
        if (QByteArray(s.what) == "scan: exact goods code") {
            EXPECT_TRUE(text.contains(u"ix_销售库存_服装编码"_s)) << text.toStdString();
        }
        if (QByteArray(s.what).startsWith("scan: substring search")) {
            EXPECT_TRUE(text.contains(u"INTEGER PRIMARY KEY"_s)) << text.toStdString();
        }
    }
}

TEST(QueryPlan, DailyStatementsUseTheirIndexesAfterABulkLoad)
{
    qm::test::TestDatabase t(qm::Engine::Sqlite);
    fillShop(t.db());
    t.db().analyze();
    expectNoScans(t.db());
}

TEST(QueryPlan, DailyStatementsUseTheirIndexesInADatabaseFilledAfterCreation)
{
    qm::test::TestDatabase t(qm::Engine::Sqlite);
    fillShop(t.db());
    // the day's work, then the program ends: the statistics are the ones it leaves
    for (const DailyStatement& s : dailyStatements(t.db()))
        t.db().select(s.sql, s.values);
    t.release().reset();
    auto db = t.openAnother();
    expectNoScans(*db);
}

} // namespace
