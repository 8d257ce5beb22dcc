#include "scheduler/ClearingCommands.h"

#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/LessonRules.h"
#include "document/LockState.h"
#include "platform/Colour.h"
#include "platform/Prompts.h"
#include "scheduler/AutoScheduleCommand.h"

namespace kelvor {
namespace {

constexpr int ClassLabelRow = 1;


// Puts the lesson of a body cell into the buffer under its teacher part and empties the
// cell; `background` is what the cell shows afterwards. False for a cell without a lesson.
bool takeOutLesson(AppState &state, int row, int column, ColorRef background)
{
    MasterGrid &grid = state.grid.gMasterGrid;
    const auto lesson = ReadLessonCell(grid.text(row, column));
    if (lesson)
        AddUnplacedLesson(state.scheduler.gUnplacedLessonBuffer, lesson->teacher,
                          grid.text(ClassLabelRow, column), lesson->subject);
    grid.setTextAndBackground(row, column, QString(), background);
    return lesson.has_value();
}

// After lessons moved into the buffer: the counts from grid and buffer, and status part 2.
void refreshCounts(AppState &state, DocumentHost &host)
{
    RecountLessons(state.scheduler, state.grid, state.assignments);
    host.setStatusText(2, LessonCountsText(state.scheduler));
}

void clearAutoPlaced(AppState &state, DocumentHost &host)
{
    MasterGrid &grid = state.grid.gMasterGrid;
    bool changed = false;
    {
        MasterGrid::UpdateBatch batch(grid);
        ForEachBodyCell(grid, [&](int r, int c) {
            const QString &text = grid.text(r, c);
            if (text.isEmpty() || text == lessoncell::NoLesson || IsFixedLessonCell(grid, r, c))
                return;
            // The background stays: a highlight goes with the next colour reset.
            takeOutLesson(state, r, c, grid.background(r, c));
            changed = true;
        });
    }
    state.grid.gGridSnapshot.clear();
    if (changed)
        state.document.gDocumentModified = true;
    refreshCounts(state, host);
}

void clearFixed(AppState &state, DocumentHost &host)
{
    MasterGrid &grid = state.grid.gMasterGrid;
    bool changed = false;
    {
        MasterGrid::UpdateBatch batch(grid);
        ForEachBodyCell(grid, [&](int r, int c) {
            if (!IsFixedLessonCell(grid, r, c) || grid.text(r, c) == lessoncell::NoLesson)
                return;
            takeOutLesson(state, r, c, colours::White);
            if (grid.textColour(r, c) == colours::ClashColour)
                grid.setTextColour(r, c, colours::Black);
            changed = true;
        });
    }
    state.scheduler.gFixedRemainderList.clear();
    state.grid.gFixedCellPositions.clear();
    if (changed)
        state.document.gDocumentModified = true;
    refreshCounts(state, host);
}

} // namespace

void ClearScheduleCache(AppState &state, DocumentHost &host)
{
    state.scheduler.gScheduleRunStore.clear();
    state.scheduler.gScheduleRunFixedCounts.clear();
    state.scheduler.gScheduleRunInputs.clear();
    host.setStatusText(2, LessonCountsText(state.scheduler));
}

void ClearAutoPlacedLessons(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (RefuseWhenLocked(state, prompts) || !BringGridToDayColumns(state, prompts, host))
        return;
    clearAutoPlaced(state, host);
}

void ClearFixedLessons(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (RefuseWhenLocked(state, prompts) || !BringGridToDayColumns(state, prompts, host))
        return;
    clearFixed(state, host);
}

void ClearAllScheduledLessons(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (RefuseWhenLocked(state, prompts))
        return;
    ClearScheduleCache(state, host);
    if (!BringGridToDayColumns(state, prompts, host))
        return;
    clearAutoPlaced(state, host);
    clearFixed(state, host);
}

void ShowLessonCounts(AppState &state, Prompts &prompts, DocumentHost &host)
{
    const MasterGrid &grid = state.grid.gMasterGrid;
    int open = 0;
    int fixed = 0;
    ForEachBodyCell(grid, [&](int r, int c) {
        const QString &text = grid.text(r, c);
        if (text == lessoncell::NoLesson)
            return;
        ++open;
        if (!text.isEmpty() && IsFixedLessonCell(grid, r, c))
            ++fixed;
    });
    RecountLessons(state.scheduler, state.grid, state.assignments);
    host.setStatusText(2, LessonCountsText(state.scheduler));
    prompts.message(cleartext::LessonCountReport(open, state.scheduler.gPlacedLessonCount, fixed,
                                                 state.scheduler.gUnplacedLessonCount),
                    MessageIcon::Information);
}

QString cleartext::LessonCountReport(int open, int placed, int fixed, int unplaced)
{
    return QStringLiteral("应排总节数(不算兼职折课): %1 节;\r\n已排节数: %2 节(固定课 %3 节;"
                          "自动排和手动调整课 %4 节);\r\n未排节数: %5 节。")
        .arg(open)
        .arg(placed)
        .arg(fixed)
        .arg(placed - fixed)
        .arg(unplaced);
}

} // namespace kelvor
