#pragma once

// What the benchmarks share: their size options taken off the command line, a generated
// shop on one engine (a fresh SQLite file, or a PostgreSQL schema of its own when
// QUILLMART_PG names a server, as for the tests), a per-iteration timer that gives the
// median, a console reporter that keeps every repetition's times so that the end of a
// run can print medians, their spread and their ratios, and the machine's load.

#include "bench/ShopDataGenerator.h"
#include "core/base/PasswordHash.h"
#include "core/data/Database.h"
#include "core/install/SchemaInstall.h"
#include "tests/support/PgServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm::bench {

// Takes the "--name=N" size options a program knows off its command line and sets them;
// what is left (the program's name first) is for Qt and google benchmark.
inline std::vector<char*> takeSizeOptions(int argc, char** argv,
                                          std::initializer_list<std::pair<const char*, int*>> options)
{
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        bool taken = false;
        for (const auto& [prefix, value] : options) {
            const size_t length = std::strlen(prefix);
            if (std::strncmp(argv[i], prefix, length) == 0) {
                *value = std::atoi(argv[i] + length);
                taken = true;
                break;
            }
        }
        if (!taken)
            rest.push_back(argv[i]);
    }
    return rest;
}

// SQLite always, PostgreSQL as well when QUILLMART_PG names a server.
inline std::vector<Engine> benchEngines()
{
    std::vector<Engine> engines{Engine::Sqlite};
    if (test::pgServerNamed())
        engines.push_back(Engine::Postgres);
    return engines;
}

inline const char* engineName(Engine engine) { return engine == Engine::Sqlite ? "Sqlite" : "Postgres"; }

// A generated shop on one engine, dropped again at the end. When QM_BENCH_KEEP names a
// folder, the shop is kept instead (a SQLite file there, a PostgreSQL schema named after
// it) and the next run of the same size opens it again: a million items take minutes to
// generate. Only for benchmarks that leave the shop as they found it.
class BenchShop {
public:
    BenchShop(Engine engine, const ShopScale& scale, const char* tag) : m_engine(engine)
    {
        using namespace Qt::StringLiterals;
        const QString keep = qEnvironmentVariable("QM_BENCH_KEEP");
        const QString key = u"%1_%2_%3_%4_%5_%6_%7_%8_%9"_s.arg(QString::fromLatin1(tag))
                                .arg(scale.stockItems)
                                .arg(scale.coloursPerItem)
                                .arg(scale.departments)
                                .arg(scale.purchases ? 1 : 0)
                                .arg(scale.members)
                                .arg(scale.years)
                                .arg(scale.billsPerDay)
                                .arg(scale.linesPerBill);
        m_kept = !keep.isEmpty();
        const QString countsFile = keep + u'/' + key + (engine == Engine::Sqlite ? u".sqlite"_s : u".pg"_s)
                                   + u".counts"_s;
        const bool reuse = m_kept && readCounts(countsFile);
        if (engine == Engine::Sqlite) {
            m_params.engine = Engine::Sqlite;
            m_params.sqlitePath = m_kept ? keep + u'/' + key + u".db"_s : m_dir.filePath(u"database.db"_s);
            m_params.createIfMissing = true;
            if (m_kept && !reuse)
                QFile::remove(m_params.sqlitePath);
        } else {
            m_params = test::pgServerParams();
            m_params.schema = m_kept ? u"qm_keep_"_s + key
                                     : u"qm_bench_%1_%2"_s.arg(QString::fromLatin1(tag))
                                           .arg(QCoreApplication::applicationPid());
            if (!reuse) {
                auto admin = Database::open(test::pgServerParams());
                admin->execNative(u"DROP SCHEMA IF EXISTS \""_s + m_params.schema + u"\" CASCADE"_s);
                admin->execNative(u"CREATE SCHEMA \""_s + m_params.schema + u'"');
            }
        }
        m_db = Database::open(m_params);
        m_params.createIfMissing = false;
        if (!reuse) {
            setFastPasswordHashingForTests(true);
            InstallOptions opt;
            opt.adminPasswordHash = hashPassword(u"bench"_s);
            installSchema(*m_db, opt);
            m_counts = generateShop(*m_db, scale);
            if (engine == Engine::Postgres)
                m_db->execNative(u"ANALYZE"_s);
            if (m_kept)
                writeCounts(countsFile);
        }
        // a search measured on a catalog without its indexes is a scan: the figures say so
        if (!hasTrigramIndexes(*m_db))
            std::printf("note: the %s shop lacks trigram indexes of the substring searches (%s): "
                        "those searches scan their tables\n",
                        engineName(engine),
                        engine == Engine::Postgres ? "pg_trgm is not installed in schema public of the catalog"
                                                   : "made without them, or before some of them");
    }
    ~BenchShop()
    {
        using namespace Qt::StringLiterals;
        m_db.reset();
        if (m_engine == Engine::Postgres && !m_kept) {
            try {
                Database::open(test::pgServerParams())
                    ->execNative(u"DROP SCHEMA IF EXISTS \""_s + m_params.schema + u"\" CASCADE"_s);
            } catch (...) {
            }
        }
    }
    BenchShop(const BenchShop&) = delete;
    BenchShop& operator=(const BenchShop&) = delete;

