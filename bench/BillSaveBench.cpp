// Saving a POS member bill of 5 lines into a generated shop with two years of sales: the
// save as the checkout runs it (one transaction: the header where its number is free, the
// lines, the stock booked per line, the member's balances and log), against the same
// statements run bare, prepared once and bound directly, in one transaction.
// The bill number is drawn outside the timing in both, as a new bill draws it. On each
// engine; the ratios and the medians are printed at the end. Alternating rounds:
//
//   qm_bench_billsave [--items=20000] [--years=2] --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true   (one command line)

#include "bench/BillSaveHarness.h"
#include "core/base/Clock.h"
#include "sales/BillNumber.h"
#include "sales/BillSave.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 5;
constexpr int kPointsRate = 10;

// The bill every iteration saves: 5 goods kept by colour and size, one of each in size
// slot 1, at 0.9, for a member whose stored value pays 10.
qm::SaleBill memberBill(qm::Database& db)
{
    qm::SaleBill bill;
    bill.saleLines = qm::bench::colourSizeLines(db, 2000, kLines, 1, QString());
    for (const qm::SaleLine& l : bill.saleLines)
        bill.receivable += l.amount;

    bill.memberMode = true;
    bill.cardNo = db.scalar(u"select top 1 [卡号] from [会员资料] order by [卡号]"_s).toString();
    if (bill.cardNo.isEmpty())
        throw std::runtime_error("the shop has no members");
    // the member row the till's look-up found, as the till hands it to the save
    bill.memberKey = db.scalar(u"select [qm_key] from [会员资料] where [卡号]=?"_s, {bill.cardNo}).toLongLong();
    bill.memberCard = bill.cardNo;
    db.exec(u"update [会员资料] set [押金]=1000000000 where [卡号]=?"_s, {bill.cardNo});
    bill.cardDeduction = qm::Money::fromUnits(10 * qm::Money::kScale);
    bill.operatorName = u"bench"_s;
    return bill;
}

void saveBill(benchmark::State& state, qm::bench::BenchShop* shop)
{
    qm::Database& db = shop->db();
    const qm::SaleBill bill = memberBill(db);
    qm::bench::timeSaves(
        state,
        [&] {
            qm::SaleBill b = bill;
            b.billNo = qm::DailyBillNumber(db);
            return b;
        },
        [&](qm::SaleBill& b) {
            const qm::BillSaveResult r = qm::saveBill(db, b, kPointsRate);
            if (!r.saved)
                state.SkipWithError(r.message.toStdString().c_str());
        });
}

// The statements of the save, prepared once: the bill's, then the member's balances and log.
class BareStatements {
public:
    explicit BareStatements(qm::Database& db) : m_db(db), m_bill(db)
    {
        m_storedValue = prepare(u"update [会员资料] set [押金]=round(coalesce([押金],0)-?,4) "
                                "where [卡号]=? and round(coalesce([押金],0),4)>=?"_s);
        m_member = prepare(u"update [会员资料] set [累计消费]=round(coalesce([累计消费],0)+?,4),"
                           "[消费次数]=coalesce([消费次数],0)+?,[积分]=coalesce([积分],0)+? where [卡号]=?"_s);
        m_log = prepare(u"insert into [会员消费] ([卡号],[消费金额],[所得积分],[消费时间]) values (?,?,?,?)"_s);
    }

    void save(const qm::SaleBill& b, const QString& number)
    {
        const QDate day = qm::Clock::today();
        const QString time = qm::Clock::timeOfDay().toString(u"hh:mm:ss"_s);
        m_db.execNative(m_db.driver().beginStatement());
        m_bill.save(b, number, b.cardNo, u"已结帐"_s, day, time);
        const qint64 points = qm::pointsEarnedBy(b.receivable, kPointsRate);
        run(m_storedValue, {b.cardDeduction.toDouble(), b.cardNo, b.cardDeduction.toDouble()});
        run(m_member, {b.receivable.toDouble(), 1, points, b.cardNo});
        run(m_log, {b.cardNo, b.receivable.toDouble(), points, day});
        m_db.execNative(u"COMMIT"_s);
    }

private:
    QSqlQuery prepare(const QString& systemSql) { return qm::bench::prepareBare(m_db, systemSql); }
    static void run(QSqlQuery& q, const QVariantList& values) { qm::bench::runBareOnce(q, values); }

    qm::Database& m_db;
    qm::bench::BareBillStatements m_bill;
    QSqlQuery m_storedValue, m_member, m_log;
};

void bareStatements(benchmark::State& state, qm::bench::BenchShop* shop)
{
    qm::Database& db = shop->db();
    const qm::SaleBill bill = memberBill(db);
    BareStatements bare(db);
    qm::bench::timeSaves(
        state, [&] { return qm::DailyBillNumber(db); }, [&](const QString& number) { bare.save(bill, number); });
}

} // namespace

int main(int argc, char** argv)
{
    return qm::bench::runSaveBenchmarks(argc, argv, "billsave", "SaveBill", saveBill, bareStatements);
}
