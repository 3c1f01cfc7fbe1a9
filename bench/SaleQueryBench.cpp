// The sales queries on a shop with a million sale lines: "全部明细" opened to its first
// screen and with its footers, a title click on it, the daily report of a year and the
// category statistics of that year by 产品货号, each against the bare statements a
// hand-written program runs for the same screen. SQLite, and PostgreSQL when QUILLMART_PG
// names a server, one engine after the other. Each benchmark times --runs steps (5 by
// default; more with --benchmark_repetitions); the end of the run prints, for each pair,
// the medians over all steps with their spread and their ratio, the load average, the
// engines' versions and the program's peak memory.
//
//   qm_bench_sale_queries [--lines=1000000] [--runs=5] [google benchmark flags]

#include "bench/BenchShop.h"
#include "bench/GridScreen.h"
#include "bench/ShopDataGenerator.h"
#include "bench/UnattendedServices.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/platform/Forms.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"
#include "core/schema/SchemaModel.h"
#include "finance/CategoryStatistics.h"
#include "finance/ui/StatChart.h"
#include "finance/ui/flxsDlg.h"
#include "sales/SaleQueries.h"
#include "sales/ui/SaleQueryGrids.h"
#include "ui_TfrmFlXs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using qm::bench::readScreen;

const QDate kYearFrom(2026, 1, 1);
const QDate kYearTo(2026, 12, 14);

using Shop = qm::bench::BenchShop;

qm::bench::ShopScale scaleFor(int lines)
{
    qm::bench::ShopScale s;
    s.stockItems = 5000;
    s.purchases = false;
    s.members = 500;
    s.years = 5;
    s.linesPerBill = 3;
    // about 365.25 x years days of billsPerDay bills of linesPerBill lines
    s.billsPerDay = std::max(1, int(std::lround(lines / (365.25 * s.years * s.linesPerBill))));
    return s;
}

QColor lineColour(const qm::DataSet& data, int row)
{
    const std::optional<double> amount = qm::rowNumber(data, row, u"合计"_s);
    if (!amount)
        return {};
    return *amount < 0 ? qm::returnRowColour() : *amount == 0 ? qm::giftRowColour() : QColor();
}

// The all-lines list as its window builds it.
struct AllLines {
    qm::ListGrid grid;
    qm::DataSet data;
    explicit AllLines(qm::Database& db) : data(&db)
    {
        grid.setColumns(qm::saleLineColumns(qm::SaleLineGrid::Lines));
        grid.setDataSet(&data);
        grid.setLargeResult({}, {u"合计"_s});
        grid.setRowColour(lineColour);
    }
    void open()
    {
        const qm::SqlStatement s = qm::saleLineListStatement(qm::SaleLineList::All);
        data.close();
        data.open(s);
    }
};

// The columns the grid shows, as a hand-written program would select them.
QString shownColumns()
{
    QStringList cols;
    for (const qm::GridColumn& c : qm::saleLineColumns(qm::SaleLineGrid::Lines))
        cols << u'[' + c.field + u']';
    return cols.join(u',');
}

