// The web export of the large school (60 classes, 150 teachers, 6 days of 7 periods): building
// every page in memory, and the whole export with the database and the four files.
#include "generator/QuietHost.h"
#include "BenchSchool.h"

#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "output/WebExport.h"
#include "output/WebPages.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>

using namespace kelvor;

namespace {

struct LoadedSchool {
    AppState state;
    bench::NoPrompts prompts;
    test::QuietHost host;
    // Throws on failure, as a constructor has no result to return, so a benchmark that gets past
    // it has a loaded school.
    LoadedSchool()
    {
        // Called for its effect alone: the school must exist before LoadDocument, which is given
        // no path here.
        bench::largeSchool();
        state.session.gStartupFinished = true;
        LoadDocument(state, prompts, host);
        // 361 columns are one leading column and 60 classes on each of 6 days, 1 + 60 * 6.
        if (state.scheduler.gPlacedLessonCount == 0 || state.grid.gMasterGrid.columnCount() != 361)
            throw std::runtime_error("the large school did not load");
    }
    // Takes a new snapshot of the document on every call, so reading the inputs is part of the
    // time in both benchmarks.
    WebPageInputs inputs() const
    {
        return ReadWebPageInputs(state.grid, state.structure,
                                 DocumentSnapshot(state.document.gDocumentPath,
                                                  ProgramDocumentPassword()));
    }
};

qsizetype SiteSize(const WebSite &site)
{
    qsizetype size = site.navigation.size() + site.master.size() + site.classIndex.size()
                     + site.teacherIndex.size();
    for (const auto &page : site.classPages)
        size += page.second.size();
    for (const auto &page : site.teacherPages)
        size += page.second.size();
    return size;
}

void BM_WebPages(benchmark::State &bm)
{
    // Loaded anew each time the library calls this function, which it may do repeatedly to settle
    // the number of iterations; the load lies outside the timed loop.
    LoadedSchool s;
    qsizetype characters = 0;
    int pages = 0;
    for (auto _ : bm) {
        const WebSite site = BuildWebSite(s.inputs());
        characters = SiteSize(site);
        // The 4 are the navigation, master, class index and teacher index pages. One page for each
        // of 60 classes and 150 teachers would make 214 in all.
        pages = int(4 + site.classPages.size() + site.teacherPages.size());
    }
    bm.counters["pages"] = pages;
    bm.counters["characters"] = double(characters);
}
BENCHMARK(BM_WebPages)->Unit(benchmark::kMillisecond);

// What the command does after its questions: read the inputs, build the pages, write the
// database and the four files into 导出网页/<term>.
void BM_WholeWebExport(benchmark::State &bm)
{
    LoadedSchool s;
    const QString term = QStringLiteral("2024-2025学年度第一学期");
    double worstMs = 0;
    for (auto _ : bm) {
        // The library reports averages, so a timer of its own measures each iteration to find the
        // slowest.
        QElapsedTimer timer;
        timer.start();
        QString failure;
        if (!WriteWebSite(BuildWebSite(s.inputs()), term, WebExportFolder(term), &failure))
            bm.SkipWithError(failure.toStdString().c_str());
        worstMs = std::max(worstMs, timer.nsecsElapsed() / 1e6);
    }
    bm.counters["worst_ms"] = worstMs;
    // The limit itself does not pass: 999.9 ms gives 1 and 1000 ms gives 0.
    bm.counters["under_1s"] = worstMs < 1000 ? 1 : 0;
    std::printf("whole web export of the large school: %.1f ms at the worst\n", worstMs);
}
BENCHMARK(BM_WholeWebExport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::RunBenchmarks(argc, argv);
}
