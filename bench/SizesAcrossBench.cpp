// "显示全部" of the stock with sizes across on 100,000 stock items and 500,000 colour
// rows: the window's button, timed until the first screen of rows and the footers are
// there to show, against the bare join statement reading the same rows and summing the
// same footer columns. On SQLite and, when QUILLMART_PG names a server, on PostgreSQL.
// Each benchmark reports its median and 90th percentile; the ratios are printed at the end.
//
//   qm_bench_sizes_across [--items=100000] [--colour-rows=500000] [google benchmark flags]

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
#include "stock/StockAnalysis.h"
#include "stock/ui/kcHengDlg.h"
#include "ui_TfrmKcHeng.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using qm::bench::readScreen;

// A generated shop with exactly the asked number of colour rows (the generator gives each
// goods a few colours; the last rows beyond the count are dropped).
class Shop : public qm::bench::BenchShop {
public:
    Shop(qm::Engine engine, int items, int colourRows)
        : BenchShop(engine, scale(items, colourRows), "across")
    {
        const QVariant first = db().scalar(u"select min([qm_key]) from [尺码汇总]"_s);
        db().exec(u"delete from [尺码汇总] where [qm_key]>=?"_s, {first.toLongLong() + colourRows});
        db().execNative(u"ANALYZE"_s);
        m_rows = db().scalar(u"select count(*) from [尺码汇总]"_s).toLongLong();
    }
    qint64 colourRows() const { return m_rows; }

private:
    static qm::bench::ShopScale scale(int items, int colourRows)
    {
        qm::bench::ShopScale s = qm::bench::ShopScale::stockOnly(items);
        // about nine in ten goods keep a row per colour: enough colours to pass the count
        s.coloursPerItem = std::max(1, int(double(colourRows) / (0.85 * items)) + 1);
        return s;
    }
    qint64 m_rows = 0;
};

// The baseline: the join run bare, every value of every row read into memory and the
// footer columns (the 25 slots and the total) summed on the way.
void bareJoin(benchmark::State& state, Shop* shop)
{
    qm::Database& db = qm::db();
    const qm::SqlStatement all = qm::sizesAcrossStatement();
    const QString sql = db.rewrite(all.text);
    qm::bench::StepTimes times;
    for (auto _ : state) {
        times.start();
        QSqlQuery q(db.handle());
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        q.exec(sql);
        const QSqlRecord rec = q.record();
        const int columns = rec.count();
        std::vector<int> summed;
        for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
            summed.push_back(rec.indexOf(qm::sizeSlotColumn(slot).toLower()) >= 0
                                 ? rec.indexOf(qm::sizeSlotColumn(slot).toLower())
                                 : rec.indexOf(qm::sizeSlotColumn(slot)));
        summed.push_back(rec.indexOf(u"库存总量"_s));
        std::vector<double> sums(summed.size(), 0.0);
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(q.value(c));
            for (size_t i = 0; i < summed.size(); ++i)
                if (summed[i] >= 0)
                    sums[i] += row.at(summed[i]).toDouble();
            rows.append(std::move(row));
        }
        benchmark::DoNotOptimize(sums.data());
        times.stop();
        state.counters["rows"] = double(rows.size());
    }
    times.report(state);
}

// The window: 显示全部 clicked, then the first screen of rows read and the footers taken.
void showAll(benchmark::State& state, Shop* shop)
{
    TfrmKcHeng* w = qm::ensureForm(frmKcHeng, false);
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
    qm::bench::StepTimes times;
    for (auto _ : state) {
        w->ADOQuery1->close();
        QApplication::processEvents();
        times.start();
        w->ui->ToolButton4->click();
        QApplication::processEvents();
        benchmark::DoNotOptimize(readScreen(*w->ui->DBGridEh1->model()));
        benchmark::DoNotOptimize(w->ui->DBGridEh1->footerTexts().size());
        times.stop();
        state.counters["rows"] = double(w->ADOQuery1->recordCount());
    }
    times.report(state);
    w->ADOQuery1->close();
    w->hide();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int items = 100000;
    int colourRows = 500000;
    std::vector<char*> args = qm::bench::takeSizeOptions(
        argc, argv, {{"--items=", &items}, {"--colour-rows=", &colourRows}});
    QTemporaryDir home;
    qputenv("QUILLMART_HOME", home.path().toUtf8());
    int count = int(args.size());
    QApplication app(count, args.data());
    benchmark::Initialize(&count, args.data());
    qm::bench::UnattendedServices services;
    qm::setServices(&services);
    qm::loginSession().SaleStore = u"全部"_s;

    const std::vector<qm::Engine> engines = qm::bench::benchEngines();

    qm::bench::RatioReporter reporter;
    for (qm::Engine engine : engines) {
        const std::string name = qm::bench::engineName(engine);
        std::fprintf(stderr, "generating %d stock items on %s...\n", items, name.c_str());
        auto shop = std::make_unique<Shop>(engine, items, colourRows);
        std::fprintf(stderr, "%lld colour rows\n", static_cast<long long>(shop->colourRows()));
        // the window reads through the data module, as in the program
        TDataModule1 dm;
        dm.useConnection(shop->release());
        benchmark::ClearRegisteredBenchmarks();
        benchmark::RegisterBenchmark(("BareJoin/" + name).c_str(), bareJoin, shop.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(7)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("ShowAll/" + name).c_str(), showAll, shop.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(7)
            ->UseRealTime();
        reporter.runBenchmarks();
        qm::destroyAllForms();
    }
    reporter.printRatios(engines, {{"ShowAll", "BareJoin"}}, "/iterations:7/real_time");
    benchmark::Shutdown();
    qm::setServices(nullptr);
    return 0;
}