void readAll(QSqlQuery& q, int* rows)
{
    while (q.next()) {
        for (int c = 0; c < 21; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++*rows;
    }
}

// "全部明细" to its first screen; the footers follow from the event loop.
void allLinesFirstScreen(benchmark::State& state, Shop*)
{
    AllLines list(qm::db());
    qm::bench::StepTimes steps;
    for (auto _ : state) {
        steps.start();
        list.open();
        benchmark::DoNotOptimize(readScreen(*list.grid.model()));
        steps.stop();
        state.counters["rows"] = double(list.data.recordCount());
        state.PauseTiming();
        benchmark::DoNotOptimize(list.grid.footerTexts());
        state.ResumeTiming();
    }
    steps.report(state);
}

// The same with its footers summed.
void allLinesWithFooters(benchmark::State& state, Shop*)
{
    AllLines list(qm::db());
    qm::bench::StepTimes steps;
    for (auto _ : state) {
        steps.start();
        list.open();
        benchmark::DoNotOptimize(readScreen(*list.grid.model()));
        benchmark::DoNotOptimize(list.grid.footerTexts());
        steps.stop();
    }
    steps.report(state);
}

// Bare: the count for the scroll bar and the first page by bill number.
void bareFirstScreen(benchmark::State& state, Shop*)
{
    qm::Database& db = qm::db();
    const QString page = u"select "_s + shownColumns() + u" from [销售管理] order by [单据号] limit 200"_s;
    qm::bench::StepTimes steps;
    for (auto _ : state) {
        steps.start();
        benchmark::DoNotOptimize(db.scalar(u"select count(*) from [销售管理]"_s).toInt());
        QSqlQuery q = db.select(page);
        int rows = 0;
        readAll(q, &rows);
        steps.stop();
    }
    steps.report(state);
}

// Bare: the same and the one aggregate of the footers.
void bareWithFooters(benchmark::State& state, Shop*)
{
    qm::Database& db = qm::db();
    const QString page = u"select "_s + shownColumns() + u" from [销售管理] order by [单据号] limit 200"_s;
    qm::bench::StepTimes steps;
    for (auto _ : state) {
        steps.start();
        QSqlQuery sums = db.select(u"select count(*),sum([数量]),sum([合计]) from [销售管理]"_s);
        sums.next();
        benchmark::DoNotOptimize(sums.value(2));
        QSqlQuery q = db.select(page);
        int rows = 0;
        readAll(q, &rows);
        steps.stop();
    }
    steps.report(state);
}

// A title click on the open list, by name and by amount in turn, and the first screen.
void allLinesSort(benchmark::State& state, Shop*)
{
    AllLines list(qm::db());
    list.open();
    benchmark::DoNotOptimize(list.grid.footerTexts());
    const int columns[] = {list.grid.columnIndex(u"服装名称"_s), list.grid.columnIndex(u"合计"_s)};
    qm::bench::StepTimes steps;
    int i = 0;
    for (auto _ : state) {
        steps.start();
        list.grid.toggleTitleSort(columns[i++ % 2]);
        benchmark::DoNotOptimize(readScreen(*list.grid.model()));
        steps.stop();
    }
    steps.report(state);
}

// Bare: the first page in the order of the column, ties in table order.
void bareSort(benchmark::State& state, Shop*)
{
    qm::Database& db = qm::db();
    const QString cols = shownColumns();
    const QString orders[] = {u"[服装名称] asc"_s, u"[合计] asc"_s};
    qm::bench::StepTimes steps;
    int i = 0;
    for (auto _ : state) {
        steps.start();
        QSqlQuery q = db.select(u"select "_s + cols + u" from [销售管理] order by "_s + orders[i++ % 2] + u",["_s
                                + qm::kHiddenKey + u"] limit 200"_s);
        int rows = 0;
        readAll(q, &rows);
        steps.stop();
    }
    steps.report(state);
}

// The daily report of a year as its window fills it: the six figures, the summary and the
// detail with their first screens and footers.
void dailyReport(benchmark::State& state, Shop*)
{
    qm::Database& db = qm::db();
    qm::ListGrid detail, summary;
    qm::DataSet detailData(&db), summaryData(&db);
    detail.setColumns(qm::saleLineColumns(qm::SaleLineGrid::DailyDetail));
    detail.setDataSet(&detailData);
    detail.setLargeResult();
    summary.setColumns(qm::dailySummaryColumns());
    summary.setDataSet(&summaryData);
    summary.setLargeResult();
    const qm::SqlStatement d = qm::dailyReportDetailStatement(kYearFrom, kYearTo);
    const qm::SqlStatement s = qm::dailyReportSummaryStatement(kYearFrom, kYearTo);
    qm::bench::StepTimes steps;
    for (auto _ : state) {
        steps.start();
        summaryData.close();
        summaryData.open(s);
        detailData.close();
        detailData.open(d);
        const qm::DailySalesFigures f = qm::dailySalesFigures(db, kYearFrom, kYearTo);
        benchmark::DoNotOptimize(f.netAmount());
        benchmark::DoNotOptimize(readScreen(*detail.model()));
        benchmark::DoNotOptimize(readScreen(*summary.model()));
        benchmark::DoNotOptimize(detail.footerTexts());
        benchmark::DoNotOptimize(summary.footerTexts());
        steps.stop();
        state.counters["lines"] = double(detailData.recordCount());
        state.counters["goods"] = double(summaryData.recordCount());
    }
    steps.report(state);
}

// Bare: the two sums; the summary read whole (a goods list is small); the detail's count
// and sums in one statement and its first page.
void bareDailyReport(benchmark::State& state, Shop*)
{
    qm::Database& db = qm::db();
    const QVariantList period{kYearFrom.toString(u"yyyy-MM-dd"_s), kYearTo.toString(u"yyyy-MM-dd"_s)};
    const QString where = u" where [销售日期]>=? and [销售日期]<=?"_s;
    const QString group = u"select [服装编码],[服装名称],sum([数量]),sum([合计]) from [销售管理]"_s + where
                          + u" group by [服装编码],[服装名称] order by 1"_s;
    qm::bench::StepTimes steps;
    for (auto _ : state) {
        steps.start();
        for (const QString& sign : {u">=0"_s, u"<0"_s}) {
            QSqlQuery q = db.select(u"select sum([数量]),sum([合计]) from [销售管理] where [数量]"_s + sign
                                        + u" and [销售日期]>=? and [销售日期]<=?"_s,
                                    period);
            q.next();
            benchmark::DoNotOptimize(q.value(1));
        }
        {
            QSqlQuery q = db.select(group, period);
            int rows = 0;
            while (q.next()) {
                for (int c = 0; c < 4; ++c)
                    benchmark::DoNotOptimize(q.value(c));
                ++rows;
            }
            benchmark::DoNotOptimize(rows);
        }
        {
            QSqlQuery q = db.select(u"select count(*),sum([数量]),sum([合计]) from [销售管理]"_s + where, period);
            q.next();
            benchmark::DoNotOptimize(q.value(2));
        }
        {
            QSqlQuery q = db.select(u"select "_s + shownColumns() + u" from [销售管理]"_s + where
                                        + u" order by [数量] desc,[服装编码] limit 200"_s,
                                    period);
            int rows = 0;
            readAll(q, &rows);
        }
        steps.stop();
    }
    steps.report(state);
}

// 销售记录分类统计 by 产品货号 over the year: from 开始统计 until the first screen of rows,
// the footers and the chart are there (its query closed, and the close seen through,
// before each click).
void categoryWindow(benchmark::State& state, Shop*)
{
    TfrmFlXs* w = qm::ensureForm(frmFlXs, false);
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
    w->ui->DateTimePicker1->setDate(kYearFrom);
    w->ui->DateTimePicker2->setDate(kYearTo);
    qm::bench::StepTimes steps;
    for (auto _ : state) {
        w->ADOQuery1->close();
        QApplication::processEvents();
        steps.start();
        w->ui->BitBtn2->click();
        QApplication::processEvents();
        benchmark::DoNotOptimize(readScreen(*w->ui->DBGridEh1->model()));
        benchmark::DoNotOptimize(w->ui->DBGridEh1->footerTexts().size());
        steps.stop();
        state.counters["rows"] = double(w->ADOQuery1->recordCount());
        state.counters["points"] = double(w->ui->Chart2->points().size());
    }
    steps.report(state);
    w->hide();
}

// Bare: the category statement of the year read whole into memory.
void bareCategory(benchmark::State& state, Shop*)
{
    qm::Database& db = qm::db();
    const qm::SqlStatement s =
        qm::categoryStatement(qm::StatSource::Sales, u"服装编码"_s, qm::StatChoice::All, kYearFrom, kYearTo);
    qm::bench::StepTimes steps;
    for (auto _ : state) {
        steps.start();
        QSqlQuery q = db.select(s.text, s.values);
        const int columns = q.record().count();
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(q.value(c));
            rows.append(std::move(row));
        }
        steps.stop();
        state.counters["rows"] = double(rows.size());
    }
    steps.report(state);
}

