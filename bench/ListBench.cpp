// A list window on a large stock list: opening 50,000 stock items into a list grid with
// its footers and sorting them by a title click, against the bare query that only reads
// the same rows, on each engine (PostgreSQL when QUILLMART_PG names a server, as for
// the tests). The ratio of the two is printed at the end.
//
//   qm_bench_list [--rows=50000] [google benchmark flags]

#include "bench/BenchShop.h"
#include "bench/GridScreen.h"
#include "bench/ShopDataGenerator.h"
#include "core/base/PasswordHash.h"
#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/install/SchemaInstall.h"
#include "core/platform/GridColumns.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using qm::bench::kScreenRows;
using qm::bench::readScreen;

const QString kStatement = u"select * from [销售库存]"_s;

// The stock query table's columns.
QList<qm::GridColumn> stockColumns()
{
    QList<qm::GridColumn> cols;
    const auto add = [&](const QString& field, int width, qm::GridFooter footer = {}) {
        qm::GridColumn c;
        c.field = field;
        c.width = width;
        c.footer = footer;
        cols << c;
    };
    add(u"库存总量"_s, 70, qm::GridFooter::sum());
    add(u"服装编码"_s, 80, qm::GridFooter::count());
    for (const QString& f : {u"条形码"_s, u"服装名称"_s, u"商品类型"_s, u"所属部门"_s, u"计量单位"_s, u"品牌"_s,
                             u"季节"_s, u"颜色名"_s, u"尺码名"_s, u"厂家"_s, u"销售价格"_s, u"提成金额"_s,
                             u"库存上限"_s, u"库存下限"_s, u"进货日期"_s, u"颜色尺码设置"_s})
        add(f, 80);
    return cols;
}

// A generated shop of `rows` stock items on one engine, dropped again at the end.
class Shop : public qm::bench::BenchShop {
public:
    Shop(qm::Engine engine, int rows)
        : BenchShop(engine, qm::bench::ShopScale::stockOnly(rows), "list")
    {
    }
};

// The baseline: the statement run and every value of every row read into memory.
void bareQuery(benchmark::State& state, Shop* shop)
{
    const QString sql = shop->db().rewrite(kStatement);
    for (auto _ : state) {
        QSqlQuery q(shop->db().handle());
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        q.exec(sql);
        const int columns = q.record().count();
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(q.value(c));
            rows.append(std::move(row));
        }
        benchmark::DoNotOptimize(rows.size());
        state.counters["rows"] = double(rows.size());
    }
}

// A list window's query: open into the data set under the grid (model, footers), one
// title click that sorts by goods code, and the first screen read.
void listOpenSort(benchmark::State& state, Shop* shop)
{
    qm::ListGrid grid;
    grid.setColumns(stockColumns());
    grid.setRowTint([](const qm::DataSet& d, int row) {
        const QVariant v = d.value(row, d.fieldIndex(u"库存总量"_s));
        return v.isNull() || v.toDouble() <= 0;
    });
    qm::DataSet data(&shop->db());
    grid.setDataSet(&data);
    const int code = grid.columnIndex(u"服装编码"_s);
    for (auto _ : state) {
        data.close();
        data.setSql(kStatement);
        data.open();
        grid.toggleTitleSort(code);
        benchmark::DoNotOptimize(readScreen(*grid.model(), 0));
        state.counters["rows"] = double(data.recordCount());
    }
}

// One title click on an open list: alternately by name (text) and by stock (numbers).
void titleSort(benchmark::State& state, Shop* shop)
{
    qm::ListGrid grid;
    grid.setColumns(stockColumns());
    qm::DataSet data(&shop->db());
    grid.setDataSet(&data);
    data.setSql(kStatement);
    data.open();
    const int columns[] = {grid.columnIndex(u"服装名称"_s), grid.columnIndex(u"库存总量"_s)};
    int i = 0;
    for (auto _ : state) {
        grid.toggleTitleSort(columns[i++ % 2]);
        benchmark::DoNotOptimize(readScreen(*grid.model(), 0));
    }
}

