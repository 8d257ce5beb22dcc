/*
 * Takes lessons off the master grid and puts them back into the buffer of unplaced lessons, either
 * the automatically placed ones, the fixed ones or both. Each public clearing command first passes
 * the lock check and brings the grid to the day-columns layout; the local helpers then do the work
 * and rely on both having happened. Every clearing ends with a recount, so the counts and status
 * part 2 follow the grid and the buffer. Dropping the stored runs and reporting the counts leave
 * the grid as it is.
 */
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

// Holds the class of each column, which is why lessons can only be taken out in the day-columns
// layout.
constexpr int ClassLabelRow = 1;

// Puts the lesson of a body cell into the buffer under its teacher part and empties the
// cell; `background` is what the cell shows afterwards. False for a cell without a lesson.
bool takeOutLesson(MasterGrid &grid, SchedulerState &scheduler, int row, int column, ColorRef background)
{
    // Read before the cell is overwritten below. The cell is emptied whether or not a lesson was
    // read.
    const auto lesson = ReadLessonCell(grid.text(row, column));
    if (lesson)
        AddUnplacedLesson(scheduler.gUnplacedLessonBuffer, lesson->teacher,
                          grid.text(ClassLabelRow, column), lesson->subject);
    grid.setTextAndBackground(row, column, QString(), background);
    return lesson.has_value();
}

// After lessons moved into the buffer: the counts from grid and buffer, and status part 2.
void refreshCounts(const MasterGridState &grid, SchedulerState &scheduler, const AssignmentState &assignments,
                   WindowFrame &frame)
{
    // The recount comes first because the status text is built from the counts it stores in the
    // scheduler.
    RecountLessons(scheduler, grid, assignments);
    frame.setStatusText(2, LessonCountsText(scheduler));
}

void clearAutoPlaced(bool &documentModified, MasterGridState &gridState, SchedulerState &scheduler,
                     const AssignmentState &assignments, WindowFrame &frame)
{
    MasterGrid &grid = gridState.gMasterGrid;
    bool changed = false;
    {
        // The inner block ends the batch before the recount and the status text.
        MasterGrid::UpdateBatch batch(grid);
        ForEachBodyCell(grid, [&](int r, int c) {
            const QString &text = grid.text(r, c);
            // Empty cells, cells marked as having no lesson and fixed lessons stay untouched, and
            // they alone do not mark the document as modified.
            if (text.isEmpty() || text == lessoncell::NoLesson || IsFixedLessonCell(grid, r, c))
                return;
            // The background stays: a highlight goes with the next colour reset.
            takeOutLesson(grid, scheduler, r, c, grid.background(r, c));
            changed = true;
        });
    }
    // Dropped even when no cell changed.
    gridState.gGridSnapshot.clear();
    if (changed)
        documentModified = true;
    refreshCounts(gridState, scheduler, assignments, frame);
}

// Counterpart of clearAutoPlaced for fixed lessons. It also resets the cell colours and drops the
// records kept about fixed lessons.
void clearFixed(bool &documentModified, MasterGridState &gridState, SchedulerState &scheduler,
                const AssignmentState &assignments, WindowFrame &frame)
{
    MasterGrid &grid = gridState.gMasterGrid;
    bool changed = false;
    {
        MasterGrid::UpdateBatch batch(grid);
        ForEachFixedCell(grid, [&](int r, int c) {
            takeOutLesson(grid, scheduler, r, c, colours::White);
            // Only the clash colour is reset; any other text colour survives the clearing.
            if (grid.textColour(r, c) == colours::ClashColour)
                grid.setTextColour(r, c, colours::Black);
            changed = true;
        });
    }
    // Both records go even if the walk found no fixed cell, and without marking the document as
    // modified.
    scheduler.gFixedRemainderList.clear();
    gridState.gFixedCellPositions.clear();
    if (changed)
        documentModified = true;
    refreshCounts(gridState, scheduler, assignments, frame);
}