// The program's resident and peak resident memory in MB.
double statusMb(const char* key)
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int lines = 1000000;
    int runs = 5;
    std::vector<char*> args = qm::bench::takeSizeOptions(argc, argv, {{"--lines=", &lines}, {"--runs=", &runs}});
    QTemporaryDir home;
    qputenv("QUILLMART_HOME", home.path().toUtf8());
    int count = int(args.size());
    QApplication app(count, args.data());
    benchmark::Initialize(&count, args.data());
    qm::bench::UnattendedServices services;
    qm::setServices(&services);
    qm::loginSession().SaleStore = u"全部"_s;

    const std::vector<qm::Engine> engines = qm::bench::benchEngines();
    std::vector<std::string> servers;
    qm::bench::RatioReporter reporter;
    double beforeMb = 0;
    for (qm::Engine engine : engines) {
        const std::string e = qm::bench::engineName(engine);
        std::fprintf(stderr, "generating about %d sale lines on %s...\n", lines, e.c_str());
        auto shop = std::make_unique<Shop>(engine, scaleFor(lines), "salequeries");
        std::fprintf(stderr, "%s: %lld sale lines\n", e.c_str(), qlonglong(shop->counts().saleLines));
        servers.push_back(qm::bench::serverText(shop->db()));
        beforeMb = std::max(beforeMb, statusMb("VmRSS:"));
        {
            // the peak from here on: the generator's own is not the lists'
            QFile reset(u"/proc/self/clear_refs"_s);
            if (reset.open(QIODevice::WriteOnly))
                reset.write("5");
        }
        TDataModule1 dm;
        dm.useConnection(shop->release());
        benchmark::ClearRegisteredBenchmarks();
        Shop* s = shop.get();
        const auto add = [&](const std::string& name, void (*fn)(benchmark::State&, Shop*)) {
            // wall time: on PostgreSQL the work is the server's, not this program's
            benchmark::RegisterBenchmark((name + "/" + e).c_str(), fn, s)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(runs)
                ->UseRealTime();
        };
        add("AllLinesFirstScreen", allLinesFirstScreen);
        add("BareFirstScreen", bareFirstScreen);
        add("AllLinesWithFooters", allLinesWithFooters);
        add("BareWithFooters", bareWithFooters);
        add("AllLinesSort", allLinesSort);
        add("BareSort", bareSort);
        add("DailyReportYear", dailyReport);
        add("BareDailyReportYear", bareDailyReport);
        add("CategoryByGoodsCode", categoryWindow);
        add("BareCategoryByGoodsCode", bareCategory);
        reporter.runBenchmarks();
        qm::destroyAllForms();
    }

    std::printf("\n%d sale lines, window path / bare statements:\n", lines);
    reporter.printRatios(engines,
                         {{"AllLinesFirstScreen", "BareFirstScreen"},
                          {"AllLinesWithFooters", "BareWithFooters"},
                          {"AllLinesSort", "BareSort"},
                          {"DailyReportYear", "BareDailyReportYear"},
                          {"CategoryByGoodsCode", "BareCategoryByGoodsCode"}},
                         "/iterations:" + std::to_string(runs) + "/real_time");
    for (const std::string& server : servers)
        std::printf("engine: %s\n", server.c_str());
    std::printf("resident memory: %.0f MB after generating, peak %.0f MB while the lists were open\n", beforeMb,
                statusMb("VmHWM:"));
    benchmark::Shutdown();
    qm::setServices(nullptr);
    return 0;
}
