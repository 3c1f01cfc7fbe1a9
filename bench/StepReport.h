#pragma once

// The timed steps of the benchmarks and the console reporter that keeps them: every
// repetition's times, so that the end of a run can print medians over all repetitions,
// their spread and their ratios, and the machine's load.

#include "core/data/EngineDriver.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The flags of the file output, which google benchmark exports without declaring them in
// its header: the reporter of the file follows them as the library's own would.
namespace benchmark {
extern std::string FLAGS_benchmark_out;
extern std::string FLAGS_benchmark_out_format;
extern bool FLAGS_benchmark_counters_tabular;
} // namespace benchmark

namespace qm::bench {

// The benchmarks are named "<what>/<engine>".
inline const char* engineName(Engine engine) { return engine == Engine::Sqlite ? "Sqlite" : "Postgres"; }

// The counter that carries a run's ticket to the reporter. A benchmark does not know its
// own name, and its runs are reported only once all its repetitions have run: with
// --benchmark_enable_random_interleaving the runs of other benchmarks come in between. So
// each run leaves its steps under a ticket of its own and names the ticket in its counters,
// which reach the reporter with the run they belong to. One thread a run: google benchmark
// sums a counter over a run's threads, so that the tickets of a run on several threads
// (->Threads(n)) would add up to another run's ticket, and the steps are filed unlocked.
inline constexpr const char* kStepsTicket = "qm_steps_ticket";

// The steps of the runs not reported yet, by ticket (microseconds). A run google benchmark
// makes only to learn how many iterations to time is never reported, and its steps stay
// here unclaimed.
inline std::map<long long, std::vector<double>>& stepsByTicket()
{
    static std::map<long long, std::vector<double>> steps;
    return steps;
}

// The time of each timed step, for the median and the 90th percentile (microseconds),
// set as counters of the benchmark when it ends, and kept for the end-of-run summary.
class StepTimes {
public:
    void start() { m_timer.start(); }
    void stop() { record(double(m_timer.nsecsElapsed()) / 1000.0); }
    // A step's time measured elsewhere.
    void record(double us) { m_us.push_back(us); }
    void report(benchmark::State& state)
    {
        if (m_us.empty())
            return;
        static long long lastTicket = 0;
        const long long ticket = ++lastTicket;
        stepsByTicket()[ticket] = m_us;
        state.counters[kStepsTicket] = double(ticket);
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

// google benchmark's reporter of --benchmark_out, given the runs without their ticket: it
// is no figure of a run, and a file of runs is read by others than this reporter.
template <class Reporter>
class TicketlessReporter : public Reporter {
public:
    using Reporter::Reporter;
    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override
    {
        std::vector<benchmark::BenchmarkReporter::Run> kept = runs;
        for (benchmark::BenchmarkReporter::Run& r : kept)
            r.counters.erase(kStepsTicket);
        Reporter::ReportRuns(kept);
    }
};

// Keeps the times of every repetition of each benchmark and prints, at the end, medians
// over all of them with their spread, and ratios of medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : m_loadAtStart(loadText()) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown = runs;
        for (Run& r : shown) {
            const auto ticket = r.counters.find(kStepsTicket);
            const bool timed = r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred;
            if (timed) {
                repetitions[r.benchmark_name()].push_back(r.GetAdjustedRealTime() / GetTimeUnitMultiplier(r.time_unit)
                                                          * 1e6);
            }
            if (ticket == r.counters.end())
                continue;
            // the steps of this very run, whichever benchmarks ran between it and its report
            const auto mine = stepsByTicket().find((long long)ticket->second.value);
            if (timed && mine != stepsByTicket().end()) {
                std::vector<double>& kept = steps[r.benchmark_name()];
                kept.insert(kept.end(), mine->second.begin(), mine->second.end());
                stepsByTicket().erase(mine);
            }
            r.counters.erase(ticket);   // a ticket, not a figure: the aggregates' rows drop it too
        }
        ConsoleReporter::ReportRuns(shown);
    }

    // Runs the registered benchmarks through this reporter and, when --benchmark_out names a
    // file, through the file reporter of --benchmark_out_format: google benchmark would
    // make that one itself, and give it the runs with their tickets.
    size_t runBenchmarks()
    {
        if (benchmark::FLAGS_benchmark_out.empty())
            return benchmark::RunSpecifiedBenchmarks(this);
        std::unique_ptr<benchmark::BenchmarkReporter> file;
        const std::string& format = benchmark::FLAGS_benchmark_out_format;
        if (format == "csv") {
            BENCHMARK_DISABLE_DEPRECATED_WARNING
            file = std::make_unique<TicketlessReporter<benchmark::CSVReporter>>();
            BENCHMARK_RESTORE_DEPRECATED_WARNING
        } else if (format == "console") {
            file = std::make_unique<TicketlessReporter<benchmark::ConsoleReporter>>(
                benchmark::FLAGS_benchmark_counters_tabular ? OO_Tabular : OO_None);
        } else {
            file = std::make_unique<TicketlessReporter<benchmark::JSONReporter>>();
        }
        return benchmark::RunSpecifiedBenchmarks(this, file.get());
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
