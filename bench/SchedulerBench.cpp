#include "BenchSchool.h"
#include "ScheduleConditions.h"

#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/LessonCell.h"
#include "document/SettingsFile.h"
#include "generator/QuietHost.h"
#include "generator/KnownWeekSchool.h"
#include "generator/SchoolGenerator.h"
#include "platform/Gbk.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "scheduler/AutoScheduleCommand.h"
#include "support/DecliningPrompts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <vector>

// The automatic scheduler on the generated large school (60 classes, 150 teachers, 6 days of
// 7 periods, conditions of every kind, some fixed lessons and closed periods) and on a
// document of the user's: --document=PATH or KELVOR_BENCH_DOCUMENT (an enciphered document,
// or the plain GBK text that 保存文件明文格式 writes); --seed=N or KELVOR_BENCH_SEED fixes the
// random draws; --stage-steps=N or KELVOR_BENCH_STAGE_STEPS gives the completion stage N steps
// and no time budget. Each iteration is one 自动排课 command on a freshly loaded state; the
// figures of every run of the first command are printed, the stage's steps among them.
//
// BM_ScheduleKnownWeek/fill/classes: schools with a known complete week (6 grades of the
// classes given, 6 days of 4 + 3 periods, conditions of every kind) at fill levels of 85 to
// 100 percent of the open periods, three schools each: placed_pct is the share of the week's
// lessons the command placed (the known week proves 100 possible; worst_pct the least of one
// command), stage_ms and stage_max_ms the completion stage's share of a command, stage_steps
// and steps_per_ms the moves it tried, block_refusals the stage's moves refused because they
// would break a 尽量连排 block.

using namespace kelvor;

namespace {

QString g_documentArgument;
std::optional<quint64> g_seed;
std::optional<int> g_stageSteps;

// The completion stage's limits: its time budget, or a fixed number of steps with no budget
// (--stage-steps=N), so that the cost of a step compares on a busy machine.
CompletionLimits StageLimits()
{
    CompletionLimits limits;
    if (g_stageSteps) {
        limits.maxSteps = *g_stageSteps;
        limits.budgetNanoseconds = std::numeric_limits<qint64>::max();
    }
    return limits;
}

struct Loaded {
    QTemporaryDir home;
    AppState state;
    bool ok = false;
};

// Loads the document at `path` (copied into a program folder of its own) into a state.
std::unique_ptr<Loaded> LoadInto(const std::function<bool(const QString &)> &write)
{
    auto loaded = std::make_unique<Loaded>();
    qputenv("KELVOR_HOME", loaded->home.path().toUtf8());
    QDir().mkpath(timetableFolder());
    const QString path = joinPath(timetableFolder(), QStringLiteral("排课测试.QKT"));
    if (!write(path))
        return loaded;
    benchmark::DoNotOptimize(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, path));
    test::DecliningPrompts prompts;
    test::QuietHost host;
    loaded->state.session.gStartupFinished = true;
    LoadDocument(loaded->state, prompts, host);
    loaded->ok = loaded->state.document.gDocumentPath == path;
    return loaded;
}

std::unique_ptr<Loaded> LargeSchool()
{
    return LoadInto([](const QString &path) {
        SchoolSpec spec = LargeSchoolSpec();
        spec.fixedEvery = 60;
        for (int d = 0; d < spec.daysPerWeek; ++d)
            for (int k = 51; k <= 60; ++k) // 高三: the last period of every day closed
                spec.noLessonCells.append({8, d * 60 + k});
        const auto school = WriteGeneratedSchool(path, spec);
        return school && bench::WriteScheduleConditions(path, *school);
    });
}

std::unique_ptr<Loaded> GivenDocument()
{
    return LoadInto([](const QString &path) {
        const QString source = g_documentArgument;
        if (IsReadableDocument(source, ProgramDocumentPassword()))
            return QFile::copy(source, path);
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        return WriteDocumentText(path, ProgramDocumentPassword(), fromGbk(file.readAll()));
    });
}

void RunCommands(benchmark::State &bm, const Loaded &loaded, const char *title)
{
    if (!loaded.ok) {
        bm.SkipWithError("the document did not load");
        return;
    }
    static QSet<QString> printed; // the first command of each document only
    bool first = !printed.contains(QString::fromUtf8(title));
    printed.insert(QString::fromUtf8(title));
    double totalRuns = 0;
    double commands = 0;
    for (auto _ : bm) {
        AppState state = loaded.state;
        test::DecliningPrompts prompts;
        test::QuietHost host;
        std::vector<RunFigures> runs;
        AutoScheduleOptions options;
        options.completion.limits = StageLimits();
        options.seed = g_seed ? *g_seed + static_cast<quint64>(commands) : std::optional<quint64>();
        options.observer = [&](const RunFigures &f) { runs.push_back(f); };
        CompletionFigures stage;
        options.completion.observer = [&](const CompletionFigures &f) { stage = f; };
        QElapsedTimer timer;
        timer.start();
        StartAutoSchedule(state, prompts, host, options);
        bm.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        totalRuns += static_cast<double>(runs.size());
        ++commands;
        if (first) {
            first = false;
            std::printf("%s: completion stage %.2f ms, unplaced %d -> %d, %d steps, %d moves refused by the block rule\n",
                        title, static_cast<double>(stage.nanoseconds) / 1e6, stage.unplacedBefore,
                        stage.unplacedAfter, stage.steps, stage.blockRefusals);
            std::printf("%s: open slots %d, fixed %d, runs %zu; kept: placed %d, unplaced %d\n", title,
                        state.scheduler.gOpenSlotCount, state.scheduler.gFixedLessonCount, runs.size(), state.scheduler.gPlacedLessonCount,
                        state.scheduler.gUnplacedLessonCount);
            for (const RunFigures &f : runs)
                std::printf("  run %d: placed %d, fixed %d, unplaced %d, %.2f ms\n", f.run, f.placed, f.fixed,
                            f.unplaced, static_cast<double>(f.nanoseconds) / 1e6);
        }
    }
    bm.counters["runs"] = commands > 0 ? totalRuns / commands : 0;
}

