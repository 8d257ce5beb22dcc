#include "timetable/swap/GridClicks.h"

#include "document/AppState.h"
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

} // namespace

void OnMasterGridClick(AppState &state, Prompts &prompts, GridClickHost &host)
{
    MasterGrid &grid = state.grid.gMasterGrid;
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    if (!isBodyCell(row, column) || !grid.contains(row, column))
        return;
    if (IsTimetableLocked(state.document)) {
        OnMasterGridCellChanged(state, prompts, host);
        return;
    }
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
    if (state.grid.gNoLessonMarkingMode) {
        host.markingClick();
        return;
    }
    const QString key = QString::number(row) + QLatin1Char(',') + QString::number(column);
    if (key != state.grid.gLastClickedCell) {
        state.grid.gLastClickedCell = key;
        OnMasterGridCellChanged(state, prompts, host);
    } else {
        ResetGridColours(state.grid.gMasterGrid, host.documentHost());
        state.grid.gLastClickedCell.clear();
    }
    // The colour reset empties part 3; the olive lesson's hint stays in view.
    if (fixed)
        showFixedLessonHint(host);
}

bool OnMasterGridCellChanged(AppState &state, Prompts &prompts, GridClickHost &host)
{
    MasterGrid &grid = state.grid.gMasterGrid;
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    if (!isBodyCell(row, column) || !grid.contains(row, column))
        return false;
    DocumentHost &window = host.documentHost();
    if (host.lessonFilterWindowOpen()) {
        ResetGridColours(state.grid.gMasterGrid, window);
        ShowPeriodSubjectCount(state.grid, state.structure, host);
        if (grid.text(row, column) != lessoncell::NoLesson)
            grid.setBackground(row, column, colours::SelectedLessonColour);
        return false;
    }
    if (grid.background(row, column) == colours::FixedLessonColour
        || grid.text(row, column) == lessoncell::NoLesson) {
        ResetGridColours(state.grid.gMasterGrid, window);
        return false;
    }
    if (state.grid.gNoLessonMarkingMode || host.fixedLessonWindowOpen())
        return false;
    bool evaluated = false;
    if (IsTimetableLocked(state.document)) {
        window.setStatusText(swaptext::HintPart, swaptext::LockedHint);
    } else {
        if (!state.grid.gHeaderFlipped)
            evaluated = HandleSwapSelection(state, prompts, host);
        window.setStatusText(swaptext::HintPart, swaptext::SwapHint);
    }
    window.setStatusText(swaptext::RightClickPart, swaptext::RightClickHint);
    return evaluated;
}

void OnMasterGridRightClick(AppState &state, Prompts &prompts, GridClickHost &host, int row, int column)
{
    if (state.grid.gNoLessonMarkingMode) {
        host.popupFillMenu();
        return;
    }
    if (host.fixedLessonWindowOpen()) {
        if (!state.grid.gMasterGrid.contains(row, column))
            return;
        state.grid.gMasterGrid.setCurrentCell(row, column);
        if (isBodyCell(row, column))
            host.popupFixedLessonMenu();
        return;
    }
    if (state.grid.gHeaderFlipped)
        ToggleHeaderOrientation(state, prompts, host.documentHost());
    host.documentHost().openClassTimetable();
}

void ShowPeriodSubjectCount(const MasterGridState &gridState, const SchoolStructureState &structure,
                            GridClickHost &host)
{
    const MasterGrid &grid = gridState.gMasterGrid;
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    const QString text = grid.text(row, column);
    QString subject = subjectOf(text);
    if (text.isEmpty() && host.lessonFilterWindowOpen())
        subject = host.lessonFilterSubject();
    int count = 0;
    if (!subject.isEmpty()) {
        int top = row, bottom = row, left = column, right = column;
        if (gridState.gHeaderFlipped) {
            top = FirstBodyRow;
            bottom = grid.rowCount() - 1;
        } else {
            const int width = DayBlockWidth(grid, EffectiveDaysPerWeek(structure));
            if (width < 1)
                return;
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
