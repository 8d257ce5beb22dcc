// The large school scheduled through the program's own main window (offscreen): the same
// command as the benchmark of the engine, with the status bar, the grid view and the menus
// that follow it. The figure to compare is the ratio to bench_scheduler's time.
#include "BenchWindow.h"
#include "ScheduleConditions.h"

#include "app/ProgramWiring.h"
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/SettingsFile.h"
#include "generator/SchoolGenerator.h"
#include "platform/ProgramFolder.h"
#include "platform/Printing.h"
#include "platform/Prompts.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kelvor;

namespace {

void BM_ScheduleLargeSchoolInTheMainWindow(benchmark::State &bm)
{
    QTemporaryDir home;
    qputenv("KELVOR_HOME", home.path().toUtf8());
    QDir().mkpath(timetableFolder());
    const QString path = joinPath(timetableFolder(), QStringLiteral("排课测试.QKT"));
    SchoolSpec spec = LargeSchoolSpec();
    const auto school = WriteGeneratedSchool(path, spec);
    if (!school || !bench::WriteScheduleConditions(path, *school)) {
        bm.SkipWithError("the school could not be written");
        return;
    }
    benchmark::DoNotOptimize(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, path));

    bench::ProgramWindow program;
    AppState &state = program.state;
    MainWindow &window = program.window;
    QAction *schedule = window.menuItem(QStringLiteral("课表/自动排课"));
    for (auto _ : bm) {
        schedule->trigger();
        QCoreApplication::processEvents();
    }
    bm.counters["placed"] = state.scheduler.gPlacedLessonCount;
    bm.counters["unplaced"] = state.scheduler.gUnplacedLessonCount;
}
BENCHMARK(BM_ScheduleLargeSchoolInTheMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::RunWindowBenchmarks(argc, argv);
}