    Database& db() { return *m_db; }
    // Hands the connection over (to the data module); db() is gone after.
    std::unique_ptr<Database> release() { return std::move(m_db); }
    const ShopCounts& counts() const { return m_counts; }
    const char* name() const { return engineName(m_engine); }

private:
    // The counts are written last: a kept shop without them was not finished.
    bool readCounts(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QList<QByteArray> v = f.readAll().split(' ');
        if (v.size() != 6)
            return false;
        m_counts = {v[0].toLongLong(), v[1].toLongLong(), v[2].toLongLong(),
                    v[3].toLongLong(), v[4].toLongLong(), v[5].trimmed().toLongLong()};
        return true;
    }
    void writeCounts(const QString& path) const
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray::number(m_counts.stockItems) + ' ' + QByteArray::number(m_counts.colourRows) + ' '
                    + QByteArray::number(m_counts.purchases) + ' ' + QByteArray::number(m_counts.members) + ' '
                    + QByteArray::number(m_counts.bills) + ' ' + QByteArray::number(m_counts.saleLines) + '\n');
    }

    Engine m_engine;
    bool m_kept = false;
    QTemporaryDir m_dir;
    ConnectionParams m_params;
    std::unique_ptr<Database> m_db;
    ShopCounts m_counts;
};

// The same shop generated on each of benchEngines().
inline std::vector<std::unique_ptr<BenchShop>> shopsOnEachEngine(const ShopScale& scale, const char* tag)
{
    std::vector<std::unique_ptr<BenchShop>> shops;
    for (Engine engine : benchEngines()) {
        if (engine != Engine::Sqlite)
            std::fprintf(stderr, "... and on PostgreSQL...\n");
        shops.push_back(std::make_unique<BenchShop>(engine, scale, tag));
    }
    return shops;
}

// The times of the timed steps not yet claimed by a report (microseconds): the reporter
// gives them to the benchmark whose runs it reports next. Benchmarks run one after the
// other, every repetition of one before the next (no --benchmark_enable_random_interleaving).
inline std::vector<double>& unclaimedSteps()
{
    static std::vector<double> steps;
    return steps;
}

// The time of each timed step, for the median and the 90th percentile (microseconds),
// set as counters of the benchmark when it ends, and kept for the end-of-run summary.
class StepTimes {
public:
    void start() { m_timer.start(); }
    void stop() { m_us.push_back(double(m_timer.nsecsElapsed()) / 1000.0); }
    void report(benchmark::State& state)
    {
        if (m_us.empty())
            return;
        unclaimedSteps().insert(unclaimedSteps().end(), m_us.begin(), m_us.end());
        std::sort(m_us.begin(), m_us.end());
        state.counters["median_us"] = m_us[m_us.size() / 2];
        state.counters["p90_us"] = m_us[std::min(m_us.size() - 1, m_us.size() * 9 / 10)];
    }

private:
    QElapsedTimer m_timer;
    std::vector<double> m_us;
};

// Median and spread of a benchmark over all its repetitions (microseconds): of its timed
// steps when it has them, else of each repetition's time per iteration.
struct TimeSummary {
    double median = 0;
    double low = 0;    // the fastest
    double high = 0;   // the slowest
    size_t count = 0;
    bool steps = false;
};

inline TimeSummary summarise(std::vector<double> us, bool steps)
{
    TimeSummary s;
    if (us.empty())
        return s;
    std::sort(us.begin(), us.end());
    const size_t n = us.size();
    s.median = n % 2 ? us[n / 2] : (us[n / 2 - 1] + us[n / 2]) / 2;
    s.low = us.front();
    s.high = us.back();
    s.count = n;
    s.steps = steps;
    return s;
}

