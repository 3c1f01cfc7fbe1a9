// The fund summary of one month in a shop of 200,000 bills (1,000,000 sale lines): the
// sums as the window computes them (exact to the ten-thousandth), against the bare
// aggregate statements a hand-written program runs for the same figures (plain sums,
// prepared once). On each engine; the ratios and the medians are printed at the end.
//
//   qm_bench_fund_summary [--bills-per-day=548] [--lines-per-bill=5] --benchmark_repetitions=5

#include "bench/BenchShop.h"
#include "finance/FundSummary.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Both benchmarks sum over the span from kFrom to kTo; the summary takes the dates as they are and
// the bare statements get them as yyyy-MM-dd text, so both read the same days.
const QDate kFrom(2026, 11, 15);
const QDate kTo(2026, 12, 14);

// Each iteration times the summary over all operators plus the totals built from its boxes;
// DoNotOptimize keeps the totals from being dropped as unused.
void fundSummary(benchmark::State& state, qm::bench::BenchShop* shop)
{
    qm::Database& db = shop->db();
    qm::bench::StepTimes steps;
    for (auto _ : state) {
        steps.start();
        const auto boxes = qm::sumFundSummary(db, kFrom, kTo, qm::allOperatorsText());
        const qm::FundSummaryTotals totals = qm::fundSummaryTotals(*boxes);
        benchmark::DoNotOptimize(totals);
        steps.stop();
    }
    steps.report(state);
}

// The six aggregate statements, prepared once, run bare.
void bareStatements(benchmark::State& state, qm::bench::BenchShop* shop)
{
    qm::Database& db = shop->db();
    // Each statement takes the start and end of the span as its two parameters, in that order. The
    // first and fifth statements split 销售汇总 by the sign of 应收金额, and the fourth and sixth split
    // 收支管理 by 收支类型.
    const QStringList statements{
        u"select sum([现金]),sum([卡内扣除]),sum([刷银联卡]),sum([挂帐]),sum([优惠券]) from [销售汇总] "
        "where [应收金额]>=0 and [销售时间]>=? and [销售时间]<=?"_s,
        u"select sum([充值金额]) from [会员充值] where [充值日期]>=? and [充值日期]<=?"_s,
        u"select sum([定金]) from [顾客订货] where [订货日期]>=? and [订货日期]<=?"_s,
        u"select sum([收支金额]) from [收支管理] where [收支类型]='收入' and [日期]>=? and [日期]<=?"_s,
        u"select sum([现金]),sum([卡内扣除]),sum([优惠券]) from [销售汇总] "
        "where [应收金额]<0 and [销售时间]>=? and [销售时间]<=?"_s,
        u"select sum([收支金额]) from [收支管理] where [收支类型]='支出' and [日期]>=? and [日期]<=?"_s,
    };
    std::vector<QSqlQuery> queries;
    for (const QString& s : statements) {
        // Preparing outside the timed loop leaves only binding, running and reading to be
        // measured; a statement that fails to prepare throws before anything is timed.
        QSqlQuery q(db.handle());
        if (!q.prepare(db.rewrite(s)))
            throw std::runtime_error(q.lastError().text().toStdString());
        queries.push_back(q);
    }
    const QString from = kFrom.toString(u"yyyy-MM-dd"_s);
    const QString to = kTo.toString(u"yyyy-MM-dd"_s);
    qm::bench::StepTimes steps;
    for (auto _ : state) {
        steps.start();
        // Every column of the one aggregate row is added into a single double so the reads cannot
        // be optimised away; a sum over no rows comes back null and adds 0.
        double total = 0;
        for (QSqlQuery& q : queries) {
            q.bindValue(0, from);
            q.bindValue(1, to);
            if (!q.exec())
                throw std::runtime_error(q.lastError().text().toStdString());
            if (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    total += q.value(i).toDouble();
            }
            // Releases the result so the same prepared statement can run again in the next
            // iteration.
            q.finish();
        }
        benchmark::DoNotOptimize(total);
        steps.stop();
    }
    steps.report(state);
}

} // namespace

int main(int argc, char** argv)
{
    int billsPerDay = 548;   // a year of them: 200,000 bills
    int linesPerBill = 5;
    std::vector<char*> args = qm::bench::takeSizeOptions(
        argc, argv, {{"--bills-per-day=", &billsPerDay}, {"--lines-per-bill=", &linesPerBill}});
    int count = int(args.size());
    QCoreApplication app(count, args.data());
    benchmark::Initialize(&count, args.data());

    qm::bench::ShopScale scale;
    // The stock size and the single year are fixed here, so only the bill volume follows the
    // options.
    scale.stockItems = 5000;
    scale.years = 1;
    scale.billsPerDay = billsPerDay;
    scale.linesPerBill = linesPerBill;
    std::fprintf(stderr, "generating a year of %d bills a day on SQLite...\n", billsPerDay);
    auto shops = qm::bench::shopsOnEachEngine(scale, "fund");
    for (const auto& shop : shops) {
        const qm::bench::ShopCounts& c = shop->counts();
        std::fprintf(stderr, "%s: %lld bills, %lld lines\n", shop->name(), c.bills, c.saleLines);
        const std::string engine = shop->name();
        qm::bench::BenchShop* s = shop.get();
        benchmark::RegisterBenchmark(("BareStatements/" + engine).c_str(), bareStatements, s)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("FundSummary/" + engine).c_str(), fundSummary, s)
            ->Unit(benchmark::kMillisecond);
    }

    qm::bench::RatioReporter reporter;
    reporter.runBenchmarks();
    // Each engine's FundSummary time is set against its BareStatements time.
    reporter.printRatios(qm::bench::benchEngines(), {{"FundSummary", "BareStatements"}});
    benchmark::Shutdown();
    // Destroys the shops while the application object still exists.
    shops.clear();
    return 0;
}
