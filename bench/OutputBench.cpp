// The printouts of the large school: the master timetable page (60 classes on one A4 page,
// every cell's text fitted) and its PDF, and 150 teaching notices in one document.
#include "generator/QuietHost.h"
#include "BenchSchool.h"

#include "assignments/AllocationTable.h"
#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "document/DocumentLoader.h"
#include "output/MasterTimetablePrint.h"
#include "output/TeachingNotices.h"
#include "output/WordPrintRun.h"
#include "platform/Printing.h"
#include "platform/Prompts.h"
#include "document/GridLayouts.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace kelvor;

namespace {

// The large school loaded and shown in ClassRowsLayout, as the printout prints it.
struct FlippedSchool {
    AppState state;
    bench::NoPrompts prompts;
    test::QuietHost host;
    FlippedSchool()
    {
        bench::largeSchool();
        state.session.gStartupFinished = true;
        LoadDocument(state, prompts, host);
        ToggleHeaderOrientation(state, prompts, host);
        if (!state.grid.gHeaderFlipped || state.grid.gMasterGrid.rowCount() != 62)
            throw std::runtime_error("the large school did not flip");
    }
};

void BM_MasterTimetablePage(benchmark::State &bm)
{
    FlippedSchool s;
    for (auto _ : bm)
        benchmark::DoNotOptimize(MasterTimetablePage(s.state.grid.gMasterGrid, QStringLiteral("学校"),
                                                     QStringLiteral("学期"), QStringLiteral("黑体")));
    bm.counters["cells"] = s.state.grid.gMasterGrid.rowCount() * s.state.grid.gMasterGrid.columnCount();
}
BENCHMARK(BM_MasterTimetablePage)->Unit(benchmark::kMillisecond);

// Building the page and painting it, every cell's text fitted, into a PDF file.
void BM_MasterTimetablePdf(benchmark::State &bm)
{
    FlippedSchool s;
    QTemporaryDir folder;
    const PageDescription page = MasterTimetablePage(
        s.state.grid.gMasterGrid, QStringLiteral("学校"), QStringLiteral("学期"), QStringLiteral("黑体"));
    for (auto _ : bm)
        if (!WritePagePdf(page, folder.filePath(QStringLiteral("总课表.pdf"))))
            bm.SkipWithError("the PDF was not written");
    bm.counters["cells"] = page.table.rowCount() * page.table.columnCount();
}
BENCHMARK(BM_MasterTimetablePdf)->Unit(benchmark::kMillisecond);

// 150 notices of six duties each in one document.
void BM_TeachingNotices(benchmark::State &bm)
{
    const int teachers = 150;
    AllocationTable table(teachers + 1, 8, 80);
    for (int r = 1; r <= teachers; ++r) {
        table.cells[r][0] = QStringLiteral("教师%1").arg(r);
        table.cells[r][1] = QStringLiteral("18");
        for (int c = 2; c < 8; ++c)
            table.cells[r][c] = QStringLiteral("七年级(%1)班 语文 3 节").arg(c);
    }
    const NoticeRun run{NoticeChoice::everyTeacher(), QStringLiteral("实验中学"),
                        QStringLiteral("2024年9月1日"), true};
    for (auto _ : bm) {
        WordPrintRun document;
        benchmark::DoNotOptimize(WriteTeachingNotices(document, table, run, QStringLiteral("学期")));
    }
    bm.counters["notices"] = teachers;
}
BENCHMARK(BM_TeachingNotices)->Unit(benchmark::kMillisecond);

} // namespace

// Fonts need a GUI application.
int main(int argc, char **argv)
{
    return kelvor::bench::RunGuiBenchmarks(argc, argv);
}
