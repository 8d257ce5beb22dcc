/*
 * Turns a click on the class view into at most one lesson move, followed by a new selection.
 * OnViewCellClicked filters the click and reads the adopted conditions, moveCheck judges the click
 * against the stored gViewSelection, then move or a refill of the view runs where needed, and
 * select evaluates the cell that ends up current. The selection links one click to the next: it
 * carries the targets together with the master grid's revision and the buffer they were worked out
 * for, and a difference in either voids it. Lessons live in the master grid and the scheduler's
 * buffer; the view is refilled from them after a move.
 */
#include "views/ViewPlacement.h"

#include "conditions/ConditionRecords.h"
#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/LessonRules.h"
#include "platform/Colour.h"
#include "scheduler/ScheduleConditions.h"
#include "timetable/swap/GridClickHost.h"
#include "timetable/swap/GridClicks.h"
#include "timetable/swap/SwapEngine.h"
#include "views/TimetableView.h"
#include "views/ViewChecks.h"
#include "views/ViewTexts.h"

namespace kelvor {
namespace {

// Row first, then column: row 3, column 2 gives "3,2". The comma keeps row 1, column 12 apart from
// row 11, column 2.
QString cellKey(int row, int column)
{
    return QString::number(row) + u',' + QString::number(column);
}

// The master grid column of the class shown in day d; 0 when it is not there.
int masterColumnOf(const TimetableViewState &viewState, const MasterGridState &gridState, const ViewGeometry &g,
                   int day)
{
    // The computed column counts only if its heading in master row 1 still names the class shown.
    // Callers must treat 0 as no column and not read or write there.
    const int column = g.masterColumn(viewState.gViewEntityIndex, day);
    return gridState.gMasterGrid.text(1, column) == viewState.gViewName ? column : 0;
}

// All three outcomes end in a selection of a cell; Move changes the timetable first, and Stale
// refills the view first, so that the texts are current.
enum class MoveCheck { None, Move, Stale };

// Whether the click on (row, column) moves the selected lesson there. Stale when the texts
// no longer match what was selected.
MoveCheck moveCheck(const TimetableViewState &viewState, const MasterGridState &gridState,
                    const SchedulerState &scheduler, const ViewGeometry &g, int row, int column)
{
    // Targets hold for one class and one state of grid and buffer, so a differing revision or
    // buffer leaves nothing to move. A click on the selected cell itself is no move either.
    const ViewSelection &s = viewState.gViewSelection;
    if (!s.active || s.className != viewState.gViewName || s.gridRevision != gridState.gMasterGrid.revision()
        || s.buffer != scheduler.gUnplacedLessonBuffer || (s.row == row && s.column == column))
        return MoveCheck::None;
    const MasterGrid &master = gridState.gMasterGrid;
    const bool fromBuffer = s.column == g.bufferColumn();
    const bool toBuffer = column == g.bufferColumn();
    const int fromMaster = fromBuffer ? 0 : masterColumnOf(viewState, gridState, g, s.column);
    // Period p stands in master row p + 1, under the class names of row 1; hence the + 1 at each
    // access to the master grid.
    const int fromPeriod = g.periodOfRow(s.row);
    // The targets list day cells only, so the buffer cell needs a rule of its own.
    if (toBuffer) {
        // Into an empty buffer cell: a lesson of a day column that is not fixed.
        if (fromBuffer || fromMaster == 0 || !viewState.gViewGrid.text(row, column).isEmpty() || !ReadLessonCell(s.text)
            || master.background(fromPeriod + 1, fromMaster) == colours::FixedLessonColour)
            return MoveCheck::None;
    } else if (!s.targets.contains(QPoint(column, row))) {
        // Targets are points with the column as x and the row as y: row 4 of day 2 is QPoint(2,
        // 4).
        return MoveCheck::None;
    }
    // The texts as grid and buffer hold them now.
    if (fromBuffer) {
        // A buffered lesson only has to be in the class's buffer list, at whatever place; a day
        // lesson must still stand in its own cell.
        if (!BufferedLessonsOf(scheduler, viewState.gViewName).contains(s.text))
            return MoveCheck::Stale;
    } else if (fromMaster == 0 || master.text(fromPeriod + 1, fromMaster) != s.text) {
        return MoveCheck::Stale;
    }
    // move writes the view's text of the clicked cell back into the source cell. Were that text
    // out of date, the lesson really standing in the target would be overwritten and lost.
    if (!toBuffer) {
        const int toMaster = masterColumnOf(viewState, gridState, g, column);
        if (toMaster == 0 || master.text(g.periodOfRow(row) + 1, toMaster) != viewState.gViewGrid.text(row, column))
            return MoveCheck::Stale;
    }
    return MoveCheck::Move;
}

// The move of the selected lesson to (row, column): grid, buffer, counts, SwapLog. The view
// cell that holds the moved lesson afterwards.
QPoint move(DocumentState &document, TimetableViewState &viewState, MasterGridState &gridState,
            const SchoolStructureState &structure, SchedulerState &scheduler, const ViewGeometry &g, int row,
            int column)
{
    const ViewSelection s = viewState.gViewSelection;
    const QString &className = viewState.gViewName;
    const bool fromBuffer = s.column == g.bufferColumn();
    const bool toBuffer = column == g.bufferColumn();
    const QString moving = s.text;                            // Tp
    const QString displaced = viewState.gViewGrid.text(row, column); // Tq
    MasterGrid &master = gridState.gMasterGrid;
    // Taken before the counts change, so the state before the move decides. Placing the last
    // buffered lesson (count 1 to 0) is not logged, while taking a lesson out of a full timetable
    // (0 to 1) is.
    const bool logging = scheduler.gUnplacedLessonCount == 0;

    // The source cell gets the displaced text, which makes a swap, or an empty text if the target
    // was free. For a move into the buffer moveCheck has required an empty cell, so this clears
    // the source.
    if (!fromBuffer)
        master.setText(g.periodOfRow(s.row) + 1, masterColumnOf(viewState, gridState, g, s.column), displaced);
    if (!toBuffer)
        master.setText(g.periodOfRow(row) + 1, masterColumnOf(viewState, gridState, g, column), moving);
    // Exchanging two equal texts leaves the grid as it was, so there is nothing to log.
    if (logging && moving != displaced) {
        LogSwappedLesson(gridState, displaced, className);
        LogSwappedLesson(gridState, moving, className);
    }
    // One count step for each lesson that crosses into or out of the buffer.
    auto enter = [&](const QString &text) {
        // An empty displaced text does not read as a lesson, so a move onto a free cell adds
        // nothing to the buffer.
        if (const auto lesson = ReadLessonCell(text)) {
            AddUnplacedLesson(scheduler.gUnplacedLessonBuffer, lesson->teacher, className, lesson->subject);
            ++scheduler.gUnplacedLessonCount;
            --scheduler.gPlacedLessonCount;
        }
    };
    // The counts step only if the lesson was really taken out of the buffer, which keeps them in
    // line with its content.
    auto leave = [&](const QString &text) {
        if (const auto lesson = ReadLessonCell(text); lesson
            && TakeUnplacedLesson(scheduler.gUnplacedLessonBuffer, lesson->teacher, className, lesson->subject)) {
            --scheduler.gUnplacedLessonCount;
            ++scheduler.gPlacedLessonCount;
        }
    };
    // With 3 lessons unplaced, placing one on a free cell leaves 2 and raises the placed count by
    // 1; placing it on an occupied cell goes 3, 2, 3 and leaves both counts as they were. A move
    // between two day cells changes neither.
    if (fromBuffer) {
        leave(moving);
        enter(displaced);
    } else if (toBuffer) {
        enter(moving);
    }
    document.gDocumentModified = true;

    // Runs after grid and buffer are both written, since the view is filled from them.
    FillClassView(viewState, gridState, structure, scheduler);
    if (!toBuffer)
        return QPoint(column, row);
    // After the refill the lesson may stand in another buffer row than the one clicked, so it is
    // searched by its text. The rows 1 to periods + 1 include the noon row, which holds no lesson;
    // the clicked cell is the fallback.
    for (int r = 1; r <= g.periods + 1; ++r)
        if (r != g.noonRow() && viewState.gViewGrid.text(r, column) == moving)
            return QPoint(column, r);
    return QPoint(column, row);
}

// The selection of the cell: its evaluation, its colours, and what a second click may do.
void select(DocumentState &document, const SchoolStructureState &structure, ConditionState &constraints,
            MasterGridState &gridState, const SchedulerState &scheduler, TimetableViewState &viewState,
            Prompts &prompts, GridClickHost &host, const ViewGeometry &g, int row, int column,
            const QList<ScheduleRecord> &teacherRules)
{
    MasterGrid &view = viewState.gViewGrid;
    MasterGrid &master = gridState.gMasterGrid;
    ResetViewColours(viewState);
    ViewSelection selection;
    selection.active = true;
    selection.row = row;
    selection.column = column;
    selection.text = view.text(row, column);
    selection.className = viewState.gViewName;
    if (column == g.bufferColumn()) {
        gridState.gBlockedReasonList.clear();
        ResetGridColours(master, host.documentHost());
        view.setBackground(row, column, colours::SelectedLessonColour);
        // An empty buffer cell is selected too, but without targets, so the next click cannot move
        // anything out of it.
        if (const auto lesson = ReadLessonCell(selection.text))
            selection.targets = EvaluateBufferedLesson(viewState, gridState, structure, *lesson, teacherRules);
    } else {
        // The master grid's own selection evaluates the lesson; its colours come back. Only
        // that evaluation makes targets: light blue left by another window (the fixed-lesson
        // window's free periods) is no place for this lesson.
        const int masterColumn = masterColumnOf(viewState, gridState, g, column);
        bool evaluated = false;
        if (masterColumn > 0) {
            // The handler is passed no cell, so the master grid's current cell has to be set
            // before the call.
            master.setCurrentCell(g.periodOfRow(row) + 1, masterColumn);
            evaluated =
                OnMasterGridCellChanged(document, structure, constraints, gridState, scheduler, prompts, host);
        }
        MasterGrid::UpdateBatch batch(view);
        for (int day = 1; day <= g.days; ++day) {
            const int dayColumn = masterColumnOf(viewState, gridState, g, day);
            if (dayColumn == 0)
                continue;
            for (int period = 1; period <= g.periods; ++period) {
                const ColorRef colour = master.background(period + 1, dayColumn);
                view.setBackground(g.viewRow(period), day, colour);
                if (evaluated && colour == colours::SwapTargetColour)
                    selection.targets.append(QPoint(day, g.viewRow(period)));
            }
        }
    }
    // Stamped last, so that the selection matches the grid as the evaluation left it.
    selection.gridRevision = master.revision();
    selection.buffer = scheduler.gUnplacedLessonBuffer;
    viewState.gViewSelection = selection;
}

} // namespace

void OnViewCellClicked(DocumentState &document, const SchoolStructureState &structure, ConditionState &constraints,
                       MasterGridState &gridState, SchedulerState &scheduler, TimetableViewState &viewState,
                       Prompts &prompts, GridClickHost &host)
{
    if (viewState.gViewMode != ViewMode::Class)
        return;
    MasterGrid &view = viewState.gViewGrid;
    const int row = view.currentRow();
    const int column = view.currentColumn();
    const ViewGeometry g = ViewGeometryOf(gridState, structure);
    if (row < 1 || column < 1 || !view.contains(row, column) || row == g.noonRow())
        return;
    const QString key = cellKey(row, column);
    // Stands before the lock test so that a selection can still be cancelled on a locked
    // timetable.
    if (key == viewState.gViewLastClickedCell) {
        ResetViewColours(viewState);
        ResetGridColours(gridState.gMasterGrid, host.documentHost());
        viewState.gViewLastClickedCell.clear();
        EndViewSelection(viewState);
        return;
    }
    // The view must have the size the geometry expects: a heading row and the noon row beside the
    // periods, a heading column and the buffer beside the days. With 7 periods and 5 days that is
    // 9 rows and 7 columns.
    if (IsTimetableLocked(document) || !g.usable() || view.rowCount() != g.periods + 2
        || view.columnCount() != g.days + 2)
        return;

    const DocumentSnapshot snapshot(document.gDocumentPath, ProgramDocumentPassword());
    const QList<ScheduleRecord> teacherRules =
        ReadViewTeacherRules(snapshot.read(conditions::Section, conditions::TeacherListKey));
    // EvaluateBufferedLesson has no parameter for the subject rules, so they are put into
    // viewState before select runs.
    viewState.gViewSubjectRules = ParseSubjectConditions(
        AdoptedConditionEntries(snapshot.read(conditions::Section, conditions::SubjectListKey)).join(u'|'));

    QPoint selected(column, row);
    switch (moveCheck(viewState, gridState, scheduler, g, row, column)) {
    case MoveCheck::Move:
        selected = move(document, viewState, gridState, structure, scheduler, g, row, column);
        host.documentHost().setStatusText(viewtext::CountsPart, ViewMoveCountsText(scheduler));
        break;
    case MoveCheck::Stale:
        // A stale click moves nothing: the view is refilled and the clicked cell selected with its
        // current text, so a move takes another click.
        FillClassView(viewState, gridState, structure, scheduler);
        break;
    case MoveCheck::None:
        break;
    }
    // The cell holding the moved lesson is selected at once, so the next click on a target can
    // move the same lesson on.
    view.setCurrentCell(selected.y(), selected.x());
    select(document, structure, constraints, gridState, scheduler, viewState, prompts, host, g, selected.y(),
           selected.x(), teacherRules);
    // Keeps the cell selected, which after a move into the buffer may differ from the one clicked;
    // clicking it again cancels.
    viewState.gViewLastClickedCell = cellKey(selected.y(), selected.x());
}

// With 56 placed and 4 unplaced the text is "已排:56节 未排4节".
QString ViewMoveCountsText(const SchedulerState &scheduler)
{
    return viewtext::StatusPlaced + QString::number(scheduler.gPlacedLessonCount) + viewtext::StatusUnplaced
           + QString::number(scheduler.gUnplacedLessonCount) + viewtext::StatusTail;
}

} // namespace kelvor