void BM_ScheduleLargeSchool(benchmark::State &bm)
{
    static const std::unique_ptr<Loaded> loaded = LargeSchool();
    RunCommands(bm, *loaded, "large school");
}
BENCHMARK(BM_ScheduleLargeSchool)->UseManualTime()->Unit(benchmark::kMillisecond);

// Three known-week schools per fill level and size, each loaded once.
const std::vector<std::unique_ptr<Loaded>> &KnownWeekSchools(int fill, int classesPerGrade)
{
    static std::map<std::pair<int, int>, std::vector<std::unique_ptr<Loaded>>> schools;
    std::vector<std::unique_ptr<Loaded>> &list = schools[{fill, classesPerGrade}];
    if (list.empty())
        for (unsigned seed = 1; seed <= 3; ++seed)
            list.push_back(LoadInto([&](const QString &path) {
                KnownWeekSpec spec = LargeKnownWeekSpec(fill / 100.0, seed * 100 + static_cast<unsigned>(fill));
                spec.classesPerGrade = classesPerGrade;
                return WriteKnownWeekSchool(path, spec).has_value();
            }));
    return list;
}

void BM_ScheduleKnownWeek(benchmark::State &bm)
{
    const int fill = static_cast<int>(bm.range(0));
    const auto &schools = KnownWeekSchools(fill, static_cast<int>(bm.range(1)));
    double lessons = 0, placed = 0, stageNs = 0, stageMaxNs = 0, stageSteps = 0, commands = 0, worst = 100, refused = 0;
    size_t next = 0;
    for (auto _ : bm) {
        const Loaded &loaded = *schools[next++ % schools.size()];
        if (!loaded.ok) {
            bm.SkipWithError("the document did not load");
            return;
        }
        AppState state = loaded.state;
        test::DecliningPrompts prompts;
        test::QuietHost host;
        AutoScheduleOptions options;
        options.completion.limits = StageLimits();
        options.seed = (g_seed ? *g_seed : 1) + static_cast<quint64>(commands);
        options.completion.observer = [&](const CompletionFigures &f) {
            stageNs += static_cast<double>(f.nanoseconds);
            stageSteps += f.steps;
            stageMaxNs = std::max(stageMaxNs, static_cast<double>(f.nanoseconds));
            refused += f.blockRefusals;
        };
        QElapsedTimer timer;
        timer.start();
        StartAutoSchedule(state, prompts, host, options);
        bm.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        int inGrid = 0;
        GridDump(state.grid.gMasterGrid, false, &inGrid);
        const int week = inGrid + state.scheduler.gUnplacedLessonCount;
        lessons += week;
        placed += inGrid;
        worst = std::min(worst, 100.0 * inGrid / std::max(week, 1));
        ++commands;
    }
    bm.counters["placed_pct"] = lessons > 0 ? 100.0 * placed / lessons : 0;
    bm.counters["worst_pct"] = worst;
    bm.counters["stage_ms"] = commands > 0 ? stageNs / commands / 1e6 : 0;
    bm.counters["stage_max_ms"] = stageMaxNs / 1e6;
    bm.counters["stage_steps"] = commands > 0 ? stageSteps / commands : 0;
    bm.counters["steps_per_ms"] = stageNs > 0 ? stageSteps / (stageNs / 1e6) : 0;
    bm.counters["lessons"] = commands > 0 ? lessons / commands : 0;
    bm.counters["block_refusals"] = commands > 0 ? refused / commands : 0;
}
BENCHMARK(BM_ScheduleKnownWeek)
    ->ArgsProduct({{85, 90, 95, 100}, {6, 10}})
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ScheduleGivenDocument(benchmark::State &bm)
{
    if (g_documentArgument.isEmpty()) {
        bm.SkipWithError("no document given (--document=PATH or KELVOR_BENCH_DOCUMENT)");
        return;
    }
    static const std::unique_ptr<Loaded> loaded = GivenDocument();
    RunCommands(bm, *loaded, qPrintable(g_documentArgument));
}
BENCHMARK(BM_ScheduleGivenDocument)->UseManualTime()->Unit(benchmark::kMillisecond);

// Takes --document= and --seed= off the command line.
void TakeOwnArguments(int &argc, char **argv)
{
    g_documentArgument = qEnvironmentVariable("KELVOR_BENCH_DOCUMENT");
    if (qEnvironmentVariableIsSet("KELVOR_BENCH_SEED"))
        g_seed = qEnvironmentVariable("KELVOR_BENCH_SEED").toULongLong();
    if (qEnvironmentVariableIsSet("KELVOR_BENCH_STAGE_STEPS"))
        g_stageSteps = qEnvironmentVariable("KELVOR_BENCH_STAGE_STEPS").toInt();
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--document=", 11) == 0)
            g_documentArgument = QString::fromLocal8Bit(argv[i] + 11);
        else if (std::strncmp(argv[i], "--seed=", 7) == 0)
            g_seed = QByteArray(argv[i] + 7).toULongLong();
        else if (std::strncmp(argv[i], "--stage-steps=", 14) == 0)
            g_stageSteps = QByteArray(argv[i] + 14).toInt();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

} // namespace

int main(int argc, char **argv)
{
    TakeOwnArguments(argc, argv);
    return bench::RunBenchmarks(argc, argv);
}
