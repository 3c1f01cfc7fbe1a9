#pragma once

// What the retail and the wholesale save benchmarks share: the lines of the bill they save,
// picked from the generated shop; the header, line and stock statements both run bare; the
// timing loop; and the program that sets the shop up on each engine and prints the ratios.

#include "bench/BareSql.h"
#include "bench/BenchShop.h"
#include "core/base/Money.h"
#include "core/schema/SchemaModel.h"
#include "sales/BillSave.h"
#include "sales/SaleLine.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm::bench {

// `count` goods kept by colour and size, spread evenly over the first `pool` of them,
// `quantity` of each in size slot 1 at 0.9.
inline QList<SaleLine> colourSizeLines(Database& db, int pool, int count, double quantity, const QString& salesman)
{
    using namespace Qt::StringLiterals;
    QSqlQuery q = db.select(u"select top "_s + QString::number(pool)
                                + u" s.[ID],s.[服装编码],s.[服装名称],s.[所属部门],s.[销售价格],r.[颜色] "
                                  "from [销售库存] s,[尺码汇总] r where r.[编号]=s.[ID] and s.[颜色尺码设置]=? "
                                  "and r.[尺码1] is not null order by s.[ID]"_s,
                            {u"颜色尺码都需要"_s});
    QList<SaleLine> candidates;
    while (q.next()) {
        SaleLine l;
        l.stockItemId = q.value(0).toLongLong();
        l.goodsCode = l.barcode = q.value(1).toString();
        l.goodsName = q.value(2).toString();
        l.department = q.value(3).toString();
        l.price = Money::fromVariant(q.value(4));
        l.colour = q.value(5).toString();
        l.size = u"S"_s;
        l.unit = u"件"_s;
        l.quantity = quantity;
        l.discount = 0.9;
        l.amount = l.price.times(0.9).times(quantity);
        l.sizeSlot = 1;
        l.matrixMode = u"颜色尺码都需要"_s;
        l.cashier = u"bench"_s;
        l.salesman = salesman;
        candidates << l;
    }
    if (candidates.size() < count)
        throw std::runtime_error("the shop has too few goods kept by colour and size");
    QList<SaleLine> lines;
    for (int i = 0; i < count; ++i)
        lines << candidates.at(i * (int(candidates.size()) / count));
    return lines;
}

// Runs a bare statement that returns no rows.
inline void runBareOnce(QSqlQuery& q, const QVariantList& values)
{
    runBare(q, values);
    q.finish();
}

// The header, the lines and the stock booking of a sale bill, prepared once; run inside
// the caller's transaction.
class BareBillStatements {
public:
    explicit BareBillStatements(Database& db)
    {
        using namespace Qt::StringLiterals;
        const QString key = u"["_s + kHiddenKey + u']';
        m_header = prepareBare(db, u"insert into [销售汇总] ([单号],[应收金额],[卡内扣除],[刷银联卡],[挂帐],[优惠券],"
                                   "[现金],[操作员],[顾客姓名],[销售时间],[时间],[结帐状态],[备注]) "
                                   "values (?,?,?,?,?,?,?,?,?,?,?,?,?) on conflict ([单号]) do nothing"_s);
        m_line = prepareBare(db, u"insert into [销售管理] ([单据号],[服装编码],[颜色],[尺码],[定价],[数量],[折扣],[合计],"
                                 "[营业员],[ID],[销售日期],[时间],[会员卡号],[推销员],[尺码号],[条形码],[服装名称],"
                                 "[商品类型],[所属部门],[计量单位],[品牌],[季节],[厂家],[进货价格]) "
                                 "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s);
        m_total = prepareBare(db, u"update [销售库存] set [库存总量]=coalesce([库存总量],0)+? where [ID]=?"_s);
        m_slot = prepareBare(db, u"update [尺码汇总] set [尺码1]=coalesce([尺码1],0)+? where "_s + key
                                     + u"=(select min("_s + key + u") from [尺码汇总] where [编号]=? and [颜色]=?)"_s);
    }

    // `customer` goes to the header's 顾客姓名 and the lines' 会员卡号 (the card or the
    // wholesaler), `state` to its 结帐状态.
    void save(const SaleBill& b, const QString& number, const QString& customer, const QString& state,
              const QDate& day, const QString& time)
    {
        runBareOnce(m_header, {number, b.receivable.toDouble(), b.cardDeduction.toDouble(), 0.0, b.onAccount.toDouble(),
                               0.0, b.cash().toDouble(), b.operatorName, customer, day, time, state, QString()});
        for (const SaleLine& l : b.saleLines)
            runBareOnce(m_line, {number, l.goodsCode, l.colour, l.size, l.price.toDouble(), l.quantity, l.discount,
                                 l.amount.toDouble(), l.cashier, l.stockItemId, day, time, customer, l.salesman,
                                 l.sizeSlot, l.barcode, l.goodsName, l.goodsType, l.department, l.unit, l.brand,
                                 l.season, l.supplier, l.costPrice.toDouble()});
        for (const SaleLine& l : b.saleLines) {
            runBareOnce(m_total, {-l.quantity, l.stockItemId});
            runBareOnce(m_slot, {-l.quantity, l.stockItemId, l.colour});
        }
    }

private:
    QSqlQuery m_header, m_line, m_total, m_slot;
};

// Times `save(before())` once an iteration; `before` runs outside the timing (what a new
// bill does ahead of its save, such as drawing its number).
template <class Before, class Save>
void timeSaves(benchmark::State& state, Before before, Save save)
{
    StepTimes steps;
    for (auto _ : state) {
        state.PauseTiming();
        auto input = before();
        state.ResumeTiming();
        steps.start();
        save(input);
        steps.stop();
    }
    steps.report(state);
}

using ShopBenchmark = void (*)(benchmark::State&, BenchShop*);

// The program of a save benchmark: a shop of --items stock items and --years of sales on
// each engine, "BareStatements/<engine>" and "<saveName>/<engine>" registered on each, and
// the ratio of the save to the bare statements printed at the end.
inline int runSaveBenchmarks(int argc, char** argv, const char* tag, const std::string& saveName, ShopBenchmark save,
                             ShopBenchmark bare)
{
    int items = 20000;
    int years = 2;
    std::vector<char*> args = takeSizeOptions(argc, argv, {{"--items=", &items}, {"--years=", &years}});
    int count = int(args.size());
    QCoreApplication app(count, args.data());
    benchmark::Initialize(&count, args.data());

    ShopScale scale;
    scale.stockItems = items;
    scale.years = years;
    std::fprintf(stderr, "generating a shop of %d stock items and %d years of sales on SQLite...\n", items, years);
    auto shops = shopsOnEachEngine(scale, tag);
    for (const auto& shop : shops) {
        const ShopCounts& c = shop->counts();
        std::fprintf(stderr, "%s: %lld stock items, %lld colour rows, %lld members, %lld bills, %lld lines\n",
                     shop->name(), c.stockItems, c.colourRows, c.members, c.bills, c.saleLines);
        const std::string engine = shop->name();
        BenchShop* s = shop.get();
        benchmark::RegisterBenchmark(("BareStatements/" + engine).c_str(), bare, s)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((saveName + "/" + engine).c_str(), save, s)->Unit(benchmark::kMicrosecond);
    }

    RatioReporter reporter;
    reporter.runBenchmarks();
    reporter.printRatios(benchEngines(), {{saveName, "BareStatements"}});
    benchmark::Shutdown();
    shops.clear();
    return 0;
}

} // namespace qm::bench
