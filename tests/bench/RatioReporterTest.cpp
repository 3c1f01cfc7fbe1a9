// The reporter the benchmarks are read through: each benchmark's medians and ratios are
// made of its own timed steps, whether its repetitions ran one after the other or
// interleaved at random with another benchmark's, as the save benchmarks are told to run.

#include "bench/StepReport.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sstream>

namespace {

constexpr int kRepetitions = 20;
constexpr int kIterations = 3;

// Steps of a known time, so that whose they are shows in their value.
void slowSteps(benchmark::State& state)
{
    qm::bench::StepTimes steps;
    for (auto _ : state)
        steps.record(1000);
    steps.report(state);
}

void fastSteps(benchmark::State& state)
{
    qm::bench::StepTimes steps;
    for (auto _ : state)
        steps.record(10);
    steps.report(state);
}

TEST(RatioReporterTest, EachBenchmarkKeepsItsOwnStepsWithOrWithoutInterleaving)
{
    for (const bool interleaved : {false, true}) {
        SCOPED_TRACE(interleaved ? "interleaved" : "one after the other");
        std::string interleaving = std::string("--benchmark_enable_random_interleaving=")
                                 + (interleaved ? "true" : "false");
        std::string program = "qm_logic_bench";
        char* argv[] = {program.data(), interleaving.data(), nullptr};
        int argc = 2;
        benchmark::Initialize(&argc, argv);
        benchmark::ClearRegisteredBenchmarks();
        benchmark::RegisterBenchmark("Slow", slowSteps)->Iterations(kIterations)->Repetitions(kRepetitions);
        benchmark::RegisterBenchmark("Fast", fastSteps)->Iterations(kIterations)->Repetitions(kRepetitions);

        qm::bench::RatioReporter reporter;
        std::ostringstream out;
        std::ostringstream err;
        reporter.SetOutputStream(&out);
        reporter.SetErrorStream(&err);
        ASSERT_EQ(benchmark::RunSpecifiedBenchmarks(&reporter), 2u);
        benchmark::ClearRegisteredBenchmarks();

        // google benchmark names a run by its settings as well
        const std::string tail = "/iterations:" + std::to_string(kIterations) + "/repeats:" + std::to_string(kRepetitions);
        EXPECT_EQ(reporter.steps["Slow" + tail], std::vector<double>(kRepetitions * kIterations, 1000));
        EXPECT_EQ(reporter.steps["Fast" + tail], std::vector<double>(kRepetitions * kIterations, 10));
        EXPECT_EQ(reporter.summary("Slow" + tail).median / reporter.summary("Fast" + tail).median, 100);
        // the ticket that carries a run's steps to the reporter is no figure of the run
        EXPECT_EQ(out.str().find(qm::bench::kStepsTicket), std::string::npos);
        EXPECT_NE(out.str().find("median_us"), std::string::npos);
    }
}

// The file --benchmark_out writes is read by other programs: a run's ticket is no figure
// there either, in the formats a program reads.
TEST(RatioReporterTest, TheFileOfTheRunsHoldsNoTicket)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string program = "qm_logic_bench";
    // the flags outlast Initialize: a later run in this process writes no file
    const auto noFile = qScopeGuard([&] {
        std::string out = "--benchmark_out=";
        char* argv[] = {program.data(), out.data(), nullptr};
        int argc = 2;
        benchmark::Initialize(&argc, argv);
    });
    for (const std::string format : {"json", "csv"}) {
        SCOPED_TRACE(format);
        const QString path = dir.filePath(QString::fromStdString("runs." + format));
        std::string out = "--benchmark_out=" + path.toStdString();
        std::string outFormat = "--benchmark_out_format=" + format;
        char* argv[] = {program.data(), out.data(), outFormat.data(), nullptr};
        int argc = 3;
        benchmark::Initialize(&argc, argv);
        benchmark::ClearRegisteredBenchmarks();
        benchmark::RegisterBenchmark("Slow", slowSteps)->Iterations(kIterations)->Repetitions(2);

        qm::bench::RatioReporter reporter;
        std::ostringstream shown;
        reporter.SetOutputStream(&shown);
        reporter.SetErrorStream(&shown);
        ASSERT_EQ(reporter.runBenchmarks(), 1u);
        benchmark::ClearRegisteredBenchmarks();

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        EXPECT_FALSE(written.contains(qm::bench::kStepsTicket)) << written.toStdString();
        EXPECT_TRUE(written.contains("median_us")) << written.toStdString();
        // the reporter on the screen still finds each run's steps by its ticket
        EXPECT_EQ(reporter.steps["Slow/iterations:" + std::to_string(kIterations) + "/repeats:2"],
                  std::vector<double>(2 * kIterations, 1000));
    }
}

} // namespace
