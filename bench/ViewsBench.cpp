// The class view on the generated large school (60 classes, 150 teachers, 6 days of 7
// periods, conditions of every kind): a fill of one class, the evaluation of a buffered
// lesson (every period of the class checked and painted in both grids), and the move of that
// lesson into a free period with its bookkeeping. Each should stay well under 30 ms.
#include "generator/QuietHost.h"
#include "BenchSchool.h"
#include "BenchWindow.h"
#include "QuietClickHost.h"
#include "ScheduleConditions.h"

#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/LessonCell.h"
#include "document/LessonRules.h"
#include "platform/Colour.h"
#include "support/DecliningPrompts.h"
#include "timetable/swap/GridClickHost.h"
#include "views/TimetableView.h"
#include "views/ViewPlacement.h"

#include <benchmark/benchmark.h>

using namespace kelvor;

namespace {

constexpr double BudgetMs = 30.0;

// The large school with one lesson of its first class taken into the buffer, and the class
// view of that class open.
struct ViewSchool {
    AppState state;
    test::DecliningPrompts prompts;
    // Reports the class timetable as open, since these benchmarks click in that view.
    bench::QuietClickHost host{true};
    // Stays 0 when no lesson was found; real rows start at 2.
    int row = 0; // the master grid row the lesson came from
    bool ok = false;
};

ViewSchool *viewSchool(benchmark::State &bm)
{
    // Set up once and never deleted, so all three benchmarks work on the same object. An early
    // return leaves ok false, and each caller then skips.
    static ViewSchool *loaded = [] {
        auto *s = new ViewSchool;
        const bench::BenchSchool &school = bench::largeSchool();
        if (!bench::WriteScheduleConditions(school.path, school.school))
            return s;
        test::QuietHost host;
        s->state.session.gStartupFinished = true;
        LoadDocument(s->state, s->prompts, host);
        MasterGrid &grid = s->state.grid.gMasterGrid;
        // Looks down column 1 for the first cell that reads as a lesson. If row 2 is empty and row
        // 3 holds one, row becomes 3 and the loop condition ends the search.
        for (int r = 2; r < grid.rowCount() && s->row == 0; ++r)
            if (const auto lesson = ReadLessonCell(grid.text(r, 1))) {
                s->row = r;
                // The cell is emptied as the lesson goes into the buffer, so the lesson is in one
                // place only. The class name comes from the heading in row 1 of the same column.
                grid.setText(r, 1, QString());
                AddUnplacedLesson(s->state.scheduler.gUnplacedLessonBuffer, lesson->teacher, grid.text(1, 1), lesson->subject);
            }
        // The grid and the buffer were edited by hand, so the counts are brought up to date before
        // the view is set up from them.
        RecountLessons(s->state.scheduler, s->state.grid, s->state.assignments);
        // The current cell and the view mode are set before the view is initialised, so that it
        // opens on the class the lesson was taken from.
        grid.setCurrentCell(s->row, 1);
        s->state.view.gViewMode = ViewMode::Class;
        InitTimetableView(s->state.view, s->state.grid, s->state.structure, s->state.scheduler,
                          DocumentSnapshot(s->state.document.gDocumentPath, ProgramDocumentPassword()),
                          QStringLiteral("宋体"), 0);
        // Requires both that a lesson was taken out and that the view counts it as unplaced;
        // otherwise the buffer clicks would have nothing to act on.
        s->ok = s->row > 0 && s->state.view.gViewUnplacedCount >= 1;
        return s;
    }();
    if (!loaded->ok) {
        bm.SkipWithError("the large school could not be loaded");
        return nullptr;
    }
    return loaded;
}

// As with the master grid, the handler is given no cell and works from the current cell of the
// view grid, which is set first.
void clickView(ViewSchool &s, int row, int column)
{
    s.state.view.gViewGrid.setCurrentCell(row, column);
    OnViewCellClicked(s.state.document, s.state.structure, s.state.constraints, s.state.grid, s.state.scheduler,
                      s.state.view, s.prompts, s.host);
}

void BM_ClassViewFill(benchmark::State &bm)
{
    ViewSchool *s = viewSchool(bm);
    if (!s)
        return;
    for (auto _ : bm)
        FillClassView(s->state.view, s->state.grid, s->state.structure, s->state.scheduler);
    bm.counters["placed_shown"] = s->state.view.gViewPlacedCount;
    bench::ReportBudget(bm, BudgetMs, "per_action");
}
BENCHMARK(BM_ClassViewFill)->Unit(benchmark::kMillisecond);

void BM_BufferedLessonEvaluation(benchmark::State &bm)
{
    ViewSchool *s = viewSchool(bm);
    if (!s)
        return;
    // The buffer is the last column of the view grid; row 1 is its first lesson.
    const int buffer = s->state.view.gViewGrid.columnCount() - 1;
    for (auto _ : bm) {
        // The same cell is clicked in every iteration, so the remembered cell is cleared to make
        // each click a fresh selection.
        s->state.view.gViewLastClickedCell.clear();
        clickView(*s, 1, buffer);
    }
    bm.counters["targets"] = static_cast<double>(s->state.view.gViewSelection.targets.size());
    bm.counters["blocked"] = static_cast<double>(s->state.grid.gBlockedReasonList.size());
    bench::ReportBudget(bm, BudgetMs, "per_action");
}
BENCHMARK(BM_BufferedLessonEvaluation)->Unit(benchmark::kMillisecond);

// Times only the click that places the lesson. Restoring the state, refilling the view and
// selecting the buffered lesson happen with the timer paused.
void BM_BufferedLessonMove(benchmark::State &bm)
{
    ViewSchool *s = viewSchool(bm);
    if (!s)
        return;
    AppState &state = s->state;
    const int buffer = state.view.gViewGrid.columnCount() - 1;
    // A move changes the grid, the buffer and both counts. All four are saved together, because
    // restoring only some would leave counts that disagree with the lessons.
    const MasterGrid grid = state.grid.gMasterGrid;
    const QList<ScheduleRecord> waiting = state.scheduler.gUnplacedLessonBuffer;
    const int placed = state.scheduler.gPlacedLessonCount;
    const int unplaced = state.scheduler.gUnplacedLessonCount;
    int moved = 0;
    for (auto _ : bm) {
        bm.PauseTiming();
        state.grid.gMasterGrid = grid;
        state.scheduler.gUnplacedLessonBuffer = waiting;
        state.scheduler.gPlacedLessonCount = placed;
        state.scheduler.gUnplacedLessonCount = unplaced;
        // Has to follow the restoring above, since the view is filled from the grid and the
        // scheduler state; the buffer click then finds the lesson waiting again.
        FillClassView(state.view, state.grid, state.structure, state.scheduler);
        state.view.gViewLastClickedCell.clear();
        clickView(*s, 1, buffer);
        // Targets are stored as points with x the column and y the row, so the click below passes
        // y first. With no target, the cell at row 1, column 1 is clicked instead.
        const QPoint target = state.view.gViewSelection.targets.value(0, QPoint(1, 1));
        bm.ResumeTiming();
        clickView(*s, target.y(), target.x());
        bm.PauseTiming();
        // A move counts only when the unplaced total fell by exactly one: from 3 to 2 adds 1,
        // while staying at 3 adds 0.
        moved += state.scheduler.gUnplacedLessonCount == unplaced - 1;
        bm.ResumeTiming();
    }
    // Puts the shared school back after the last move and refills the view to match.
    state.grid.gMasterGrid = grid;
    state.scheduler.gUnplacedLessonBuffer = waiting;
    state.scheduler.gPlacedLessonCount = placed;
    state.scheduler.gUnplacedLessonCount = unplaced;
    FillClassView(state.view, state.grid, state.structure, state.scheduler);
    bm.counters["moved"] = moved;
    bench::ReportBudget(bm, BudgetMs, "per_action");
}
BENCHMARK(BM_BufferedLessonMove)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::RunWindowBenchmarks(argc, argv);
}
