// The profit analysis on a year of 1,000,000 sale lines: 统计 for the year (the detail
// grid's first screen with its footers, the header band, the four groupings with their
// charts' bars, the day chart in sight drawn) and one click in the calendar (the same for a day), each against the bare
// statements a hand-written program runs for the same figures: one aggregate for the
// count, footers and totals, the first screen of lines, and the four grouped statements
// read into memory. SQLite, and PostgreSQL when QUILLMART_PG names a server. Medians, 90th
// percentiles and the ratios are printed at the end.
//
//   qm_bench_profit [--lines=1000000] [google benchmark flags]

#include "bench/BenchShop.h"
#include "bench/GridScreen.h"
#include "bench/ShopDataGenerator.h"
#include "bench/UnattendedServices.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/platform/Forms.h"
#include "core/platform/ListGrid.h"
#include "core/schema/SchemaModel.h"
#include "finance/ProfitAnalysis.h"
#include "finance/ui/ProfitChart.h"
#include "finance/ui/lirunDlg.h"
#include "ui_TfrmLiRun.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QDate kLastDay(2026, 12, 14);
const QDate kYearFrom = kLastDay.addYears(-1).addDays(1);
const QDate kDay(2026, 6, 15);

qm::bench::ShopScale scaleFor(int lines)
{
    qm::bench::ShopScale s;
    s.stockItems = 20000;
    s.purchases = false;
    s.members = 500;
    s.years = 1;
    s.linesPerBill = 3;
    s.billsPerDay = std::max(1, int(std::lround(lines / (365.0 * s.linesPerBill))));
    s.lastDay = kLastDay;
    return s;
}

int readAll(QSqlQuery& q)
{
    int values = 0;
    const int columns = q.record().count();
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row.append(q.value(c));
        values += columns;
        rows.append(std::move(row));
    }
    return values;
}

QSqlQuery run(qm::Database& db, const QString& systemSql, const QVariantList& values)
{
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.prepare(db.rewrite(systemSql));
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        std::fprintf(stderr, "%s\n", qPrintable(q.lastQuery()));
    return q;
}

// What a hand-written program runs for the same screen: the count, the footers' sums and
// the band's totals in one aggregate, the first screen of lines, the groupings in memory.
void bare(benchmark::State& state, const qm::SqlCondition& lines)
{
    qm::Database& db = qm::db();
    const QString where = lines.whereClause();
    const QString cost = u"[进货价格]*[数量]"_s;
    const QString profit = u"[合计]-[进货价格]*[数量]"_s;
    qm::bench::StepTimes times;
    for (auto _ : state) {
        times.start();
        QSqlQuery total = run(db,
                              u"select count(*),sum([数量]),sum([合计]),sum("_s + cost + u"),sum("_s + profit
                                  + u"),sum([定价]*[数量]*[折扣]-[合计]) from [销售管理]"_s + where,
                              lines.values());
        int values = readAll(total);
        QSqlQuery screen = run(db,
                               u"select [服装编码],[条形码],[服装名称],[商品类型],[计量单位],[所属部门],[品牌],[颜色],"
                               "[尺码],[定价],[数量],[折扣],[合计],"_s
                                   + cost + u" as [成本],"_s + profit
                                   + u" as [利润],[定价]*[数量]*[折扣]-[合计] as [抹零],[营业员],[推销员] from [销售管理]"_s
                                   + where + u" order by ["_s + qm::kHiddenKey + u"] limit "_s
                                   + QString::number(qm::bench::kScreenRows),
                               lines.values());
        values += readAll(screen);
        for (const QString& key : {u"销售日期"_s, u"商品类型"_s, u"所属部门"_s, u"品牌"_s}) {
            QSqlQuery g = run(db,
                              u"select ["_s + key + u"],sum([数量]),sum([合计]),sum("_s + cost + u"),sum("_s + profit
                                  + u") from [销售管理]"_s + where + u" group by ["_s + key + u"] order by ["_s + key
                                  + u']',
                              lines.values());
            values += readAll(g);
        }
        benchmark::DoNotOptimize(values);
        times.stop();
    }
    times.report(state);
}

