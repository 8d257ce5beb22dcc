// The paste of a master table on the generated large school (60 classes, 150 teachers, 6 days
// of 7 periods, every lesson placed), in ClassRowsLayout as 总表导出格式 names by default: the
// whole week with every class's lessons moved one period on, then the week as it was, each a
// complete 课表/粘贴总表 (teacher table, every field, buffer, counts, snapshot). Each paste should
// stay well under 100 ms.
#include "BenchSchool.h"

#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "generator/QuietHost.h"
#include "document/DocumentLoader.h"
#include "document/GridLayouts.h"
#include "document/LessonRules.h"
#include "support/DecliningPrompts.h"
#include "support/StateGates.h"
#include "timetable/MasterTablePaste.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace kelvor;

namespace {

constexpr double BudgetMs = 100.0;

// The subjects of the ClassRowsLayout body as clipboard text, each row's fields turned by
// `shift` places.
QString clipboardText(const MasterGrid &grid, int shift)
{
    QStringList lines;
    const int fields = grid.columnCount() - 1;
    for (int r = 2; r < grid.rowCount(); ++r) {
        QStringList row;
        for (int j = 0; j < fields; ++j)
            row << SplitLessonText(grid.text(r, (j + shift) % fields + 1)).subject;
        lines << row.join(u'\t') << QString();
    }
    return lines.join(QStringLiteral("\r\n"));
}

void BM_PasteWholeWeekInClassRows(benchmark::State &bm)
{
    AppState state;
    test::DecliningPrompts prompts;
    test::QuietHost host;
    test::StateGates gates{state, prompts, host};
    bench::largeSchool();
    state.session.gStartupFinished = true;
    LoadDocument(state, prompts, host);
    if (state.scheduler.gPlacedLessonCount != 60 * 42)
        throw std::runtime_error("the large school did not load whole");
    ToggleHeaderOrientation(state, prompts, host);
    const QString moved = clipboardText(state.grid.gMasterGrid, 1);
    const QString asItWas = clipboardText(state.grid.gMasterGrid, 0);
    MemoryClipboard clipboard;
    bool turned = false;
    for (auto _ : bm) {
        clipboard.setText(turned ? asItWas : moved);
        turned = !turned;
        PasteMasterTable(state.document, state.structure, state.grid, state.scheduler, state.assignments, prompts, host,
                         clipboard, gates);
        if (prompts.shown.value(prompts.shown.size() - 1) != pastetext::Done || !state.grid.gHeaderFlipped)
            bm.SkipWithError("the paste did not complete");
    }
    bm.counters["lessons"] = state.scheduler.gPlacedLessonCount;
    bm.counters["unplaced"] = state.scheduler.gUnplacedLessonCount;
    bench::ReportBudget(bm, BudgetMs, "per_paste");
}
BENCHMARK(BM_PasteWholeWeekInClassRows)->Unit(benchmark::kMillisecond);

} // namespace

// The zoom measures text: a GUI application.
int main(int argc, char **argv)
{
    return kelvor::bench::RunGuiBenchmarks(argc, argv);
}