// Both clearings of 所有排好的课, in order.
void clearAllPlaced(bool &documentModified, MasterGridState &grid, SchedulerState &scheduler,
                    const AssignmentState &assignments, WindowFrame &frame)
{
    // The first pass skips fixed lessons and leaves them for the second. Each pass refreshes the
    // counts, so the status text ends up describing the grid after both.
    clearAutoPlaced(documentModified, grid, scheduler, assignments, frame);
    clearFixed(documentModified, grid, scheduler, assignments, frame);
}

} // namespace

// Empties the three run records together so that none outlives the others. Grid and buffer are
// untouched, so the existing counts are shown without a recount.
void ClearScheduleCache(SchedulerState &scheduler, DocumentHost &host)
{
    scheduler.gScheduleRunStore.clear();
    scheduler.gScheduleRunFixedCounts.clear();
    scheduler.gScheduleRunInputs.clear();
    host.setStatusText(2, LessonCountsText(scheduler));
}

void ClearAutoPlacedLessons(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                            const AssignmentState &assignments, Prompts &prompts, DocumentHost &host,
                            DocumentGates &gates)
{
    // The lock is tested first, so a refused command does not change the layout either.
    if (RefuseWhenLocked(document, prompts) || !BringGridToDayColumns(gridState, gates))
        return;
    clearAutoPlaced(document.gDocumentModified, gridState, scheduler, assignments, host);
}

void ClearFixedLessons(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                       const AssignmentState &assignments, Prompts &prompts, DocumentHost &host, DocumentGates &gates)
{
    if (RefuseWhenLocked(document, prompts) || !BringGridToDayColumns(gridState, gates))
        return;
    clearFixed(document.gDocumentModified, gridState, scheduler, assignments, host);
}

void ClearAllScheduledLessons(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                              const AssignmentState &assignments, Prompts &prompts, DocumentHost &host,
                              DocumentGates &gates)
{
    // The lock check stands alone here because the cache is cleared between the two gates: a
    // locked document keeps its stored runs.
    if (RefuseWhenLocked(document, prompts))
        return;
    // The cache goes even when the grid stays flipped.
    ClearScheduleCache(scheduler, host);
    if (!BringGridToDayColumns(gridState, gates))
        return;
    clearAllPlaced(document.gDocumentModified, gridState, scheduler, assignments, host);
}

void ShowLessonCounts(const MasterGridState &gridState, SchedulerState &scheduler, const AssignmentState &assignments,
                      Prompts &prompts, DocumentHost &host)
{
    const MasterGrid &grid = gridState.gMasterGrid;
    int open = 0;
    int fixed = 0;
    ForEachBodyCell(grid, [&](int r, int c) {
        const QString &text = grid.text(r, c);
        if (text == lessoncell::NoLesson)
            return;
        // Empty cells count as open too. With 10 body cells, 2 of them marked as having no lesson
        // and 3 fixed, open is 8 and fixed is 3.
        ++open;
        if (!text.isEmpty() && IsFixedLessonCell(grid, r, c))
            ++fixed;
    });
    // Refreshes the placed and unplaced counts that both the status text and the message read.
    RecountLessons(scheduler, gridState, assignments);
    host.setStatusText(2, LessonCountsText(scheduler));
    prompts.message(cleartext::LessonCountReport(open, scheduler.gPlacedLessonCount, fixed,
                                                 scheduler.gUnplacedLessonCount),
                    MessageIcon::Information);
}

QString cleartext::LessonCountReport(int open, int placed, int fixed, int unplaced)
{
    // The placed count is taken to include the fixed lessons, so 30 placed with 4 fixed reports 26
    // as automatic or manual. Each arg call fills the lowest marker left, so the calls must keep
    // the order of the markers.
    return QStringLiteral("应排总节数(不算兼职折课): %1 节;\r\n已排节数: %2 节(固定课 %3 节;"
                          "自动排和手动调整课 %4 节);\r\n未排节数: %5 节。")
        .arg(open)
        .arg(placed)
        .arg(fixed)
        .arg(placed - fixed)
        .arg(unplaced);
}

} // namespace kelvor
