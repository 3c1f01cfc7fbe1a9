// The statistics over 1,000,000 sale lines: the sales of a year by goods code in the
// category statistics window (thousands of groups, the chart in sight drawn), the
// best-seller ranking of that year, and the unsold-goods list without a period, each timed
// from its button until the first screen of rows, the footers and the chart are there,
// against its bare statement reading every row into memory. On SQLite and, when
// QUILLMART_PG names a server, on PostgreSQL. Each benchmark reports its median and 90th
// percentile; the ratios are printed at the end.
//
//   qm_bench_statistics [--lines=1000000] [--items=20000] [google benchmark flags]

#include "bench/BenchShop.h"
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
#include "finance/CategoryStatistics.h"
#include "finance/Rankings.h"
#include "finance/ui/SellSortDlg.h"
#include "finance/ui/StatChart.h"
#include "finance/ui/flxsDlg.h"
#include "finance/ui/unselldlg.h"
#include "ui_Tfrmunsell.h"
#include "ui_TfrmSellSort.h"
#include "ui_TfrmFlXs.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBarSeries>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kScreenRows = 40;
const QDate kLastDay(2026, 12, 14);
const QDate kYearFrom = kLastDay.addYears(-1).addDays(1);

qm::bench::ShopScale scale(int lines, int items)
{
    qm::bench::ShopScale s;
    s.stockItems = items;
    s.years = 2;
    s.linesPerBill = 3;
    s.billsPerDay = std::max(1, int(double(lines) / (s.linesPerBill * 365.0 * s.years)));
    s.lastDay = kLastDay;
    return s;
}

int readScreen(const qm::GridModel& model)
{
    int chars = 0;
    const int last = std::min(model.rowCount(), kScreenRows);
    for (int r = 0; r < last; ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            chars += int(model.displayText(r, c).size());
    return chars;
}

// The baseline: the statement run bare, every value of every row read into memory.
void bare(benchmark::State& state, qm::SqlStatement s)
{
    qm::Database& db = qm::db();
    const QString sql = db.rewrite(s.text);
    qm::bench::StepTimes times;
    for (auto _ : state) {
        times.start();
        QSqlQuery q(db.handle());
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        q.prepare(sql);
        for (const QVariant& v : s.values)
            q.addBindValue(v.typeId() == QMetaType::QDate ? QVariant(v.toDate().toString(Qt::ISODate)) : v);
        q.exec();
        const int columns = q.record().count();
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(q.value(c));
            rows.append(std::move(row));
        }
        times.stop();
        state.counters["rows"] = double(rows.size());
    }
    times.report(state);
}

// From the window's button until the first screen of rows and the footers are read, its
// query closed (and the close seen through) before each click.
template <class Form>
void timeButton(benchmark::State& state, Form* w, QAbstractButton* button)
{
    qm::bench::StepTimes times;
    for (auto _ : state) {
        w->ADOQuery1->close();
        QApplication::processEvents();
        times.start();
        button->click();
        QApplication::processEvents();
        benchmark::DoNotOptimize(readScreen(*w->ui->DBGridEh1->model()));
        benchmark::DoNotOptimize(w->ui->DBGridEh1->footerTexts().size());
        times.stop();
        state.counters["rows"] = double(w->ADOQuery1->recordCount());
    }
    times.report(state);
    w->hide();
}

template <class Form>
Form* shown(Form* w)
{
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
    return w;
}

// 销售记录分类统计, 产品货号, a year: 开始统计 until the list, footers and the chart in sight.
void categoryWindow(benchmark::State& state)
{
    TfrmFlXs* w = shown(qm::ensureForm(frmFlXs, false));
    w->ui->DateTimePicker1->setDate(kYearFrom);
    w->ui->DateTimePicker2->setDate(kLastDay);
    timeButton(state, w, w->ui->BitBtn2);
    state.counters["points"] = double(w->ui->Chart2->points().size());
}

void bestSellersWindow(benchmark::State& state)
{
    TfrmSellSort* w = shown(qm::ensureForm(frmSellSort, false));
    w->ui->DateTimePicker1->setDate(kYearFrom);
    w->ui->DateTimePicker2->setDate(kLastDay);
    timeButton(state, w, w->ui->Button1);
}

void unsoldWindow(benchmark::State& state)
{
    Tfrmunsell* w = shown(qm::ensureForm(frmunsell, false));
    timeButton(state, w, w->ui->Button1);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int lines = 1000000;
    int items = 20000;
    std::vector<char*> args = qm::bench::takeSizeOptions(argc, argv, {{"--lines=", &lines}, {"--items=", &items}});
    QTemporaryDir home;
    qputenv("QUILLMART_HOME", home.path().toUtf8());
    int count = int(args.size());
    QApplication app(count, args.data());
    benchmark::Initialize(&count, args.data());
    qm::bench::UnattendedServices services;
    qm::setServices(&services);
    qm::loginSession().SaleStore = u"全部"_s;

    const std::vector<qm::Engine> engines = qm::bench::benchEngines();

    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"CategoryWindow", "BareCategory"}, {"BestSellersWindow", "BareBestSellers"}, {"UnsoldWindow", "BareUnsold"}};
    qm::bench::RatioReporter reporter;
    for (qm::Engine engine : engines) {
        const std::string name = qm::bench::engineName(engine);
        std::fprintf(stderr, "generating %d sale lines and %d stock items on %s...\n", lines, items, name.c_str());
        auto shop = std::make_unique<qm::bench::BenchShop>(engine, scale(lines, items), "statistics");
        std::fprintf(stderr, "%lld sale lines, %lld stock items\n", static_cast<long long>(shop->counts().saleLines),
                     static_cast<long long>(shop->counts().stockItems));
        // the generated sales reach every item: one in ten gets a twin that never sold
        shop->db().exec(
            u"insert into [销售库存] ([服装编码],[服装名称],[所属部门],[品牌],[库存总量],[进货价格],[销售价格],[条形码]) "
            "select 'U'||[服装编码],[服装名称],[所属部门],[品牌],[库存总量],[进货价格],[销售价格],'U'||[条形码] "
            "from [销售库存] where [ID] % 10 = 0"_s);
        shop->db().execNative(u"ANALYZE"_s);
        TDataModule1 dm;
        dm.useConnection(shop->release());
        benchmark::ClearRegisteredBenchmarks();
        const auto add = [&](const std::string& what, auto fn) {
            benchmark::RegisterBenchmark((what + "/" + name).c_str(), fn)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5)
                ->UseRealTime();
        };
        add("BareCategory", [](benchmark::State& s) {
            bare(s, qm::categoryStatement(qm::StatSource::Sales, u"服装编码"_s, qm::StatChoice::All, kYearFrom,
                                          kLastDay));
        });
        add("CategoryWindow", categoryWindow);
        add("BareBestSellers",
            [](benchmark::State& s) { bare(s, qm::bestSellersStatement(u"全部"_s, {kYearFrom, kLastDay})); });
        add("BestSellersWindow", bestSellersWindow);
        add("BareUnsold", [](benchmark::State& s) { bare(s, qm::unsoldStatement(u"全部"_s, std::nullopt)); });
        add("UnsoldWindow", unsoldWindow);
        reporter.runBenchmarks();
        qm::destroyAllForms();
    }
    reporter.printRatios(engines, pairs, "/iterations:5/real_time");
    benchmark::Shutdown();
    qm::setServices(nullptr);
    return 0;
}