// Until the detail's first screen and footers, the band, the grids and their footers, every
// chart's bars and the chart in sight drawn (the day's: the window is on its tab) are there.
// A chart out of sight draws when its tab is shown; drawing all four at once would add a
// fixed 15-20 ms of QtCharts layout to each click.
void readWindow(TfrmLiRun* w)
{
    QApplication::processEvents();
    int chars = qm::bench::readScreen(*w->ui->DBGridEh2->model());
    chars += int(w->ui->DBGridEh2->footerTexts().join(QString()).size());
    chars += int(w->ui->Edit12->text().size() + w->ui->Edit14->text().size() + w->ui->Edit2->text().size());
    for (qm::ProfitGroup g : qm::kProfitGroups) {
        chars += qm::bench::readScreen(*w->groupGrid(g)->model());
        chars += int(w->groupGrid(g)->footerTexts().size());
        chars += int(w->groupChart(g)->bars().labels.size());
    }
    if (!w->ui->Chart1->isDrawn())
        std::fprintf(stderr, "the chart in sight was not drawn\n");
    benchmark::DoNotOptimize(chars);
}

TfrmLiRun* shownWindow()
{
    TfrmLiRun* w = qm::ensureForm(frmLiRun, false);
    w->setWindowState(Qt::WindowNoState);
    w->resize(1000, 700);
    w->ui->PageControl2->setCurrentIndex(1);
    w->show();
    QApplication::processEvents();
    return w;
}

void yearWindow(benchmark::State& state)
{
    TfrmLiRun* w = shownWindow();
    w->ui->DateTimePicker1->setDate(kYearFrom);
    w->ui->DateTimePicker2->setDate(kLastDay);
    qm::bench::StepTimes times;
    for (auto _ : state) {
        times.start();
        w->ui->BitBtn1->click();
        readWindow(w);
        times.stop();
        state.counters["rows"] = double(w->ADOQuery2->recordCount());
    }
    times.report(state);
}

void dayClick(benchmark::State& state)
{
    TfrmLiRun* w = shownWindow();
    w->ui->MonthCalendar1->setSelectedDate(kDay);
    qm::bench::StepTimes times;
    for (auto _ : state) {
        times.start();
        w->MonthCalendar1Click();
        readWindow(w);
        times.stop();
        state.counters["rows"] = double(w->ADOQuery2->recordCount());
    }
    times.report(state);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int lines = 1000000;
    std::vector<char*> args = qm::bench::takeSizeOptions(argc, argv, {{"--lines=", &lines}});
    QTemporaryDir home;
    qputenv("QUILLMART_HOME", home.path().toUtf8());
    int count = int(args.size());
    QApplication app(count, args.data());
    benchmark::Initialize(&count, args.data());
    qm::bench::UnattendedServices services;
    qm::setServices(&services);

    const std::vector<qm::Engine> engines = qm::bench::benchEngines();
    qm::bench::RatioReporter reporter;
    for (qm::Engine engine : engines) {
        const std::string name = qm::bench::engineName(engine);
        std::fprintf(stderr, "generating a year of about %d sale lines on %s...\n", lines, name.c_str());
        auto shop = std::make_unique<qm::bench::BenchShop>(engine, scaleFor(lines), "profit");
        std::fprintf(stderr, "%lld sale lines\n", static_cast<long long>(shop->counts().saleLines));
        TDataModule1 dm;
        dm.useConnection(shop->release());
        benchmark::ClearRegisteredBenchmarks();
        const auto add = [&](const std::string& what, auto fn) {
            benchmark::RegisterBenchmark((what + "/" + name).c_str(), fn)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5)
                ->UseRealTime();
        };
        add("BareYear", [](benchmark::State& s) { bare(s, qm::profitPeriodCondition(kYearFrom, kLastDay)); });
        add("YearWindow", yearWindow);
        add("BareDay", [](benchmark::State& s) { bare(s, qm::profitDayCondition(kDay)); });
        add("CalendarClick", dayClick);
        reporter.runBenchmarks();
        qm::destroyAllForms();
    }
    reporter.printRatios(engines, {{"YearWindow", "BareYear"}, {"CalendarClick", "BareDay"}},
                         "/iterations:5/real_time");
    benchmark::Shutdown();
    qm::setServices(nullptr);
    return 0;
}
