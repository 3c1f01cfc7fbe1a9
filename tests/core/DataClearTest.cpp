// Clearing old records by period and data initialisation, without a window, on both
// engines: what goes, what stays, and that a failure leaves everything as it was.

#include "core/maintenance/DataClear.h"
#include "core/schema/SchemaModel.h"
#include "tests/core/MaintenanceSample.h"
#include "tests/support/SaleRows.h"
#include "tests/support/TestDatabase.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

class DataClearTest : public ::testing::TestWithParam<Engine> {
protected:
    Database& db() { return t.db(); }

    // Bills A..E (receivable, day of December) and gifts on the 1st, 2nd and 3rd; every
    // bill has a sale line.
    void addSample()
    {
        const struct {
            const char16_t* bill;
            double receivable;
            int day;
        } bills[] = {{u"A", 10, 1}, {u"B", 0, 1}, {u"C", -5, 1}, {u"D", 10, 2}, {u"E", -5, 3}};
        for (const auto& b : bills) {
            const QString date = QDate(2026, 12, b.day).toString(u"yyyy-MM-dd"_s);
            qm::test::SaleBillRow(QString::fromUtf16(b.bill)).receivable(b.receivable).day(date).insert(db());
            qm::test::SaleLineRow(QString::fromUtf16(b.bill)).day(date).insert(db());
        }
        for (int day : {1, 2, 3})
            db().exec(u"insert into [赠品库] ([赠送日期]) values (?)"_s, {QDate(2026, 12, day).toString(u"yyyy-MM-dd"_s)});
    }
    // The bills left, their numbers run together.
    QString bills()
    {
        QString out;
        QSqlQuery q = db().select(u"select [单号] from [销售汇总] order by [单号]"_s);
        while (q.next())
            out += q.value(0).toString();
        return out;
    }

    TestDatabase t{GetParam()};
};

ClearPeriod days(int from, int to)
{
    return {QDate(2026, 12, from), QDate(2026, 12, to)};
}

TEST_P(DataClearTest, ClearsEachKindForItsOwnPeriod)
{
    struct Case {
        const char* name;
        OldDataClearing clearing;
        QString billsLeft;
        int giftsLeft;
    };
    const Case cases[] = {
        {"nothing ticked", {}, u"ABCDE"_s, 3},
        {"sales of the 1st", {days(1, 1), {}, {}}, u"CDE"_s, 3},
        {"returns of the 1st", {{}, {}, days(1, 1)}, u"ABDE"_s, 3},
        {"from after to", {days(3, 1), days(3, 1), days(3, 1)}, u"ABCDE"_s, 3},
        {"all three, ends included", {days(1, 2), days(2, 3), days(1, 3)}, u""_s, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(u"delete from [销售汇总]"_s);
        db().exec(u"delete from [销售管理]"_s);
        db().exec(u"delete from [赠品库]"_s);
        addSample();
        clearOldData(db(), c.clearing);
        EXPECT_EQ(bills(), c.billsLeft);
        EXPECT_EQ(rowCount(db(), u"赠品库"_s), c.giftsLeft);
        EXPECT_EQ(rowCount(db(), u"销售管理"_s), 5);   // the lines stay
    }
}

// A statement that fails takes the deletes before it back with it.
TEST_P(DataClearTest, AFailedClearingChangesNothing)
{
    addSample();
    db().execNative(u"DROP TABLE \"赠品库\""_s);
    EXPECT_THROW(clearOldData(db(), {days(1, 3), days(1, 3), days(1, 3)}), DbError);
    EXPECT_EQ(bills(), u"ABCDE"_s);
}

// Exactly the 30 tables are emptied and the other 21 keep their rows, the bill counter
// among them.
TEST_P(DataClearTest, InitialisationEmptiesExactlyItsTables)
{
    const QStringList kept = {
        u"管理员"_s, u"系统信息"_s, u"单据号"_s, u"服装尺码"_s, u"尺码"_s, u"季节"_s, u"条码规则"_s,
        u"变动类型"_s, u"批发商"_s, u"顾客订货"_s, u"进货尺码明细"_s, u"库存盘点"_s, u"库存盘点任务"_s,
        u"商品资料_界面"_s, u"库存资料_界面"_s, u"尺码录入"_s, u"尺码录入详细"_s, u"打印表"_s, u"销售单"_s,
        u"临时兑换"_s, u"毛利表"_s};
    ASSERT_EQ(initialisedTables().size(), 30);
    QSet<QString> all;
    for (const TableDef& table : schemaTables())
        all.insert(table.name);
    EXPECT_EQ(QSet<QString>(initialisedTables().begin(), initialisedTables().end()) + QSet<QString>(kept.begin(), kept.end()),
              all);

    for (const TableDef& table : schemaTables())
        fillTable(db(), table, 2, 100);
    const qint64 counter = db().scalar(u"select max([号码]) from [单据号]"_s).toLongLong();
    QMap<QString, qint64> before;
    for (const QString& name : kept)
        before[name] = rowCount(db(), name);

    initialiseTables(db());
    for (const QString& name : initialisedTables())
        EXPECT_EQ(rowCount(db(), name), 0) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_EQ(rowCount(db(), name), before[name]) << name.toStdString();
    EXPECT_EQ(db().scalar(u"select max([号码]) from [单据号]"_s).toLongLong(), counter);
}

TEST_P(DataClearTest, AFailedInitialisationEmptiesNothing)
{
    for (const QString& name : initialisedTables())
        fillTable(db(), *findTable(name), 1);
    db().execNative(u"DROP TABLE \"库存变动\""_s);   // the last one
    EXPECT_THROW(initialiseTables(db()), DbError);
    for (const QString& name : initialisedTables().mid(0, 29))
        EXPECT_EQ(rowCount(db(), name), 1) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, DataClearTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
