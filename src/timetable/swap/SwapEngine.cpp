/*
 * Treats each click on the master grid as one step of a two-click exchange. A click stores its
 * cell as pending and has the periods of its class coloured by whether they may change places with
 * it; the next click takes its action from the colour it finds. A target cell is exchanged once
 * the checks pass again, a blocked one shows its recorded reason. Only then does the clicked cell
 * become pending and the colouring start afresh, because the old colours, reasons and pending
 * fields are needed until that point.
 */
#include "timetable/swap/SwapEngine.h"

#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "document/SettingsFile.h"
#include "platform/Colour.h"
#include "platform/Prompts.h"
#include "document/LessonCell.h"
#include "timetable/swap/GridClickHost.h"
#include "timetable/swap/GridClicks.h"
#include "timetable/swap/SwapChecks.h"
#include "timetable/swap/SwapTexts.h"

namespace kelvor {
namespace {

// The prefix goes only before reasons that come from a condition; a teacher clash is shown without
// it.
void explain(Prompts &prompts, const QString &reason, bool byCondition, const QString &tail)
{
    prompts.message((byCondition ? swaptext::ConditionPrefix : QString()) + reason + tail,
                    MessageIcon::Information);
}

// The reason recorded for the cell; nothing when the last evaluation recorded none.
const BlockedReason *reasonFor(const MasterGridState &grid, int row, int column)
{
    for (const BlockedReason &entry : grid.gBlockedReasonList)
        if (entry.row == row && entry.column == column)
            return &entry;
    return nullptr;
}

// Stays silent when no reason is recorded for the cell, even if its colour says blocked.
void explainBlocked(const MasterGridState &grid, Prompts &prompts, int row, int column, const QString &tail)
{
    if (const BlockedReason *entry = reasonFor(grid, row, column))
        explain(prompts, entry->reason, entry->byCondition, tail);
}

// Row 1 of the grid holds the class names, so the column alone identifies the class to log.
void logLesson(MasterGridState &grid, const QString &text, int column)
{
    LogSwappedLesson(grid, text, grid.gMasterGrid.text(1, column));
}

// A free cell passes as well, which lets a lesson move into an empty period.
bool isLessonOrFree(const QString &text)
{
    return text != lessoncell::NoLesson;
}

// The exchange of the selected cell with the pending cell, when it is still sound. Explains a
// failing re-check; true when the texts were exchanged.
bool exchange(DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState,
              const SchedulerState &scheduler, Prompts &prompts, const SwapConditions &conditions, SwapCell selected)
{
    MasterGrid &grid = gridState.gMasterGrid;
    const SwapCell pending{TextToInt(gridState.gPendingSwapRow), TextToInt(gridState.gPendingSwapColumn)};
    const QString moving = grid.text(selected.row, selected.column);
    // The pending position was stored as text by an earlier click and the grid may have changed
    // since, so it is validated from scratch. The bounds are tested before the cell's text is
    // read, and equal names in row 1 prove that both columns belong to one class, possibly on
    // different days.
    if (IsTimetableLocked(document) || gridState.gHeaderFlipped || pending == selected
        || pending.row < FirstBodyRow || pending.column < FirstBodyColumn || !grid.contains(pending.row, pending.column)
        || grid.text(pending.row, pending.column) != gridState.gPendingSwapText
        || grid.text(1, pending.column) != grid.text(1, selected.column) || !isLessonOrFree(moving)
        || !isLessonOrFree(gridState.gPendingSwapText))
        return false;
    const SwapBoard board(grid, EffectiveDaysPerWeek(structure), structure.gMaxDailyPeriods);
    if (!board.usable())
        return false;
    // The pending cell is passed as the selected one and the clicked cell as the candidate, the
    // same roles they had when the colours were painted.
    const SwapVerdict verdict = CheckSwap(board, conditions, pending, selected);
    if (verdict.blocked) {
        explain(prompts, verdict.reason, verdict.byCondition, swaptext::RefusalTail);
        return false;
    }
    // Both texts were captured beforehand, so the first write cannot lose one. With A pending in
    // cell X and a click on Y holding B, X receives B and Y receives A. The board above was built
    // from the old texts and must not be used after this.
    grid.setText(pending.row, pending.column, moving);
    grid.setText(selected.row, selected.column, gridState.gPendingSwapText);
    document.gDocumentModified = true;
    // Exchanges are logged only while no lesson is left unplaced; each text is logged under the
    // class of its new column.
    if (scheduler.gUnplacedLessonCount == 0) {
        logLesson(gridState, moving, pending.column);
        logLesson(gridState, gridState.gPendingSwapText, selected.column);
    }
    return true;
}

} // namespace

void LogSwappedLesson(MasterGridState &grid, const QString &lessonText, const QString &className)
{
    const auto lesson = ReadLessonCell(lessonText);
    if (!lesson)
        return;
    grid.gChangedClassList = AddSwapLogMember(grid.gChangedClassList, className);
    grid.gChangedTeacherList = AddSwapLogMember(grid.gChangedTeacherList, lesson->teacher);
}

bool HandleSwapSelection(DocumentState &document, const SchoolStructureState &structure, ConditionState &constraints,
                         MasterGridState &gridState, const SchedulerState &scheduler, Prompts &prompts,
                         GridClickHost &host)
{
    MasterGrid &grid = gridState.gMasterGrid;
    const int days = EffectiveDaysPerWeek(structure);
    const SwapCell selected{grid.currentRow(), grid.currentColumn()};
    // Leaves before anything is touched, so the previous pending selection, colours and reasons
    // survive.
    if (DayBlockWidth(grid, days) < 1)
        return false;

    const SwapConditionLists lists =
        ReadSwapConditionLists(DocumentSnapshot(document.gDocumentPath, ProgramDocumentPassword()));
    RefreshConditionCaches(gridState, constraints, lists);
    const SwapConditions conditions = SwapConditionsOf(gridState, lists);

    MasterGrid::UpdateBatch batch(grid);
    // Read now because the reset further down overwrites it; this colour carries the result of the
    // previous evaluation.
    const ColorRef background = grid.background(selected.row, selected.column);
    const bool allowed = ReadSetting(settings::AdjustmentSection, settings::AllowMasterSwapKey) != settings::False;
    // While the timetable view is open, a click can explain a blocked cell but never exchanges.
    if (host.timetableViewOpen()) {
        if (background == colours::BlockedColour)
            explainBlocked(gridState, prompts, selected.row, selected.column, swaptext::ViewRefusalTail);
    } else if (!gridState.gPendingSwapRow.isEmpty() && background != colours::FixedLessonColour
               && grid.background(TextToInt(gridState.gPendingSwapRow), TextToInt(gridState.gPendingSwapColumn))
                      != colours::FixedLessonColour) {
        if (background == colours::SwapTargetColour) {
            // Equal texts are skipped, as exchanging them would change nothing. The result of the
            // exchange is not used: whether it succeeds or is refused, the clicked cell becomes
            // the new selection.
            if (scheduler.gPlacedLessonCount != 0 && allowed
                && grid.text(selected.row, selected.column) != gridState.gPendingSwapText)
                exchange(document, structure, gridState, scheduler, prompts, conditions, selected);
        } else if (background == colours::BlockedColour && allowed) {
            explainBlocked(gridState, prompts, selected.row, selected.column, swaptext::RefusalTail);
        }
    }

    // Read after a possible exchange, so it is the text now standing in the cell. In the example
    // of X and Y, Y becomes pending with A.
    gridState.gPendingSwapText = grid.text(selected.row, selected.column);
    gridState.gPendingSwapRow = QString::number(selected.row);
    gridState.gPendingSwapColumn = QString::number(selected.column);
    gridState.gBlockedReasonList.clear();
    // Cells without a lesson slot and fixed lessons keep their backgrounds, since the fixed colour
    // is itself tested to decide what may be exchanged.
    ForEachBodyCell(grid, [&](int r, int c) {
        if (grid.text(r, c) != lessoncell::NoLesson && grid.background(r, c) != colours::FixedLessonColour)
            grid.setBackground(r, c, colours::White);
    });
    // A new board is needed here because the exchange may have changed the texts its index is
    // built from.
    const SwapBoard board(grid, days, structure.gMaxDailyPeriods);
    EvaluateSwapCandidates(grid, gridState.gBlockedReasonList, board, conditions, selected);
    // Painted last so that the selection colour wins over anything the reset or the evaluation put
    // on this cell.
    if (grid.background(selected.row, selected.column) != colours::FixedLessonColour)
        grid.setBackground(selected.row, selected.column, colours::SelectedLessonColour);
    ShowPeriodSubjectCount(gridState, structure, host);
    return true;
}

} // namespace kelvor
