/*
 * Times loading the large school's document, saving it, and flipping the master grid's layout and
 * back. Each benchmark builds a Session ahead of its loop, so generating the school and the first
 * load are not measured.
 */
#include "BenchSchool.h"

#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "document/DocumentLoader.h"
#include "document/GridLayouts.h"
#include "document/TimetableSave.h"
#include "generator/QuietHost.h"
#include "platform/Prompts.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace kelvor;

namespace {

struct Session {
    AppState state;
    bench::NoPrompts prompts;
    test::QuietHost host;
    Session()
    {
        // Comes before LoadDocument, because it writes the document and names it in the settings.
        bench::largeSchool();
        state.session.gStartupFinished = true;
        LoadDocument(state, prompts, host);
        // 60 classes with 6 days of 7 periods make 2,520 lessons.
        if (state.scheduler.gPlacedLessonCount != 60 * 42)
            throw std::runtime_error("the large school did not load whole");
    }
};

void BM_LoadDocument(benchmark::State &state)
{
    Session s;
    for (auto _ : state)
        LoadDocument(s.state, s.prompts, s.host);
    state.counters["lessons"] = s.state.scheduler.gPlacedLessonCount;
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

void BM_SaveTimetable(benchmark::State &state)
{
    Session s;
    for (auto _ : state)
        if (!SaveTimetable(s.state, s.prompts, s.host))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveTimetable)->Unit(benchmark::kMillisecond);

// ClassRowsLayout and back to DayColumnsLayout.
void BM_FlipAndBack(benchmark::State &state)
{
    Session s;
    for (auto _ : state) {
        // Two toggles per iteration return the grid to its starting layout, so the time is that of
        // the pair.
        ToggleHeaderOrientation(s.state, s.prompts, s.host);
        ToggleHeaderOrientation(s.state, s.prompts, s.host);
    }
    // 60 classes times 6 days, plus one further column, make 361.
    if (s.state.grid.gHeaderFlipped || s.state.grid.gMasterGrid.columnCount() != 361)
        state.SkipWithError("the grid did not come back");
}
BENCHMARK(BM_FlipAndBack)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return kelvor::bench::RunBenchmarks(argc, argv);
}
