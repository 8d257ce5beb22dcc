/*
 * Places, fixes, unfixes and removes fixed lessons in the master grid and keeps the number still
 * to fix in step with it. The fixed state is a cell's background colour, and gFixedRemainderList
 * holds, per teacher, class and subject, the weekly periods minus the fixed cells. The record of
 * the window's choice has to stand last in that list, because PlaceChosenLesson counts on the last
 * record; ChooseFixedAssignment and KeepChoiceLast see to that. Edits of the current cell need an
 * unflipped grid with whole day blocks. A change of fixed state ends by setting the modified flag
 * and showing the new fixed count.
 */
#include "scheduler/FixedLessons.h"

#include "document/AppState.h"
#include "document/AssignmentRecord.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/LessonRules.h"
#include "document/LockState.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"
#include "platform/Colour.h"
#include "platform/Prompts.h"
#include "scheduler/AutoScheduleCommand.h"
#include "scheduler/ClearingCommands.h"
#include "scheduler/SchedulerTexts.h"

#include <optional>

namespace kelvor {
namespace {

// Header row with the class label of each body column; a cell's class is read from here.
constexpr int ClassLabelRow = 1;

// Grid actions apply to DayColumnsLayout with whole day blocks only.
int blockWidth(const MasterGridState &grid, const SchoolStructureState &structure)
{
    // 0 means that grid actions do not apply. Callers test for it before they go on, as
    // busyInBlock divides by the width.
    if (grid.gHeaderFlipped)
        return 0;
    return DayBlockWidth(grid.gMasterGrid, EffectiveDaysPerWeek(structure));
}

bool isCurrentBodyCell(const MasterGrid &grid)
{
    const int r = grid.currentRow();
    const int c = grid.currentColumn();
    // The first two tests keep header cells out, and contains() guards the far edges and a missing
    // current cell.
    return r >= FirstBodyRow && c >= FirstBodyColumn && grid.contains(r, c);
}

// Whether a lesson of the teacher stands in row r of the day block of column c, the column
// itself left out.
bool busyInBlock(const MasterGrid &grid, int width, int row, int column, const QString &teacher)
{
    if (teacher.isEmpty())
        return false;
    // Day blocks start at column 1. With width 12, column 15 gives 14 / 12 * 12 + 1 = 13, so
    // columns 13 to 24 are searched.
    const int first = (column - 1) / width * width + 1;
    for (int c = first; c < first + width; ++c) {
        if (c == column)
            continue;
        const auto lesson = ReadLessonCell(grid.text(row, c));
        // A lesson shared by several teachers makes each of them busy.
        if (lesson && NamesTeacher(lesson->teacher, teacher))
            return true;
    }
    return false;
}

// Compares names exactly, since each record belongs to a single teacher. The pointer is good until
// the list is next added to or removed from.
ScheduleRecord *findRecord(QList<ScheduleRecord> &list, const QString &teacher,
                           const QString &className, const QString &subject)
{
    for (ScheduleRecord &record : list)
        if (record.Teacher == teacher && record.ClassName == className && record.Subject == subject)
            return &record;
    return nullptr;
}

// The fixed lessons of one assignment in the grid, as RebuildFixedRemainderList counts them.
int fixedLessonsOf(const MasterGrid &grid, const QString &teacher, const QString &className,
                   const QString &subject)
{
    // Matching through NamesTeacher counts a shared lesson for each of its teachers, in line with
    // followFixedState, which keeps one record per teacher.
    int count = 0;
    ForEachBodyCell(grid, [&](int r, int c) {
        if (!IsFixedLessonCell(grid, r, c) || grid.text(ClassLabelRow, c) != className)
            return;
        const auto lesson = ReadLessonCell(grid.text(r, c));
        if (lesson && lesson->subject == subject && NamesTeacher(lesson->teacher, teacher))
            ++count;
    });
    return count;
}

// The lessons of one assignment in the grid (fixed or not) and in the buffer (under the
// teacher or a pair that names the teacher).
int lessonsInGridAndBuffer(const MasterGrid &grid, const SchedulerState &scheduler, const QString &teacher,
                           const QString &className, const QString &subject)
{
    int count = 0;
    ForEachBodyCell(grid, [&](int r, int c) {
        if (grid.text(ClassLabelRow, c) != className)
            return;
        const auto lesson = ReadLessonCell(grid.text(r, c));
        if (lesson && lesson->subject == subject && NamesTeacher(lesson->teacher, teacher))
            ++count;
    });
    for (const ScheduleRecord &record : scheduler.gUnplacedLessonBuffer) {
        if (!NamesTeacher(record.Teacher, teacher))
            continue;
        // One buffer record can hold several assignments in its Subject, separated by commas; each
        // counts with its own number of periods, and members that do not parse are skipped.
        for (const QString &member : record.Subject.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const auto item = AssignmentItem::parse(member);
            if (item && item->className == className && item->subject == subject && item->periods > 0)
                count += item->periods;
        }
    }
    return count;
}

// Reads the document once, on the first call that needs it.
class LazyDocument {
public:
    // The snapshot is kept for the object's life, so one action works on one state of the
    // document, and an action whose records all exist does not read it.
    explicit LazyDocument(const QString &documentPath) : path_(documentPath) {}
    const DocumentSnapshot &get()
    {
        if (!document_)
            document_.emplace(path_, ProgramDocumentPassword());
        return *document_;
    }

private:
    QString path_;
    std::optional<DocumentSnapshot> document_;
};

// The bookkeeping of a lesson whose fixed state changed by `delta` (-1 fixed, +1 unfixed):
// the record of each of its teachers follows; a missing record is made from the grid (after
// the change) and appended (KeepChoiceLast puts the window's choice back at the end).
void followFixedState(const MasterGrid &grid, SchedulerState &scheduler, LazyDocument &document,
                      const LessonParts &lesson, const QString &className, int delta)
{
    QList<ScheduleRecord> &list = scheduler.gFixedRemainderList;
    for (const QString &teacher : TeacherPartNames(lesson.teacher)) {
        // Known assignments just move by delta, without a look at the document.
        if (ScheduleRecord *record = findRecord(list, teacher, className, lesson.subject)) {
            record->Number += delta;
            continue;
        }
        const AssignmentRecord assignments =
            ParseAssignmentRecord(document.get().read(sections::Teachers, teacher));
        if (assignments.malformed)
            continue;
        const int weekly = AssignedPeriods(assignments, className, lesson.subject);
        // A lesson without a matching assignment gets no record, so it does not show up as
        // something left to fix.
        if (weekly == 0)
            continue;
        ScheduleRecord record;
        record.Teacher = teacher;
        record.Subject = lesson.subject;
        record.ClassName = className;
        // The cell already has its new colour, so delta must not be added as well: 5 weekly
        // periods with 2 cells now fixed give 3.
        record.Number = weekly - fixedLessonsOf(grid, teacher, className, lesson.subject);
        list.append(record);
    }
}

// A changed cell background between white and FixedLessonColour, with its bookkeeping.
// False when nothing changed.
bool setFixedState(MasterGrid &grid, SchedulerState &scheduler, LazyDocument &document, int row, int column,
                   bool fixed)
{
    const ColorRef target = fixed ? colours::FixedLessonColour : colours::White;
    // This test keeps the counts right: fixing a cell twice would otherwise take two off the
    // remainder for one lesson.
    if (grid.background(row, column) == target)
        return false;
    // The colour must be set before followFixedState runs, because a missing record is counted
    // from the grid's fixed cells.
    grid.setBackground(row, column, target);
    if (const auto lesson = ReadLessonCell(grid.text(row, column)))
        followFixedState(grid, scheduler, document, *lesson, grid.text(ClassLabelRow, column), fixed ? -1 : 1);
    return true;
}

// Counts the whole grid afresh instead of adjusting a number, so the text cannot drift from the
// cells.
void showFixedCount(const MasterGrid &grid, WindowFrame &frame)
{
    frame.setStatusText(fixedtext::CountPart, fixedtext::FixedCountHead + QString::number(FixedLessonsInGrid(grid)));
}

// After a change of fixed state: modified, and the fixed count in part 2.
void fixedStateChanged(bool &documentModified, const MasterGrid &grid, WindowFrame &frame)
{
    documentModified = true;
    showFixedCount(grid, frame);
}

// A toggle of 固定课<=>普通课 mode on the current cell; lessons only.
void setCurrentFixedState(DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState,
                          SchedulerState &scheduler, WindowFrame &frame, bool fixed)
{
    MasterGrid &grid = gridState.gMasterGrid;
    // The order matters: the cell's text is read after the test that a current body cell exists.
    if (blockWidth(gridState, structure) == 0 || !isCurrentBodyCell(grid)
        || !ReadLessonCell(grid.text(grid.currentRow(), grid.currentColumn())))
        return;
    LazyDocument snapshot(document.gDocumentPath);
    // A cell that already has the wanted state leaves the document unmodified.
    if (setFixedState(grid, scheduler, snapshot, grid.currentRow(), grid.currentColumn(), fixed))
        fixedStateChanged(document.gDocumentModified, grid, frame);
}

// The work of 取消所有固定课 on a grid in DayColumnsLayout.
void unfixAllLessons(bool &documentModified, MasterGridState &gridState, SchedulerState &scheduler,
                     WindowFrame &frame)
{
    MasterGrid &grid = gridState.gMasterGrid;
    bool changed = false;
    {
        MasterGrid::UpdateBatch batch(grid);
        // Sets the colour directly, without followFixedState, because the whole remainder list is
        // dropped below.
        ForEachFixedCell(grid, [&](int r, int c) {
            grid.setBackground(r, c, colours::White);
            changed = true;
        });
    }
    // Records are not raised one by one; a later choice or fix rebuilds them from the grid. The
    // window takes the empty list as its sign to choose again.
    scheduler.gFixedRemainderList.clear();
    gridState.gFixedCellPositions.clear();
    // Without a fixed cell the document is not marked as modified, though both lists are emptied.
    if (changed)
        fixedStateChanged(documentModified, grid, frame);
}

// False for an empty list as well, which makes PlaceChosenLesson choose again before it touches
// the last record.
bool lastRecordIs(const SchedulerState &scheduler, const FixedChoice &choice)
{
    if (scheduler.gFixedRemainderList.isEmpty())
        return false;
    const ScheduleRecord &last = scheduler.gFixedRemainderList.constLast();
    return last.Teacher == choice.teacher && last.ClassName == choice.className && last.Subject == choice.subject;
}

} // namespace

FixedLessonLists ReadFixedLessonLists(const SchoolStructureState &structure, const DocumentSnapshot &document)
{
    FixedLessonLists lists;
    lists.classes = ClassLabels(SplitGradeNames(document.read(school::ClassSection, school::GradeNamesKey)),
                                structure.gGradeTable);
    lists.subjects = ReadScheduledSubjects(document);
    return lists;
}

void BeginFixedLessonPlacement(MasterGrid &grid, SchedulerState &scheduler, DocumentHost &host)
{
    // Each placement starts with the toggle mode off, so the first clicks place lessons.
    scheduler.gFixedLessonWindowOpen = true;
    scheduler.gFixedToggleMode = false;
    ResetGridColours(grid, host);
    host.setGridPointer(DocumentHost::GridPointer::FixedLessonPlacement);
}

void EndFixedLessonPlacement(MasterGrid &grid, SchedulerState &scheduler, DocumentHost &host)
{
    scheduler.gFixedLessonWindowOpen = false;
    scheduler.gFixedToggleMode = false;
    host.setToolbarPressed(schedtext::FixedLessonButton, false);
    host.setGridPointer(DocumentHost::GridPointer::Normal);
    ResetGridColours(grid, host);
    // Puts the lesson counts back into the status part that showFixedCount used during the
    // placement.
    host.setStatusText(fixedtext::CountPart, LessonCountsText(scheduler));
}

FixedChoice ChooseFixedAssignment(const QString &documentPath, const SchoolStructureState &structure,
                                  MasterGridState &grid, SchedulerState &scheduler, const QString &className,
                                  const QString &subject)
{
    // Reads the document anew for this one call; the other overload lets a caller pass a snapshot
    // it already has.
    return ChooseFixedAssignment(structure, grid, scheduler, DocumentSnapshot(documentPath, ProgramDocumentPassword()),
                                 className, subject);
}

FixedChoice ChooseFixedAssignment(const SchoolStructureState &structure, MasterGridState &grid,
                                  SchedulerState &scheduler, const DocumentSnapshot &document,
                                  const QString &className, const QString &subject)
{
    FixedChoice choice;
    // Set even if no teacher is found. The choice then has an empty teacher with 0 weekly and 0
    // remaining, and PlaceChosenLesson places nothing for it.
    choice.chosen = true;
    choice.className = className;
    choice.subject = subject;
    const QStringList teachers = SplitNameList(document.read(sections::Teachers, sections::TeacherListKey));
    // The first teacher in list order with periods for this class and subject wins; later ones are
    // not looked at.
    for (const QString &teacher : teachers) {
        const AssignmentRecord record = ParseAssignmentRecord(document.read(sections::Teachers, teacher));
        if (record.malformed)
            continue;
        const int weekly = AssignedPeriods(record, className, subject);
        if (weekly == 0)
            continue;
        choice.teacher = teacher;
        choice.weekly = weekly;
        break;
    }
    // The count always follows the grid, so an earlier choice shows what is left of it.
    QList<ScheduleRecord> &list = scheduler.gFixedRemainderList;
    ScheduleRecord record;
    if (ScheduleRecord *found = findRecord(list, choice.teacher, className, subject)) {
        // Copied before removal, since removeAt invalidates the pointer. Taking the record out and
        // appending it below is what brings it to the end.
        record = *found;
        list.removeAt(found - list.data());
    } else {
        record.Teacher = choice.teacher;
        record.Subject = subject;
        record.ClassName = className;
    }
    // With 5 weekly periods and 2 fixed cells, 3 remain. More fixed cells than periods give a
    // negative number, which PlaceChosenLesson treats like 0.
    record.Number = choice.teacher.isEmpty()
                        ? 0
                        : choice.weekly - fixedLessonsOf(grid.gMasterGrid, choice.teacher, className, subject);
    list.append(record);
    choice.remaining = record.Number;
    HighlightFreeSlots(grid, structure, className, choice.teacher);
    return choice;
}

void WhitenOpenCells(MasterGrid &grid)
{
    MasterGrid::UpdateBatch batch(grid);
    ForEachBodyCell(grid, [&](int r, int c) {
        // Fixed cells keep their colour because it is their fixed state; whitening them would
        // unfix them without any bookkeeping.
        if (!IsFixedLessonCell(grid, r, c) && grid.text(r, c) != lessoncell::NoLesson)
            grid.setBackground(r, c, colours::White);
    });
}

void HighlightFreeSlots(MasterGridState &gridState, const SchoolStructureState &structure, const QString &className,
                        const QString &teacher)
{
    const int width = blockWidth(gridState, structure);
    // Leaves before whitening, so a flipped grid keeps its colours.
    if (width == 0)
        return;
    MasterGrid &grid = gridState.gMasterGrid;
    MasterGrid::UpdateBatch batch(grid);
    // Removes the highlights of the previous choice first, since the loop below colours nothing
    // but empty cells of the chosen class.
    WhitenOpenCells(grid);
    for (int c = FirstBodyColumn; c < grid.columnCount(); ++c) {
        if (grid.text(ClassLabelRow, c) != className)
            continue;
        for (int r = FirstBodyRow; r < grid.rowCount(); ++r) {
            if (!grid.text(r, c).isEmpty())
                continue;
            // A slot is blocked when the teacher already stands in another column of the same row
            // and day. For an empty teacher name busyInBlock is false, so each empty cell of the
            // class shows as open.
            grid.setBackground(r, c, busyInBlock(grid, width, r, c, teacher) ? colours::BlockedColour
                                                                              : colours::SwapTargetColour);
        }
    }
}

bool IsTeacherBusyInPeriod(const MasterGridState &gridState, const SchoolStructureState &structure,
                           const QString &teacher)
{
    const int width = blockWidth(gridState, structure);
    const MasterGrid &grid = gridState.gMasterGrid;
    // False also covers a grid or a cell that cannot be judged, so it does not by itself mean the
    // teacher is free.
    if (width == 0 || !isCurrentBodyCell(grid))
        return false;
    return busyInBlock(grid, width, grid.currentRow(), grid.currentColumn(), teacher);
}

// Works as a toggle on the current cell: an empty cell receives the chosen lesson as a fixed one,
// a cell that holds exactly this lesson is emptied into the buffer, and a cell with another text
// is left alone. choice may be replaced on the way, and its remaining count is updated.
void PlaceChosenLesson(DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState,
                       SchedulerState &scheduler, const AssignmentState &assignments, Prompts &prompts,
                       DocumentHost &host, FixedChoice &choice)
{
    MasterGrid &grid = gridState.gMasterGrid;
    if (!choice.chosen || blockWidth(gridState, structure) == 0 || !isCurrentBodyCell(grid))
        return;
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    const QString className = grid.text(ClassLabelRow, column);
    // A click in another class's column, or a list rebuilt behind the window's back, chooses
    // (again) first.
    if (className != choice.className || !lastRecordIs(scheduler, choice))
        choice = ChooseFixedAssignment(document.gDocumentPath, structure, gridState, scheduler, className,
                                       choice.subject);
    // The list cannot be empty here: either its last record matched or ChooseFixedAssignment has
    // just appended one. The reference is used down to the copy into choice.remaining, so the list
    // must not grow or shrink in between.
    ScheduleRecord &record = scheduler.gFixedRemainderList.last();
    if (choice.teacher.isEmpty())
        return;
    const QString lessonText = LessonCellText(choice.subject, choice.teacher);
    const QString &text = grid.text(row, column);
    bool changed = false;
    if (!text.isEmpty()) {
        // The whole text has to match, teacher included, so a lesson of the same subject with
        // another teacher stays.
        if (text != lessonText)
            return;
        // The chosen lesson goes to the buffer; a fixed one counts back to its assignment.
        if (IsFixedLessonCell(grid, row, column))
            ++record.Number;
        // A lesson that was not fixed goes to the buffer without a change to the remainder, since
        // it was never taken off it.
        AddUnplacedLesson(scheduler.gUnplacedLessonBuffer, choice.teacher, className, choice.subject);
        grid.setTextAndBackground(row, column, QString(), colours::White);
        changed = true;
    } else {
        // As many lessons as the week allows are already fixed.
        if (record.Number <= 0)
            return;
        // Tested before the buffer is touched: leaving after TakeUnplacedLesson had taken a lesson
        // would lose it.
        if (IsTeacherBusyInPeriod(gridState, structure, choice.teacher)) {
            prompts.message(fixedtext::ClashMessage);
            return;
        }
        // A waiting lesson is used first. With none waiting, a new one is made while grid and
        // buffer hold fewer than the week needs: with 5 weekly and 4 present it is placed. With 5
        // ordinary lessons in the grid and none fixed, the remainder is still 5, yet nothing may
        // be added; the remainder alone would not catch that.
        if (!TakeUnplacedLesson(scheduler.gUnplacedLessonBuffer, choice.teacher, className, choice.subject)
            && lessonsInGridAndBuffer(grid, scheduler, choice.teacher, className, choice.subject) >= choice.weekly) {
            prompts.message(fixedtext::AllPlacedMessage);
            return;
        }
        // Writes the fixed colour itself, so the remainder is lowered here by hand and not through
        // setFixedState.
        grid.setTextAndBackground(row, column, lessonText, colours::FixedLessonColour);
        --record.Number;
        changed = true;
    }
    choice.remaining = record.Number;
    if (changed) {
        // The buffer and the cells have both changed by now, so the lesson totals are counted
        // again.
        RecountLessons(scheduler, gridState, assignments);
        fixedStateChanged(document.gDocumentModified, grid, host);
    }
}

void FixCurrentLesson(DocumentState &document, const SchoolStructureState &structure, MasterGridState &grid,
                      SchedulerState &scheduler, DocumentHost &host)
{
    setCurrentFixedState(document, structure, grid, scheduler, host, true);
}

void UnfixCurrentLesson(DocumentState &document, const SchoolStructureState &structure, MasterGridState &grid,
                        SchedulerState &scheduler, DocumentHost &host)
{
    setCurrentFixedState(document, structure, grid, scheduler, host, false);
}

void CopyCellFormat(DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState,
                    SchedulerState &scheduler, DocumentHost &host, CopyDirection direction)
{
    // A locked timetable gives a hint in the status bar, not a message box, and is tested before
    // anything else.
    if (IsTimetableLocked(document)) {
        host.setStatusText(3, lockstate::GridLockedHint);
        return;
    }
    MasterGrid &grid = gridState.gMasterGrid;
    if (blockWidth(gridState, structure) == 0 || !isCurrentBodyCell(grid))
        return;
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    const ColorRef colour = grid.background(row, column);
    // A cell in a highlight colour is neither fixed nor ordinary, so it has no state to copy.
    if (colour != colours::White && colour != colours::FixedLessonColour)
        return;
    const bool fixed = colour == colours::FixedLessonColour;
    // The run of cells in order, and whether it stops before a cell that already has the colour.
    QList<std::pair<int, int>> run;
    bool stopRule = false;
    switch (direction) {
    case CopyDirection::Up:
        // Up and Down visit all cells on their side, so the order within the run makes no
        // difference.
        for (int r = FirstBodyRow; r < row; ++r)
            run.append({r, column});
        break;
    case CopyDirection::Down:
        for (int r = row + 1; r < grid.rowCount(); ++r)
            run.append({r, column});
        break;
    case CopyDirection::Left:
        // Left and Right walk outwards from the current cell, because the stop rule depends on
        // which cell is met first.
        for (int c = column - 1; c >= FirstBodyColumn; --c)
            run.append({row, c});
        stopRule = true;
        break;
    case CopyDirection::Right:
        for (int c = column + 1; c < grid.columnCount(); ++c)
            run.append({row, c});
        stopRule = true;
        break;
    }
    LazyDocument snapshot(document.gDocumentPath);
    bool changed = false;
    {
        MasterGrid::UpdateBatch batch(grid);
        for (const auto &[r, c] : run) {
            const ColorRef before = grid.background(r, c);
            // Copying a fixed cell in column 5 to the right over lessons, with 6 and 7 white, 8
            // fixed and 9 white, fixes 6 and 7 and ends at 8; column 9 stays ordinary. The test
            // comes before the lesson test, so an empty cell of the same colour ends the run too.
            if (stopRule && before == colour)
                break;
            // Cells in other colours are passed over without ending the run.
            if (before != colours::White && before != colours::FixedLessonColour)
                continue;
            if (!ReadLessonCell(grid.text(r, c)))
                continue;
            // setFixedState stands before the ||, or the cells after the first change would be
            // skipped.
            changed = setFixedState(grid, scheduler, snapshot, r, c, fixed) || changed;
        }
    }
    if (changed)
        fixedStateChanged(document.gDocumentModified, grid, host);
}

void CancelAllFixedLessons(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                           Prompts &prompts, DocumentHost &host, DocumentGates &gates)
{
    // The lock is tested first, so a refused command does not switch the layout either.
    if (RefuseWhenLocked(document, prompts) || !BringGridToDayColumns(gridState, gates))
        return;
    unfixAllLessons(document.gDocumentModified, gridState, scheduler, host);
}

void DeleteAllFixedLessons(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                           const AssignmentState &assignments, Prompts &prompts, DocumentHost &host,
                           DocumentGates &gates)
{
    ClearFixedLessons(document, gridState, scheduler, assignments, prompts, host, gates);
}

int FixedLessonsInGrid(const MasterGrid &grid)
{
    int count = 0;
    ForEachBodyCell(grid, [&](int r, int c) {
        // A cell with the fixed colour but no readable lesson is not counted.
        if (IsFixedLessonCell(grid, r, c) && ReadLessonCell(grid.text(r, c)))
            ++count;
    });
    return count;
}

void KeepChoiceLast(SchedulerState &scheduler, const FixedChoice &choice)
{
    QList<ScheduleRecord> &list = scheduler.gFixedRemainderList;
    // Nothing to do when the record is already last, which is the usual state after choosing.
    if (!choice.chosen || list.isEmpty() || lastRecordIs(scheduler, choice))
        return;
    // If the record is gone, the list stays as it is, and the next PlaceChosenLesson sees the
    // mismatch and chooses again.
    if (ScheduleRecord *found = findRecord(list, choice.teacher, choice.className, choice.subject))
        list.move(found - list.data(), list.size() - 1);
}

int RemainingOfChoice(const SchedulerState &scheduler, const FixedChoice &choice)
{
    for (const ScheduleRecord &record : scheduler.gFixedRemainderList)
        if (record.Teacher == choice.teacher && record.ClassName == choice.className
            && record.Subject == choice.subject)
            return record.Number;
    // With no record left, for instance after the list was cleared, the last known number is kept.
    return choice.remaining;
}

} // namespace kelvor
