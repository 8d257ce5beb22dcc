/*
 * Turns left clicks, right clicks and current-cell changes on the master grid into the action that
 * the lock, the open windows and the marking mode call for. A left click that no special mode
 * claims goes on to the current-cell handler, which writes the status hints and may hand the cell
 * to the swap engine. gLastClickedCell links one click to the next, so that a second click on the
 * same cell cancels the selection. The order of the tests is the precedence of the modes, so
 * moving one changes which mode wins.
 */
#include "timetable/swap/GridClicks.h"

#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/DocumentHost.h"
#include "platform/Colour.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "timetable/swap/GridClickHost.h"
#include "timetable/swap/SwapChecks.h"
#include "timetable/swap/SwapEngine.h"
#include "timetable/swap/SwapTexts.h"

namespace kelvor {
namespace {

bool isBodyCell(int row, int column)
{
    // Checks the lower bounds only; callers that need the upper edge pair it with contains().
    return row >= FirstBodyRow && column >= FirstBodyColumn;
}

// The text before the first CR LF CR LF (the whole text without one, so "不排" for a
// no-lesson cell).
QString subjectOf(const QString &text)
{
    return SplitLessonText(text).subject;
}

void showFixedLessonHint(GridClickHost &host)
{
    host.documentHost().setStatusText(swaptext::HintPart, swaptext::FixedLessonHint);
    host.documentHost().setStatusText(swaptext::RightClickPart, swaptext::RightClickHint);
}

// The right click of marking mode and of the open fixed lesson window, which stays on the
// grid; false when neither applies and the class timetable is to open.
bool rightClickOnGrid(MasterGridState &gridState, GridClickHost &host, int row, int column)
{
    if (gridState.gNoLessonMarkingMode) {
        host.popupFillMenu();
        return true;
    }
    if (!host.fixedLessonWindowOpen())
        return false;
    MasterGrid &grid = gridState.gMasterGrid;
    // While the fixed lesson window is open, a click outside the grid or on a header still counts
    // as handled, so the class timetable does not open over that window's work.
    if (!grid.contains(row, column))
        return true;
    grid.setCurrentCell(row, column);
    if (isBodyCell(row, column))
        host.popupFixedLessonMenu();
    return true;
}

} // namespace

void OnMasterGridClick(DocumentState &document, const SchoolStructureState &structure, ConditionState &constraints,
                       MasterGridState &gridState, const SchedulerState &scheduler, Prompts &prompts,
                       GridClickHost &host)
{
    MasterGrid &grid = gridState.gMasterGrid;
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    if (!isBodyCell(row, column) || !grid.contains(row, column))
        return;
    // A locked timetable leaves before gLastClickedCell is touched, so repeated clicks show the
    // hints again and do not alternate between select and cancel.
    if (IsTimetableLocked(document)) {
        OnMasterGridCellChanged(document, structure, constraints, gridState, scheduler, prompts, host);
        return;
    }
    // Read once, before any handler can recolour the cell; the later decisions rest on this value.
    // In toggle mode a cell that is neither white nor olive falls through to the tests below.
    const ColorRef background = grid.background(row, column);
    if (host.fixedToggleMode()) {
        if (background == colours::White) {
            host.fixCurrentLesson();
            return;
        }
        if (background == colours::FixedLessonColour) {
            host.unfixCurrentLesson();
            return;
        }
    }
    const bool fixed = background == colours::FixedLessonColour;
    if (fixed)
        showFixedLessonHint(host);
    if (host.fixedLessonWindowOpen()) {
        host.placeChosenLesson();
        return;
    }
    if (gridState.gNoLessonMarkingMode) {
        host.markingClick();
        return;
    }
    // A first click on row 3, column 5 stores "3,5" and selects. A second finds the same key,
    // resets the colours and clears it, so a third click selects again.
    const QString key = QString::number(row) + QLatin1Char(',') + QString::number(column);
    if (key != gridState.gLastClickedCell) {
        gridState.gLastClickedCell = key;
        OnMasterGridCellChanged(document, structure, constraints, gridState, scheduler, prompts, host);
    } else {
        ResetGridColours(grid, host.documentHost());
        gridState.gLastClickedCell.clear();
    }
    // The colour reset empties part 3; the olive lesson's hint stays in view.
    if (fixed)
        showFixedLessonHint(host);
}

bool OnMasterGridCellChanged(DocumentState &document, const SchoolStructureState &structure,
                             ConditionState &constraints, MasterGridState &gridState, const SchedulerState &scheduler,
                             Prompts &prompts, GridClickHost &host)
{
    MasterGrid &grid = gridState.gMasterGrid;
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    if (!isBodyCell(row, column) || !grid.contains(row, column))
        return false;
    DocumentHost &window = host.documentHost();
    if (host.lessonFilterWindowOpen()) {
        // The reset has to come before the highlight below, which it would otherwise wipe out.
        ResetGridColours(grid, window);
        ShowPeriodSubjectCount(gridState, structure, host);
        if (grid.text(row, column) != lessoncell::NoLesson)
            grid.setBackground(row, column, colours::SelectedLessonColour);
        return false;
    }
    // Fixed and "不排" cells take no part in an exchange: the colours of an earlier selection are
    // removed and the swap engine is not asked.
    if (grid.background(row, column) == colours::FixedLessonColour
        || grid.text(row, column) == lessoncell::NoLesson) {
        ResetGridColours(grid, window);
        return false;
    }
    if (gridState.gNoLessonMarkingMode || host.fixedLessonWindowOpen())
        return false;
    bool evaluated = false;
    if (IsTimetableLocked(document)) {
        window.setStatusText(swaptext::HintPart, swaptext::LockedHint);
    } else {
        // In the flipped layout the hints still appear, but the engine is not called and the
        // result stays false. The hint is written after the engine has run, so it is the text left
        // in that part.
        if (!gridState.gHeaderFlipped)
            evaluated = HandleSwapSelection(document, structure, constraints, gridState, scheduler, prompts, host);
        window.setStatusText(swaptext::HintPart, swaptext::SwapHint);
    }
    window.setStatusText(swaptext::RightClickPart, swaptext::RightClickHint);
    return evaluated;
}

void OnMasterGridRightClick(MasterGridState &gridState, GridClickHost &host, DocumentGates &gates, int row,
                            int column)
{
    if (rightClickOnGrid(gridState, host, row, column))
        return;
    // The switch back comes before the window opens, so the class timetable starts from a grid in
    // DayColumnsLayout.
    if (gridState.gHeaderFlipped)
        gates.flipHeaders();
    host.documentHost().showClassTimetableWindow();
}

void ShowPeriodSubjectCount(const MasterGridState &gridState, const SchoolStructureState &structure,
                            GridClickHost &host)
{
    const MasterGrid &grid = gridState.gMasterGrid;
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    const QString text = grid.text(row, column);
    QString subject = subjectOf(text);
    // An empty cell has no subject of its own, so the filter window's chosen subject is counted in
    // its place. Without either, the status shows a count of 0.
    if (text.isEmpty() && host.lessonFilterWindowOpen())
        subject = host.lessonFilterSubject();
    int count = 0;
    if (!subject.isEmpty()) {
        int top = row, bottom = row, left = column, right = column;
        // When flipped, one column holds the period for all classes, so the count runs down the
        // body rows of the current column.
        if (gridState.gHeaderFlipped) {
            top = FirstBodyRow;
            bottom = grid.rowCount() - 1;
        } else {
            const int width = DayBlockWidth(grid, EffectiveDaysPerWeek(structure));
            if (width < 1)
                return;
            // Integer division finds the first column of the day's block. With 6 classes per day,
            // column 8 gives (8 - 1) / 6 * 6 + 1 = 7, and the block runs from 7 to 12.
            left = (column - 1) / width * width + 1;
            right = left + width - 1;
        }
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c)
                if (subjectOf(grid.text(r, c)) == subject)
                    ++count;
    }
    host.documentHost().setStatusText(swaptext::CountPart, swaptext::CountHead + QString::number(count)
                                                                + swaptext::CountUnit + subject);
}

} // namespace kelvor
