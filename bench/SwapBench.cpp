// Hand adjustment on the generated large school (60 classes, 150 teachers, 6 days of 7
// periods, conditions of every kind, adopted): a click that selects a lesson (the conditions
// read, every period of its class checked and painted), a click that swaps it with an offered
// lesson (checked again, exchanged and evaluated afresh), and a selecting click sent as mouse
// events through the program's main window (offscreen). Each should stay under 20 ms.
#include "generator/QuietHost.h"
#include "BenchSchool.h"
#include "BenchWindow.h"
#include "QuietClickHost.h"
#include "ScheduleConditions.h"

#include "app/ProgramWiring.h"
#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "document/DocumentLoader.h"
#include "document/LessonCell.h"
#include "platform/Colour.h"
#include "platform/Prompts.h"
#include "shell/MainWindow.h"
#include "timetable/MasterGridView.h"
#include "timetable/swap/GridClickHost.h"
#include "timetable/swap/GridClicks.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <utility>

using namespace kelvor;

namespace {

constexpr double BudgetMs = 20.0;

using test::DecliningPrompts;

using BenchClickHost = bench::QuietClickHost;

// The large school with its conditions, loaded into a state.
struct LoadedSchool {
    AppState state;
    DecliningPrompts prompts;
    bool ok = false;
};

// The loaded school, or nothing (and the benchmark skipped) when it could not be loaded.
LoadedSchool *loadedSchool(benchmark::State &bm)
{
    // Built on the first call and kept for the whole run, so the benchmarks that click on it
    // directly share one state, and what one of them changes the next one finds. A failed load is
    // kept too: later callers skip instead of trying again.
    static LoadedSchool loaded = [] {
        LoadedSchool s;
        const bench::BenchSchool &school = bench::largeSchool();
        // The conditions have to be in the file before LoadDocument reads it, otherwise the clicks
        // would be measured without them.
        if (!bench::WriteScheduleConditions(school.path, school.school))
            return s;
        test::QuietHost host;
        s.state.session.gStartupFinished = true;
        LoadDocument(s.state, s.prompts, host);
        // The path shows that the intended document was loaded, and the count that it holds placed
        // lessons; without any there would be nothing to select or swap.
        s.ok = s.state.document.gDocumentPath == school.path && s.state.scheduler.gPlacedLessonCount > 0;
        return s;
    }();
    if (!loaded.ok) {
        bm.SkipWithError("the large school could not be loaded");
        return nullptr;
    }
    return &loaded;
}

void clickCell(AppState &state, Prompts &prompts, GridClickHost &host, int row, int column)
{
    // The click handler takes no row or column. It learns the cell from the grid's current cell,
    // which must therefore be set first.
    state.grid.gMasterGrid.setCurrentCell(row, column);
    OnMasterGridClick(state.document, state.structure, state.constraints, state.grid, state.scheduler, prompts, host);
}

// The first lesson (in cell order) whose class has a lesson offered to swap with, and that
// offer; {0, 0} twice when there is none.
std::pair<std::pair<int, int>, std::pair<int, int>> findSwap(AppState &state, Prompts &prompts,
                                                              GridClickHost &host)
{
    // Finds the pair by clicking for real: each lesson is selected in turn, and the colours the
    // click painted are then read back. Cells run down a column before moving to the next, from
    // row 2 and column 1, past the headings. The last selection and its colours stay in the state,
    // so the caller has to clear them.
    const MasterGrid &grid = state.grid.gMasterGrid;
    for (int column = 1; column < grid.columnCount(); ++column)
        for (int row = 2; row < grid.rowCount(); ++row) {
            if (grid.text(row, column).isEmpty())
                continue;
            // Without this the click could be taken as the second half of a swap begun by the
            // previous lesson's click, and exchange lessons instead of selecting one.
            ForgetSwapSelection(state.grid);
            clickCell(state, prompts, host, row, column);
            // An offer must be painted as a target, hold a lesson, and differ in text from the
            // lesson being moved, so that the exchange shows in the grid.
            for (int r = 2; r < grid.rowCount(); ++r)
                for (int c = 1; c < grid.columnCount(); ++c)
                    if (grid.background(r, c) == colours::SwapTargetColour && !grid.text(r, c).isEmpty()
                        && grid.text(r, c) != state.grid.gPendingSwapText)
                        return {{row, column}, {r, c}};
        }
    // Value-initialised pairs hold zeros. Rows start at 2, so a row of 0 cannot be a real find and
    // the caller can test for it.
    return {};
}

void BM_SelectingClick(benchmark::State &bm)
{
    LoadedSchool *loaded = loadedSchool(bm);
    if (!loaded)
        return;
    LoadedSchool &school = *loaded;
    AppState &state = school.state;
    BenchClickHost host;
    // Column 0 is left out. With 361 columns this is 360, so the counter values 0, 359 and 360
    // click columns 1, 360 and 1 again.
    const int columns = state.grid.gMasterGrid.columnCount() - 1;
    int column = 0;
    int offered = 0;
    for (auto _ : bm) {
        // Each click starts without a remembered cell, so the one before it has no bearing on what
        // is measured.
        state.grid.gLastClickedCell.clear();
        clickCell(state, school.prompts, host, 2, column % columns + 1);
        ++column;
        offered = 0;
    }
    // Counted after the loop and so outside the timing; the figures describe the grid as the last
    // click left it.
    ForEachBodyCell(state.grid.gMasterGrid, [&](int r, int c) {
        offered += state.grid.gMasterGrid.background(r, c) == colours::SwapTargetColour;
    });
    bm.counters["offered_periods"] = offered;
    bm.counters["blocked_periods"] = static_cast<double>(state.grid.gBlockedReasonList.size());
    bench::ReportBudget(bm, BudgetMs, "per_click");
}
BENCHMARK(BM_SelectingClick)->Unit(benchmark::kMillisecond);

// Times only the second click of a swap. The reset and the selecting click before it run with the
// timer paused.
void BM_SwappingClick(benchmark::State &bm)
{
    LoadedSchool *loaded = loadedSchool(bm);
    if (!loaded)
        return;
    LoadedSchool &school = *loaded;
    AppState &state = school.state;
    BenchClickHost host;
    // Copied before findSwap, whose trial clicks paint the grid; the copy is the starting point of
    // every iteration.
    const MasterGrid original = state.grid.gMasterGrid;
    const auto [selected, offer] = findSwap(state, school.prompts, host);
    if (selected.first == 0) {
        bm.SkipWithError("no lesson of the school may be swapped");
        return;
    }
    int swapped = 0;
    for (auto _ : bm) {
        bm.PauseTiming();
        // The previous iteration exchanged the two lessons. Putting the grid back and dropping the
        // selection makes the same pair valid again, so that all iterations do the same work.
        state.grid.gMasterGrid = original;
        ForgetSwapSelection(state.grid);
        clickCell(state, school.prompts, host, selected.first, selected.second);
        // Read between the two clicks, while the selected lesson is still pending, to compare with
        // the offered cell afterwards.
        const QString moving = state.grid.gPendingSwapText;
        bm.ResumeTiming();
        clickCell(state, school.prompts, host, offer.first, offer.second);
        bm.PauseTiming();
        // Adds 1 when the offered cell now holds the moved lesson, so 50 iterations that all
        // swapped give 50.
        swapped += state.grid.gMasterGrid.text(offer.first, offer.second) == moving;
        bm.ResumeTiming();
    }
    // The state is shared, so the grid and the selection are reset for whichever benchmark runs
    // next.
    state.grid.gMasterGrid = original;
    ForgetSwapSelection(state.grid);
    bm.counters["swapped"] = swapped;
    bench::ReportBudget(bm, BudgetMs, "per_click");
}
BENCHMARK(BM_SwappingClick)->Unit(benchmark::kMillisecond);

void BM_SelectingClickThroughTheMainWindow(benchmark::State &bm)
{
    // Called for its check and for the conditions it writes to the school's file; the clicks below
    // act on the window's own state, not on the shared one.
    if (!loadedSchool(bm))
        return;
    bench::ProgramWindow program;
    AppState &state = program.state;
    MasterGridView *view = program.window.masterGridView();
    const QModelIndex cell = view->model()->index(2, 1);
    // visualRect gives viewport coordinates, so the cell is scrolled into view first for its
    // centre to be a point that a mouse event can hit.
    view->scrollTo(cell);
    const QPointF at = view->visualRect(cell).center();
    for (auto _ : bm) {
        state.grid.gLastClickedCell.clear();
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // The buttons argument lists what is still held down, which after the release is nothing.
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        QApplication::sendEvent(view->viewport(), &release);
        // sendEvent runs the handlers at once, but repaints are posted. Processing the queue here
        // brings them into the measured time.
        QCoreApplication::processEvents();
    }
    // 1 if the last click left the cell painted as selected, otherwise 0, which shows that the
    // events reached the grid.
    bm.counters["selected"] = state.grid.gMasterGrid.background(2, 1) == colours::SelectedLessonColour;
    bench::ReportBudget(bm, BudgetMs, "per_click");
}
BENCHMARK(BM_SelectingClickThroughTheMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::RunWindowBenchmarks(argc, argv);
}