// Scrolling: a screen of rows read at a random place of the sorted list.
void scroll(benchmark::State& state, Shop* shop)
{
    qm::ListGrid grid;
    grid.setColumns(stockColumns());
    qm::DataSet data(&shop->db());
    grid.setDataSet(&data);
    data.setSql(kStatement);
    data.open();
    grid.toggleTitleSort(grid.columnIndex(u"服装编码"_s));
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> at(0, std::max(0, data.recordCount() - kScreenRows));
    for (auto _ : state)
        benchmark::DoNotOptimize(readScreen(*grid.model(), at(rng)));
}

// The process's resident memory in MB.
double residentMb()
{
    QFile f(u"/proc/self/statm"_s);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts.at(1).toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// The stock query table in its large-result mode: opening the list with its footers and
// its first screen (the time to the first screen); the resident memory the list adds.
void largeOpen(benchmark::State& state, Shop* shop)
{
    qm::ListGrid grid;
    grid.setColumns(stockColumns());
    grid.setLargeResult({}, {u"ID"_s, u"库存总量"_s, u"所属尺码名称"_s, u"颜色尺码设置"_s, u"图片"_s});
    qm::DataSet data(&shop->db());
    grid.setDataSet(&data);
    qm::bench::StepTimes steps;
    const double before = residentMb();
    double grown = 0;
    for (auto _ : state) {
        steps.start();
        data.close();
        data.setSql(kStatement);
        data.open();
        benchmark::DoNotOptimize(readScreen(*grid.model(), 0));
        steps.stop();
        grown = std::max(grown, residentMb() - before);
        state.counters["rows"] = double(data.recordCount());
    }
    state.counters["grown_mb"] = grown;
    steps.report(state);
}

// A title click on the open list in its large-result mode, and the first screen after it.
void largeSort(benchmark::State& state, Shop* shop)
{
    qm::ListGrid grid;
    grid.setColumns(stockColumns());
    grid.setLargeResult({}, {u"ID"_s, u"库存总量"_s});
    qm::DataSet data(&shop->db());
    grid.setDataSet(&data);
    data.setSql(kStatement);
    data.open();
    const int columns[] = {grid.columnIndex(u"服装名称"_s), grid.columnIndex(u"库存总量"_s)};
    qm::bench::StepTimes steps;
    int i = 0;
    for (auto _ : state) {
        steps.start();
        grid.toggleTitleSort(columns[i++ % 2]);
        benchmark::DoNotOptimize(readScreen(*grid.model(), 0));
        steps.stop();
    }
    steps.report(state);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int rows = 50000;
    std::vector<char*> args = qm::bench::takeSizeOptions(argc, argv, {{"--rows=", &rows}});
    int count = int(args.size());
    QApplication app(count, args.data());
    benchmark::Initialize(&count, args.data());

    std::vector<std::unique_ptr<Shop>> shops;
    std::fprintf(stderr, "generating %d stock items on SQLite...\n", rows);
    shops.push_back(std::make_unique<Shop>(qm::Engine::Sqlite, rows));
    if (qm::test::pgServerNamed()) {
        std::fprintf(stderr, "generating %d stock items on PostgreSQL...\n", rows);
        shops.push_back(std::make_unique<Shop>(qm::Engine::Postgres, rows));
    }
    for (const auto& shop : shops) {
        const std::string engine = shop->name();
        Shop* s = shop.get();
        benchmark::RegisterBenchmark(("BareQuery/" + engine).c_str(), bareQuery, s)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ListOpenSort/" + engine).c_str(), listOpenSort, s)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("TitleSort/" + engine).c_str(), titleSort, s)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Scroll/" + engine).c_str(), scroll, s)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("LargeOpen/" + engine).c_str(), largeOpen, s)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LargeSort/" + engine).c_str(), largeSort, s)->Unit(benchmark::kMillisecond);
    }

    qm::bench::RatioReporter reporter;
    reporter.runBenchmarks();
    for (const auto& shop : shops) {
        const std::string engine = shop->name();
        reporter.printRatio("ListOpenSort/" + engine, "BareQuery/" + engine, std::to_string(rows) + " rows");
    }
    reporter.printLoad();
    benchmark::Shutdown();
    shops.clear();
    return 0;
}