// "812 ms (788-905 ms, 10 steps)"
inline std::string timeText(const TimeSummary& s)
{
    const bool ms = s.median >= 10000;
    const double unit = ms ? 1000.0 : 1.0;
    const char* name = ms ? "ms" : "us";
    char text[160];
    std::snprintf(text, sizeof text, "%.*f %s (%.*f-%.*f %s, %zu %s)", ms ? 1 : 0, s.median / unit, name, ms ? 1 : 0,
                  s.low / unit, ms ? 1 : 0, s.high / unit, name, s.count, s.steps ? "steps" : "repetitions");
    return text;
}

// The machine's load average over 1, 5 and 15 minutes, and its cores.
inline std::string loadText()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    const QList<QByteArray> v = f.open(QIODevice::ReadOnly) ? f.readAll().split(' ') : QList<QByteArray>();
    char text[120];
    std::snprintf(text, sizeof text, "load average %s %s %s on %d cores", v.value(0, "?").constData(),
                  v.value(1, "?").constData(), v.value(2, "?").constData(), QThread::idealThreadCount());
    return text;
}

// What a figure depends on beyond the program: the server's version and whether it syncs
// its writes to disk.
inline std::string serverText(Database& db)
{
    using namespace Qt::StringLiterals;
    if (db.engine() == Engine::Sqlite)
        return "SQLite " + db.scalar(u"select sqlite_version()"_s).toString().toStdString();
    return "PostgreSQL " + db.scalar(u"show server_version"_s).toString().toStdString() + ", fsync "
           + db.scalar(u"show fsync"_s).toString().toStdString();
}

// Keeps the times of every repetition of each benchmark and prints, at the end, medians
// over all of them with their spread, and ratios of medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : m_loadAtStart(loadText()) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::string name;
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0 || r.error_occurred)
                continue;
            name = r.benchmark_name();
            repetitions[name].push_back(r.GetAdjustedRealTime() / GetTimeUnitMultiplier(r.time_unit) * 1e6);
        }
        if (!name.empty() && !unclaimedSteps().empty()) {
            std::vector<double>& mine = steps[name];
            mine.insert(mine.end(), unclaimedSteps().begin(), unclaimedSteps().end());
        }
        unclaimedSteps().clear();
        ConsoleReporter::ReportRuns(runs);
    }

    bool has(const std::string& name) const { return repetitions.count(name) > 0; }
    TimeSummary summary(const std::string& name) const
    {
        const auto s = steps.find(name);
        if (s != steps.end() && !s->second.empty())
            return summarise(s->second, true);
        const auto r = repetitions.find(name);
        return r == repetitions.end() ? TimeSummary{} : summarise(r->second, false);
    }

    // "[label: ]what / baseline = 1.23   (medians 812 ms (788-905 ms, 10 steps) and 660 ms (...))"
    void printRatio(const std::string& what, const std::string& baseline, const std::string& label = {}) const
    {
        if (!has(what) || !has(baseline))
            return;
        const TimeSummary a = summary(what);
        const TimeSummary b = summary(baseline);
        std::printf("%s%s%s / %s = %.2f   (medians %s and %s)\n", label.c_str(), label.empty() ? "" : ": ",
                    what.c_str(), baseline.c_str(),
                    b.median > 0 ? a.median / b.median : 0.0, timeText(a).c_str(), timeText(b).c_str());
    }
    // printRatio for each pair on each engine, the benchmarks named "<name>/<engine><suffix>".
    void printRatios(const std::vector<Engine>& engines, const std::vector<std::pair<std::string, std::string>>& pairs,
                     const std::string& suffix = {}) const
    {
        for (Engine engine : engines) {
            const std::string tail = std::string("/") + engineName(engine) + suffix;
            for (const auto& [what, baseline] : pairs)
                printRatio(what + tail, baseline + tail);
        }
        printLoad();
    }
    // The load when the run began and now.
    void printLoad() const
    {
        std::printf("machine: %s at the start, %s at the end\n", m_loadAtStart.c_str(), loadText().c_str());
    }

    // Each repetition's time per iteration, and every timed step, by benchmark (microseconds).
    std::map<std::string, std::vector<double>> repetitions;
    std::map<std::string, std::vector<double>> steps;

private:
    std::string m_loadAtStart;
};

} // namespace qm::bench
