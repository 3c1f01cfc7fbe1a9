// Saving a POS member bill of 5 lines into a generated shop with two years of sales: the
// save as the checkout runs it (one transaction: the header where its number is free, the
// lines, the stock booked per line, the member's balances and log), against the same
// statements run bare, prepared once and bound directly, in one transaction.
// The bill number is drawn outside the timing in both, as a new bill draws it. On each
// engine; the ratios and the medians are printed at the end. Alternating rounds:
//
//   qm_bench_billsave [--items=20000] [--years=2] --benchmark_repetitions=5 \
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

constexpr int kLines = 5;
constexpr int kPointsRate = 10;

// The bill every iteration saves: 5 goods kept by colour and size, one of each in size
// slot 1, at 0.9, for a member whose stored value pays 10.
qm::SaleBill memberBill(qm::Database& db)
{
    qm::SaleBill bill;
    QSqlQuery q = db.select(u"select top 2000 s.[ID],s.[服装编码],s.[服装名称],s.[所属部门],s.[销售价格],r.[颜色] "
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
        l.quantity = 1;
        l.discount = 0.9;
        l.amount = l.price.times(0.9);
        l.sizeSlot = 1;
        l.matrixMode = u"颜色尺码都需要"_s;
        l.cashier = u"bench"_s;
        candidates << l;
    }
    if (candidates.size() < kLines)
        throw std::runtime_error("the shop has too few goods kept by colour and size");
    for (int i = 0; i < kLines; ++i)
        bill.saleLines << candidates.at(i * (int(candidates.size()) / kLines));
    for (const qm::SaleLine& l : bill.saleLines)
        bill.receivable += l.amount;

    bill.memberMode = true;
    bill.cardNo = db.scalar(u"select top 1 [卡号] from [会员资料] order by [卡号]"_s).toString();
    if (bill.cardNo.isEmpty())
        throw std::runtime_error("the shop has no members");
    db.exec(u"update [会员资料] set [押金]=1000000000 where [卡号]=?"_s, {bill.cardNo});
    bill.cardDeduction = qm::Money::fromUnits(10 * qm::Money::kScale);
    bill.operatorName = u"bench"_s;
    return bill;
}

void saveBill(benchmark::State& state, qm::bench::BenchShop* shop)
{
    qm::Database& db = shop->db();
    const qm::SaleBill bill = memberBill(db);
    qm::bench::StepTimes steps;
    for (auto _ : state) {
        state.PauseTiming();
        qm::SaleBill b = bill;
        b.billNo = qm::DailyBillNumber(db);
        state.ResumeTiming();
        steps.start();
        const qm::BillSaveResult r = qm::saveBill(db, b, kPointsRate);
        steps.stop();
        if (!r.saved)
            state.SkipWithError(r.message.toStdString().c_str());
    }
    steps.report(state);
}

// The statements of the save, prepared once.
class BareStatements {
public:
    explicit BareStatements(qm::Database& db) : m_db(db)
    {
        const QString key = u"["_s + qm::kHiddenKey + u']';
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
        run(m_header, {number, b.receivable.toDouble(), b.cardDeduction.toDouble(), 0.0, 0.0, 0.0,
                       b.cash().toDouble(), b.operatorName, b.cardNo, day, time, u"已结帐"_s, QString()});
        for (const qm::SaleLine& l : b.saleLines)
            run(m_line, {number, l.goodsCode, l.colour, l.size, l.price.toDouble(), l.quantity, l.discount,
                         l.amount.toDouble(), l.cashier, l.stockItemId, day, time, b.cardNo, l.salesman,
                         l.sizeSlot, l.barcode, l.goodsName, l.goodsType, l.department, l.unit, l.brand,
                         l.season, l.supplier, l.costPrice.toDouble()});
        for (const qm::SaleLine& l : b.saleLines) {
            run(m_total, {-l.quantity, l.stockItemId});
            run(m_slot, {-l.quantity, l.stockItemId, l.colour});
        }
        const qint64 points = qm::pointsEarnedBy(b.receivable, kPointsRate);
        run(m_storedValue, {b.cardDeduction.toDouble(), b.cardNo, b.cardDeduction.toDouble()});
        run(m_member, {b.receivable.toDouble(), 1, points, b.cardNo});
        run(m_log, {b.cardNo, b.receivable.toDouble(), points, day});
        m_db.execNative(u"COMMIT"_s);
    }

private:
    QSqlQuery prepare(const QString& systemSql) { return qm::bench::prepareBare(m_db, systemSql); }
    static void run(QSqlQuery& q, const QVariantList& values)
    {
        qm::bench::runBare(q, values);
        q.finish();
    }

    qm::Database& m_db;
    QSqlQuery m_header, m_line, m_total, m_slot, m_storedValue, m_member, m_log;
};

void bareStatements(benchmark::State& state, qm::bench::BenchShop* shop)
{
    qm::Database& db = shop->db();
    const qm::SaleBill bill = memberBill(db);
    BareStatements bare(db);
    qm::bench::StepTimes steps;
    for (auto _ : state) {
        state.PauseTiming();
        const QString number = qm::DailyBillNumber(db);
        state.ResumeTiming();
        steps.start();
        bare.save(bill, number);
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
    auto shops = qm::bench::shopsOnEachEngine(scale, "billsave");
    for (const auto& shop : shops) {
        const qm::bench::ShopCounts& c = shop->counts();
        std::fprintf(stderr, "%s: %lld stock items, %lld colour rows, %lld members, %lld bills, %lld lines\n",
                     shop->name(), c.stockItems, c.colourRows, c.members, c.bills, c.saleLines);
        const std::string engine = shop->name();
        qm::bench::BenchShop* s = shop.get();
        benchmark::RegisterBenchmark(("BareStatements/" + engine).c_str(), bareStatements, s)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("SaveBill/" + engine).c_str(), saveBill, s)->Unit(benchmark::kMicrosecond);
    }

    qm::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(qm::bench::benchEngines(), {{"SaveBill", "BareStatements"}});
    benchmark::Shutdown();
    shops.clear();
    return 0;
}
