// Saving a 40-line wholesale bill into a generated shop with two years of sales: the
// wholesale save as the checkout runs it (one transaction: the bill number drawn from the
// counter, the header where its number is free, the lines, the stock booked per line),
// against the same statements run bare, prepared once and bound directly, in one
// transaction. On each engine; the ratios and the medians are printed at the end:
//
//   qm_bench_wholesale [--items=20000] [--years=2] --benchmark_repetitions=5 \
//       --benchmark_enable_random_interleaving=true

#include "bench/BareSql.h"
#include "bench/BenchShop.h"
#include "core/base/Clock.h"
#include "core/schema/SchemaModel.h"
#include "sales/BillNumber.h"
#include "sales/BillSave.h"

#include <QSqlQuery>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 40;

// 40 goods kept by colour and size, three of each in size slot 1, at 0.9, on account.
qm::SaleBill wholesaleBill(qm::Database& db)
{
    QSqlQuery q = db.select(u"select top 4000 s.[ID],s.[服装编码],s.[服装名称],s.[所属部门],s.[销售价格],r.[颜色] "
                            "from [销售库存] s,[尺码汇总] r where r.[编号]=s.[ID] and s.[颜色尺码设置]=? "
                            "and r.[尺码1] is not null order by s.[ID]"_s,
                            {u"颜色尺码都需要"_s});
    QList<qm::SaleLine> candidates;
    while (q.next()) {
        qm::SaleLine l;
        l.stockItemId = q.value(0).toLongLong();
        l.goodsCode = l.barcode = q.value(1).toString();
        l.goodsName = q.value(2).toString();
        l.department = q.value(3).toString();
        l.price = qm::Money::fromVariant(q.value(4));
        l.colour = q.value(5).toString();
        l.size = u"S"_s;
        l.unit = u"件"_s;
        l.quantity = 3;
        l.discount = 0.9;
        l.amount = l.price.times(0.9).times(3);
        l.sizeSlot = 1;
        l.matrixMode = u"颜色尺码都需要"_s;
        l.cashier = u"bench"_s;
        l.salesman = u"王五"_s;
        candidates << l;
    }
    if (candidates.size() < kLines)
        throw std::runtime_error("the shop has too few goods kept by colour and size");
    qm::SaleBill bill;
    for (int i = 0; i < kLines; ++i)
        bill.saleLines << candidates.at(i * (int(candidates.size()) / kLines));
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
    qm::bench::StepTimes steps;
    for (auto _ : state) {
        qm::SaleBill b = bill;
        steps.start();
        const qm::BillSaveResult r = qm::saveWholesaleBill(db, b);
        steps.stop();
        if (!r.saved)
            state.SkipWithError(r.message.toStdString().c_str());
    }
    steps.report(state);
}

