/*
 * Generates the large school once per process and runs the registered benchmarks under a core or a
 * GUI application. largeSchool() also sets the environment and the settings file, so a benchmark
 * has to call it before loading the current document.
 */
#include "BenchSchool.h"

#include "document/SettingsFile.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace kelvor::bench {

const BenchSchool &largeSchool()
{
    static const BenchSchool school = [] {
        BenchSchool s;
        s.home = std::make_unique<QTemporaryDir>();
        // Set before timetableFolder() is asked, so that the folder lies inside the temporary one.
        qputenv("KELVOR_HOME", s.home->path().toUtf8());
        QDir().mkpath(timetableFolder());
        s.path = joinPath(timetableFolder(), QStringLiteral("大学校.QKT"));
        const auto written = WriteGeneratedSchool(s.path, LargeSchoolSpec());
        if (!written)
            throw std::runtime_error("cannot write the large school");
        s.school = *written;
        benchmark::DoNotOptimize(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, s.path));
        return s;
    }();
    return school;
}

void ReportBudget(benchmark::State &bm, double budgetMs, const char *perIteration)
{
    bm.counters["budget_s"] = budgetMs / 1000.0;
    // A rate divides the iterations by the elapsed seconds and the inversion turns that over: 100
    // iterations in 2 s show as 0.02.
    bm.counters[perIteration] = benchmark::Counter(static_cast<double>(bm.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

int RunBenchmarks(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

int RunGuiBenchmarks(int argc, char **argv)
{
    // The platform has to be chosen before QGuiApplication is constructed, which reads this
    // variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kelvor::bench
