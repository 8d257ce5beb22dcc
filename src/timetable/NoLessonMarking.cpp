/*
 * Switches cells of the master grid between "不排" on grey and empty on white, one at a time by a
 * click, along a row by a fill, or all at once when the settings are deleted. The click and the
 * fill pass the same test of lock, layout and position, and neither overwrites a lesson. The mode
 * flag only drives the toolbar, the menu and the pointer here; the marks themselves live in the
 * grid's text and background, and a change to them sets gDocumentModified.
 */
#include "timetable/NoLessonMarking.h"

#include "document/AppState.h"
#include "document/DocumentGates.h"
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
bool mayMark(const DocumentState &document, const MasterGridState &gridState, int row, int column)
{
    // The row and column tests keep the header row and label column out, and contains() rejects a
    // current cell beyond the grid's edge.
    return !IsTimetableLocked(document) && !gridState.gHeaderFlipped && row >= FirstBodyRow
           && column >= FirstBodyColumn && gridState.gMasterGrid.contains(row, column);
}

int fill(DocumentState &document, MasterGridState &gridState, int step)
{
    MasterGrid &grid = gridState.gMasterGrid;
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    if (!mayMark(document, gridState, row, column))
        return 0;
    const QString start = grid.text(row, column);
    if (isLesson(start))
        return 0;
    // The start cell only supplies the state and is not rewritten, so an empty start clears marks
    // and a "不排" start sets them.
    const bool marked = start == lessoncell::NoLesson;
    int changed = 0;
    MasterGrid::UpdateBatch batch(grid);
    // With "不排" in column 3, empty cells in 4 and 5 and a lesson in 6, a step of 1 marks 4 and 5,
    // stops at 6 and returns 2. A step of -1 runs the same loop down to FirstBodyColumn.
    for (int k = column + step; k >= FirstBodyColumn && k < grid.columnCount(); k += step) {
        const QString text = grid.text(row, k);
        if (text == start || isLesson(text) || text.contains(QStringLiteral("\r\n")))
            break;
        setMarked(grid, row, k, marked);
        ++changed;
    }
    // A fill that stops at its first neighbour leaves the modified flag as it was.
    if (changed > 0)
        document.gDocumentModified = true;
    return changed;
}

} // namespace

void EndNoLessonMarking(MasterGridState &gridState, DocumentHost &host)
{
    host.setToolbarPressed(gridtext::NoLessonMarkingToolbarButton, false);
    host.setGridPointer(DocumentHost::GridPointer::Normal);
    gridState.gNoLessonMarkingMode = false;
    host.setMenuChecked(gridtext::NoLessonMarkingMenuItem, false);
}

void ToggleNoLessonMarking(const DocumentState &document, MasterGridState &gridState, Prompts &prompts,
                           DocumentHost &host, DocumentGates &gates)
{
    if (!gates.requireDocument() || !gates.requireGradeNames())
        return;
    // Switching off stays possible: the toolbar has released button 11 already.
    if (!gridState.gNoLessonMarkingMode && IsTimetableLocked(document)) {
        prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return;
    }
    host.showPage(gridtext::MasterGridPage);
    // When the layout switch does not succeed, the mode and its indicators stay unchanged, because
    // marks may only change in DayColumnsLayout.
    if (!BringGridToDayColumns(gridState, gates))
        return;
    if (gridState.gNoLessonMarkingMode) {
        EndNoLessonMarking(gridState, host);
        return;
    }
    host.setToolbarPressed(gridtext::NoLessonMarkingToolbarButton, true);
    host.setMenuChecked(gridtext::NoLessonMarkingMenuItem, true);
    gridState.gNoLessonMarkingMode = true;
    prompts.message(markingtext::StartHint, MessageIcon::Information);
    host.setGridPointer(DocumentHost::GridPointer::NoLessonMarking);
}

bool MarkNoLessonCell(DocumentState &document, MasterGridState &gridState)
{
    MasterGrid &grid = gridState.gMasterGrid;
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    if (!mayMark(document, gridState, row, column))
        return false;
    const QString text = grid.text(row, column);
    if (isLesson(text))
        return false;
    // The new state is the opposite of the old one: past the lesson test the text is either empty
    // or "不排".
    setMarked(grid, row, column, text.isEmpty());
    document.gDocumentModified = true;
    return true;
}

int FillRight(DocumentState &document, MasterGridState &gridState)
{
    return fill(document, gridState, 1);
}

int FillLeft(DocumentState &document, MasterGridState &gridState)
{
    return fill(document, gridState, -1);
}

void DeleteNoLessonSettings(DocumentState &document, MasterGridState &gridState, Prompts &prompts,
                            DocumentGates &gates)
{
    if (!gates.requireDocument())
        return;
    if (IsTimetableLocked(document)) {
        prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return;
    }
    if (!prompts.ask(markingtext::DeleteQuestion, MessageIcon::Information))
        return;
    // The stored section goes first and the grid follows only after a successful commit. A failed
    // write therefore leaves the marks on screen, in line with what the document still holds.
    DocumentBatch batch(document.gDocumentPath, ProgramDocumentPassword());
    batch.removeSection(sections::NoLessonSlots);
    if (!batch.commit()) {
        prompts.message(markingtext::DeleteFailedMessage, MessageIcon::Warning);
        return;
    }
    // The grid would store its marks again at the next save: open them too.
    BringGridToDayColumns(gridState, gates);
    MasterGrid &grid = gridState.gMasterGrid;
    MasterGrid::UpdateBatch update(grid);
    ForEachBodyCell(grid, [&](int r, int c) {
        if (grid.text(r, c) == lessoncell::NoLesson)
            setMarked(grid, r, c, false);
    });
    // The snapshot keeps its own copies of the cell texts, so "不排" is emptied there as well;
    // otherwise the two would disagree about which cells are open.
    for (QStringList &column : gridState.gGridSnapshot)
        for (QString &text : column)
            if (text == lessoncell::NoLesson)
                text.clear();
    document.gDocumentModified = true;
}

} // namespace kelvor