// The statements of the save, prepared once: the counter row read for update, the number
// checked free, the counter moved on, then the bill.
class BareStatements {
public:
    explicit BareStatements(qm::Database& db) : m_db(db)
    {
        const QString key = u"["_s + qm::kHiddenKey + u']';
        m_counter = prepare(u"select "_s + key + u",[日期],[号码] from [单据号] order by "_s + key
                            + db.driver().forUpdate());
        m_taken = prepare(u"select count(*) from [销售汇总] where [单号]=?"_s);
        m_advance = prepare(u"update [单据号] set [日期]=?,[号码]=? where "_s + key + u"=?"_s);
        m_header = prepare(u"insert into [销售汇总] ([单号],[应收金额],[卡内扣除],[刷银联卡],[挂帐],[优惠券],[现金],"
                           "[操作员],[顾客姓名],[销售时间],[时间],[结帐状态],[备注]) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,?,?) on conflict ([单号]) do nothing"_s);
        m_line = prepare(u"insert into [销售管理] ([单据号],[服装编码],[颜色],[尺码],[定价],[数量],[折扣],[合计],"
                         "[营业员],[ID],[销售日期],[时间],[会员卡号],[推销员],[尺码号],[条形码],[服装名称],"
                         "[商品类型],[所属部门],[计量单位],[品牌],[季节],[厂家],[进货价格]) "
                         "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s);
        m_total = prepare(u"update [销售库存] set [库存总量]=coalesce([库存总量],0)+? where [ID]=?"_s);
        m_slot = prepare(u"update [尺码汇总] set [尺码1]=coalesce([尺码1],0)+? where "_s + key + u"=(select min("_s
                         + key + u") from [尺码汇总] where [编号]=? and [颜色]=?)"_s);
    }

    void save(const qm::SaleBill& b)
    {
        const QDate day = qm::Clock::today();
        const QString time = qm::Clock::timeOfDay().toString(u"hh:mm:ss"_s);
        m_db.execNative(m_db.driver().beginStatement());
        run(m_counter, {});
        m_counter.next();
        const qint64 rowKey = m_counter.value(0).toLongLong();
        qint64 n = m_counter.value(2).toLongLong();
        m_counter.finish();
        QString number;
        for (;; ++n) {
            number = day.toString(u"yyyyMMdd"_s) + u'0' + QString::number(n);
            run(m_taken, {number});
            m_taken.next();
            const bool taken = m_taken.value(0).toLongLong() > 0;
            m_taken.finish();
            if (!taken)
                break;
        }
        run(m_advance, {day, n + 1, rowKey});
        run(m_header, {number, b.receivable.toDouble(), 0.0, 0.0, b.onAccount.toDouble(), 0.0, b.cash().toDouble(),
                       b.operatorName, b.wholesaler, day, time, u"未结帐"_s, QString()});
        for (const qm::SaleLine& l : b.saleLines)
            run(m_line, {number, l.goodsCode, l.colour, l.size, l.price.toDouble(), l.quantity, l.discount,
                         l.amount.toDouble(), l.cashier, l.stockItemId, day, time, b.wholesaler, l.salesman,
                         l.sizeSlot, l.barcode, l.goodsName, l.goodsType, l.department, l.unit, l.brand,
                         l.season, l.supplier, l.costPrice.toDouble()});
        for (const qm::SaleLine& l : b.saleLines) {
            run(m_total, {-l.quantity, l.stockItemId});
            run(m_slot, {-l.quantity, l.stockItemId, l.colour});
        }
        m_db.execNative(u"COMMIT"_s);
    }

private:
    QSqlQuery prepare(const QString& systemSql) { return qm::bench::prepareBare(m_db, systemSql); }
    static void run(QSqlQuery& q, const QVariantList& values) { qm::bench::runBare(q, values); }

    qm::Database& m_db;
    QSqlQuery m_counter, m_taken, m_advance, m_header, m_line, m_total, m_slot;
};

void bareStatements(benchmark::State& state, qm::bench::BenchShop* shop)
{
    qm::Database& db = shop->db();
    const qm::SaleBill bill = wholesaleBill(db);
    BareStatements bare(db);
    qm::bench::StepTimes steps;
    for (auto _ : state) {
        steps.start();
        bare.save(bill);
        steps.stop();
    }
    steps.report(state);
}

} // namespace

int main(int argc, char** argv)
{
    int items = 20000;
    int years = 2;
    std::vector<char*> args = qm::bench::takeSizeOptions(argc, argv, {{"--items=", &items}, {"--years=", &years}});
    int count = int(args.size());
    QCoreApplication app(count, args.data());
    benchmark::Initialize(&count, args.data());

    qm::bench::ShopScale scale;
    scale.stockItems = items;
    scale.years = years;
    std::fprintf(stderr, "generating a shop of %d stock items and %d years of sales on SQLite...\n", items, years);
    auto shops = qm::bench::shopsOnEachEngine(scale, "wholesale");
    for (const auto& shop : shops) {
        const std::string engine = shop->name();
        qm::bench::BenchShop* s = shop.get();
        benchmark::RegisterBenchmark(("BareStatements/" + engine).c_str(), bareStatements, s)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("SaveWholesale/" + engine).c_str(), saveWholesale, s)
            ->Unit(benchmark::kMicrosecond);
    }

    qm::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(qm::bench::benchEngines(), {{"SaveWholesale", "BareStatements"}});
    benchmark::Shutdown();
    shops.clear();
    return 0;
}
