#include "timetable/NoLessonMarking.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/TimetableSections.h"
#include "platform/Prompts.h"

namespace kelvor {
namespace {

bool isLesson(const QString &text)
{
    return !text.isEmpty() && text != lessoncell::NoLesson;
}

// The state a cell takes: "不排" on grey, or empty on white.
void setMarked(MasterGrid &grid, int row, int column, bool marked)
{
    if (marked)
        grid.setTextAndBackground(row, column, lessoncell::NoLesson, colours::NoLessonColour);
    else
        grid.setTextAndBackground(row, column, QString(), colours::White);
}

// Where marks may change: an unlocked timetable in DayColumnsLayout, a body cell.
bool mayMark(const AppState &state, int row, int column)
{
    return !IsTimetableLocked(state.document) && !state.grid.gHeaderFlipped && row >= FirstBodyRow
           && column >= FirstBodyColumn && state.grid.gMasterGrid.contains(row, column);
}

int fill(AppState &state, int step)
{
    MasterGrid &grid = state.grid.gMasterGrid;
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    if (!mayMark(state, row, column))
        return 0;
    const QString start = grid.text(row, column);
    if (isLesson(start))
        return 0;
    const bool marked = start == lessoncell::NoLesson;
    int changed = 0;
    MasterGrid::UpdateBatch batch(grid);
    for (int k = column + step; k >= FirstBodyColumn && k < grid.columnCount(); k += step) {
        const QString text = grid.text(row, k);
        if (text == start || isLesson(text) || text.contains(QStringLiteral("\r\n")))
            break;
        setMarked(grid, row, k, marked);
        ++changed;
    }
    if (changed > 0)
        state.document.gDocumentModified = true;
    return changed;
}

} // namespace

void EndNoLessonMarking(AppState &state, DocumentHost &host)
{
    host.setToolbarPressed(gridtext::NoLessonMarkingToolbarButton, false);
    host.setGridPointer(DocumentHost::GridPointer::Normal);
    state.grid.gNoLessonMarkingMode = false;
    host.setMenuChecked(gridtext::NoLessonMarkingMenuItem, false);
}

void ToggleNoLessonMarking(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!RequireDocument(state, prompts, host))
        return;
    if (!RequireGradeNames(state, prompts, host))
        return;
    // Switching off stays possible: the toolbar has released button 11 already.
    if (!state.grid.gNoLessonMarkingMode && IsTimetableLocked(state.document)) {
        prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return;
    }
    host.showPage(gridtext::MasterGridPage);
    if (!BringGridToDayColumns(state, prompts, host))
        return;
    if (state.grid.gNoLessonMarkingMode) {
        EndNoLessonMarking(state, host);
        return;
    }
    host.setToolbarPressed(gridtext::NoLessonMarkingToolbarButton, true);
    host.setMenuChecked(gridtext::NoLessonMarkingMenuItem, true);
    state.grid.gNoLessonMarkingMode = true;
    prompts.message(markingtext::StartHint, MessageIcon::Information);
    host.setGridPointer(DocumentHost::GridPointer::NoLessonMarking);
}

bool MarkNoLessonCell(AppState &state)
{
    MasterGrid &grid = state.grid.gMasterGrid;
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    if (!mayMark(state, row, column))
        return false;
    const QString text = grid.text(row, column);
    if (isLesson(text))
        return false;
    setMarked(grid, row, column, text.isEmpty());
    state.document.gDocumentModified = true;
    return true;
}

int FillRight(AppState &state)
{
    return fill(state, 1);
}

int FillLeft(AppState &state)
{
    return fill(state, -1);
}

void DeleteNoLessonSettings(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!RequireDocument(state, prompts, host))
        return;
    if (IsTimetableLocked(state.document)) {
        prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return;
    }
    if (!prompts.ask(markingtext::DeleteQuestion, MessageIcon::Information))
        return;
    DocumentBatch batch(state.document.gDocumentPath, ProgramDocumentPassword());
    batch.removeSection(sections::NoLessonSlots);
    if (!batch.commit()) {
        prompts.message(markingtext::DeleteFailedMessage, MessageIcon::Warning);
        return;
    }
    // The grid would store its marks again at the next save: open them too.
    BringGridToDayColumns(state, prompts, host);
    MasterGrid &grid = state.grid.gMasterGrid;
    MasterGrid::UpdateBatch update(grid);
    ForEachBodyCell(grid, [&](int r, int c) {
        if (grid.text(r, c) == lessoncell::NoLesson)
            setMarked(grid, r, c, false);
    });
    for (QStringList &column : state.grid.gGridSnapshot)
        for (QString &text : column)
            if (text == lessoncell::NoLesson)
                text.clear();
    state.document.gDocumentModified = true;
}

} // namespace kelvor
