// Saving a 40-line wholesale bill into a generated shop with two years of sales: the
// wholesale save as the checkout runs it (one transaction: the bill number drawn from the
// counter, the header where its number is free, the lines, the stock booked per line),
// against the same statements run bare, prepared once and bound directly, in one
// transaction. On each engine; the ratios and the medians are printed at the end:
//
//   qm_bench_wholesale [--items=20000] [--years=2] --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true   (one command line)

#include "bench/BillSaveHarness.h"
#include "core/base/Clock.h"
#include "core/schema/SchemaModel.h"
#include "sales/BillSave.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 40;

// 40 goods kept by colour and size, three of each in size slot 1, at 0.9, on account.
qm::SaleBill wholesaleBill(qm::Database& db)
{
    qm::SaleBill bill;
    bill.saleLines = qm::bench::colourSizeLines(db, 4000, kLines, 3, u"王五"_s);
    for (const qm::SaleLine& l : bill.saleLines)
        bill.receivable += l.amount;
    bill.wholesaler = u"一批发"_s;
    bill.onAccount = qm::Money::fromUnits(500 * qm::Money::kScale);
    bill.operatorName = u"bench"_s;
    return bill;
}

void saveWholesale(benchmark::State& state, qm::bench::BenchShop* shop)
{
    qm::Database& db = shop->db();
    const qm::SaleBill bill = wholesaleBill(db);
    qm::bench::timeSaves(
        state, [&] { return bill; },
        [&](qm::SaleBill& b) {
            const qm::BillSaveResult r = qm::saveWholesaleBill(db, b);
            if (!r.saved)
                state.SkipWithError(r.message.toStdString().c_str());
        });
}

// The statements of the save, prepared once: the counter row read for update, the number
// checked free, the counter moved on, then the bill.
class BareStatements {
public:
    explicit BareStatements(qm::Database& db) : m_db(db), m_bill(db)
    {
        const QString key = u"["_s + qm::kHiddenKey + u']';
        m_counter = prepare(u"select "_s + key + u",[日期],[号码] from [单据号] order by "_s + key
                            + db.driver().forUpdate());
        m_taken = prepare(u"select count(*) from [销售汇总] where [单号]=?"_s);
        m_advance = prepare(u"update [单据号] set [日期]=?,[号码]=? where "_s + key + u"=?"_s);
    }

    void save(const qm::SaleBill& b)
    {
        const QDate day = qm::Clock::today();
        const QString time = qm::Clock::timeOfDay().toString(u"hh:mm:ss"_s);
        m_db.execNative(m_db.driver().beginStatement());
        qm::bench::runBare(m_counter, {});
        m_counter.next();
        const qint64 rowKey = m_counter.value(0).toLongLong();
        qint64 n = m_counter.value(2).toLongLong();
        m_counter.finish();
        QString number;
        for (;; ++n) {
            number = day.toString(u"yyyyMMdd"_s) + u'0' + QString::number(n);
            qm::bench::runBare(m_taken, {number});
            m_taken.next();
            const bool taken = m_taken.value(0).toLongLong() > 0;
            m_taken.finish();
            if (!taken)
                break;
        }
        qm::bench::runBareOnce(m_advance, {day, n + 1, rowKey});
        m_bill.save(b, number, b.wholesaler, u"未结帐"_s, day, time);
        m_db.execNative(u"COMMIT"_s);
    }

private:
    QSqlQuery prepare(const QString& systemSql) { return qm::bench::prepareBare(m_db, systemSql); }

    qm::Database& m_db;
    qm::bench::BareBillStatements m_bill;
    QSqlQuery m_counter, m_taken, m_advance;
};

void bareStatements(benchmark::State& state, qm::bench::BenchShop* shop)
{
    qm::Database& db = shop->db();
    const qm::SaleBill bill = wholesaleBill(db);
    BareStatements bare(db);
    qm::bench::timeSaves(
        state, [] { return 0; }, [&](int) { bare.save(bill); });
}

} // namespace

int main(int argc, char** argv)
{
    return qm::bench::runSaveBenchmarks(argc, argv, "wholesale", "SaveWholesale", saveWholesale, bareStatements);
}
