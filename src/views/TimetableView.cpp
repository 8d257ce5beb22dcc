/*
 * Builds the week of one class or one teacher from the master grid and keeps its name, index,
 * counts and selection in TimetableViewState. PrepareTimetableView comes first, since it brings
 * the master grid into day columns and sets the mode; InitTimetableView then sizes the view grid
 * and picks whom to show. Choosing, stepping and switching change the name, index or mode and go
 * through the same fill. The geometry is worked out anew from the master grid on each use, and a
 * fill leaves the lesson cells empty when the view was built for another size.
 */
#include "views/TimetableView.h"

#include "assignments/TeacherListReader.h"
#include "conditions/ConditionRecords.h"
#include "document/DocumentCommands.h"
#include "document/DocumentGates.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/AssignmentFormat.h"
#include "document/LessonCell.h"
#include "document/LessonRules.h"
#include "document/SchoolStructure.h"
#include "platform/Colour.h"
#include "platform/Prompts.h"
#include "scheduler/ScheduleConditions.h"
#include "timetable/swap/SwapChecks.h"
#include "views/ViewTexts.h"

#include <algorithm>

namespace kelvor {
namespace {

// These two colours describe the lesson cell itself, while the others are passing highlights that
// ResetViewColours may whiten.
bool keepsColour(ColorRef colour)
{
    return colour == colours::NoLessonColour || colour == colours::FixedLessonColour;
}

// The first master grid column whose row-1 text is the class; 0 when there is none.
int firstColumnOfClass(const MasterGrid &grid, const QString &className)
{
    // With day columns the classes repeat in each day block, so the first match lies in the first
    // block and its column serves as the class index. With 8 classes, the third class stands in
    // columns 3, 11, 19 and so on, and 3 is returned. Column 0 is not searched, which leaves 0
    // free for "not found".
    for (int m = 1; m < grid.columnCount(); ++m)
        if (grid.text(1, m) == className)
            return m;
    return 0;
}

// The school has a grade, a class and a period: the view has something to show. The periods
// are the grid's rows, or the school's periods per day while the grid is flipped.
bool schoolReadyForView(const QString &documentPath, const SchoolStructureState &structure,
                        const MasterGridState &gridState)
{
    const DocumentSnapshot document(documentPath, ProgramDocumentPassword());
    const QStringList grades = SplitGradeNames(document.read(school::ClassSection, school::GradeNamesKey));
    // Rows 0 and 1 of the master grid lie above the first period, so 9 rows mean 7 periods. The
    // rows of a flipped grid do not stand for periods, hence the school's own figure.
    const int periods = gridState.gHeaderFlipped ? structure.gMaxDailyPeriods.PeriodsPerDay
                                                 : gridState.gMasterGrid.rowCount() - 2;
    return !grades.isEmpty() && !ClassLabels(grades, structure.gGradeTable).isEmpty() && periods >= 1;
}

} // namespace

int ViewGeometry::periodOfRow(int row) const
{
    // With 4 morning periods out of 7 the noon row is 5: row 4 is period 4, row 6 is period 5, row
    // 8 is period 7, and rows 0, 5 and 9 give 0.
    if (row < 1 || row == noonRow() || row > periods + 1)
        return 0;
    const int period = row <= morning ? row : row - 1;
    // Matters for a geometry whose morning is longer than its periods, which ViewGeometryOf rules
    // out by its clamp but a ViewGeometry filled by hand does not.
    return period <= periods ? period : 0;
}

ViewGeometry ViewGeometryOf(const MasterGridState &gridState, const SchoolStructureState &structure)
{
    ViewGeometry g;
    const MasterGrid &grid = gridState.gMasterGrid;
    g.days = EffectiveDaysPerWeek(structure);
    // Never below 0, since std::clamp in the next line needs its upper bound to be no less than
    // its lower one.
    g.periods = std::max(grid.rowCount() - 2, 0);
    g.morning = std::clamp(structure.gMaxDailyPeriods.MorningPeriods, 0, g.periods);
    // A class count of 0 makes usable() false, which stops the fills before they divide by it.
    g.classes = gridState.gHeaderFlipped ? 0 : DayBlockWidth(grid, g.days);
    return g;
}

bool PrepareTimetableView(const DocumentState &document, const SchoolStructureState &structure,
                          MasterGridState &gridState, TimetableViewState &viewState, Prompts &prompts,
                          DocumentGates &gates, ViewMode mode, bool requireDocument)
{
    if (requireDocument && !gates.requireDocument())
        return false;
    // Checked before the master grid is rearranged. The view does not open in this call even if
    // the user completes the school settings now.
    if (!schoolReadyForView(document.gDocumentPath, structure, gridState)) {
        prompts.message(documenttext::NoSchoolMessage);
        gates.openSchoolSettings();
        return false;
    }
    // The fills find day and class from the column number, which works only in day columns. On
    // failure gViewMode keeps its old value.
    if (!BringGridToDayColumns(gridState, gates))
        return false;
    viewState.gViewMode = mode;
    return true;
}

void InitTimetableView(TimetableViewState &viewState, const MasterGridState &gridState,
                       const SchoolStructureState &structure, const SchedulerState &scheduler,
                       const DocumentSnapshot &document, const QString &fontFamily, int fontSize)
{
    const ViewGeometry g = ViewGeometryOf(gridState, structure);
    const MasterGrid &master = gridState.gMasterGrid;
    EndViewSelection(viewState);
    viewState.gViewLastClickedCell.clear();
    // A new window names nobody until the current cell names a class or teacher.
    viewState.gViewName.clear();

    MasterGrid &view = viewState.gViewGrid;
    {
        MasterGrid::UpdateBatch batch(view);
        view.clear();
        // One row for the day names and one for noon besides the periods; one column for the
        // period labels and one for the buffer besides the days. A week of 5 days with 7 periods
        // gives 9 rows and 7 columns.
        view.setSize(g.periods + 2, g.days + 2);
        const int width = (viewtext::GridWidth - 24) / (g.days + 2);
        for (int c = 0; c < view.columnCount(); ++c)
            view.setColumnWidth(c, width);
        // Shared among the header row and the period rows; the noon row is left out because it
        // gets its own height below.
        view.setDefaultRowHeight((viewtext::GridHeight - 26) / std::max(g.periods + 1, 1));
        const int noon = g.noonRow();
        // Joins the day columns and the buffer column into one noon cell, so its text belongs in
        // column 1.
        view.merge(noon, 1, 1, g.days + 1);
        view.setRowHeight(noon, viewtext::NoonRowHeight);
        view.setText(noon, 0, viewtext::NoonLabel);
        view.setText(noon, 1, viewtext::NoonText);
        view.setText(0, 0, viewtext::Corner);
        // Goes through viewRow so that the afternoon labels skip the noon row.
        for (int p = 1; p <= g.periods; ++p)
            view.setText(g.viewRow(p), 0, PeriodLabel(p));
        for (int d = 1; d <= g.days; ++d)
            view.setText(0, d, DayName(d));
        view.setText(0, g.bufferColumn(), viewtext::BufferHeader);
        view.setCentredRange(0, 0, view.rowCount() - 1, view.columnCount() - 1, true);
        view.setWrapRange(0, 0, view.rowCount() - 1, view.columnCount() - 1, true);
        view.setFontRange(1, 1, view.rowCount() - 1, view.columnCount() - 1, fontFamily, fontSize);
    }
    viewState.gViewPlacedCount = 0;
    viewState.gViewUnplacedCount = 0;

    const QStringList grades = SplitGradeNames(document.read(school::ClassSection, school::GradeNamesKey));
    viewState.gViewClassList = ClassLabels(grades, structure.gGradeTable);
    viewState.gViewTeacherList = ReadTeacherNames(document);
    // The current cell of the master grid decides whom the view opens with; a column below 1 means
    // that no lesson column is current.
    const int column = master.currentColumn();
    if (viewState.gViewMode == ViewMode::Class) {
        if (column < 1) {
            if (!grades.isEmpty())
                viewState.gViewName = ClassLabel(grades.first(), 1);
            viewState.gViewEntityIndex = 1;
        } else {
            viewState.gViewName = master.text(1, column);
            // The current column may lie in a later day block, so its name is looked up again
            // within the first one. With 8 classes and column 19 current, the match at column 3
            // gives index 3, the value StepViewEntity counts on from.
            for (int k = 1; k <= g.classes; ++k)
                if (master.text(1, k) == viewState.gViewName) {
                    viewState.gViewEntityIndex = k;
                    break;
                }
        }
    } else if (column < 1) {
        if (!viewState.gViewTeacherList.isEmpty()) {
            viewState.gViewName = viewState.gViewTeacherList.first();
            viewState.gViewEntityIndex = 1;
        }
    } else if (const auto lesson = ReadLessonCell(master.text(master.currentRow(), column))) {
        // A two-teacher lesson opens the week of its first teacher.
        const QStringList names = TeacherPartNames(lesson->teacher);
        // When the text splits into no names, the whole teacher text is used as the name.
        viewState.gViewName = names.isEmpty() ? lesson->teacher : names.first();
        // The list counts from 0 and the index from 1. A teacher missing from the list is still
        // shown by name, but the index keeps its former value.
        if (const int at = viewState.gViewTeacherList.indexOf(viewState.gViewName); at >= 0)
            viewState.gViewEntityIndex = at + 1;
    }
    // ParseSubjectConditions takes a single string, so the entries left after the adoption filter
    // are joined again.
    viewState.gViewSubjectRules = ParseSubjectConditions(
        AdoptedConditionEntries(document.read(conditions::Section, conditions::SubjectListKey)).join(u'|'));
    // Comes last because the fill needs the mode, the name and a grid of the right size.
    FillTimetableView(viewState, gridState, structure, scheduler);
}

QStringList ViewChooserItems(const TimetableViewState &view)
{
    return view.gViewMode == ViewMode::Class ? view.gViewClassList : view.gViewTeacherList;
}

QStringList BufferedLessonsOf(const SchedulerState &scheduler, const QString &className)
{
    QStringList lessons;
    for (const ScheduleRecord &record : scheduler.gUnplacedLessonBuffer) {
        // One record carries several comma-separated items under one teacher key, so the same
        // class can turn up more than once in it.
        for (const QString &member : record.Subject.split(u',')) {
            const auto item = AssignmentItem::parse(member);
            // A member that cannot be parsed is passed over and the rest of the record still
            // counts.
            if (!item || item->className != className)
                continue;
            const QString text = LessonCellText(item->subject, record.Teacher);
            // An item of 3 periods yields three equal texts, one of 0 yields none. The length of
            // the result is therefore the number of unplaced lessons.
            for (int i = item->periods; i > 0; --i)
                lessons << text;
        }
    }
    return lessons;
}

void ClearTimetableView(TimetableViewState &viewState, const MasterGridState &gridState,
                        const SchoolStructureState &structure)
{
    MasterGrid &view = viewState.gViewGrid;
    const int noon = ViewGeometryOf(gridState, structure).noonRow();
    MasterGrid::UpdateBatch batch(view);
    // Runs over the view's own size, not the geometry's, and so stays in range when the two
    // differ. Backgrounds are untouched; each fill deals with them itself.
    for (int r = 1; r < view.rowCount(); ++r)
        if (r != noon)
            for (int c = 1; c < view.columnCount(); ++c)
                view.setText(r, c, QString());
}

void FillClassView(TimetableViewState &viewState, const MasterGridState &gridState,
                   const SchoolStructureState &structure, const SchedulerState &scheduler)
{
    EndViewSelection(viewState);
    viewState.gViewPlacedCount = 0;
    viewState.gViewUnplacedCount = 0;
    ClearTimetableView(viewState, gridState, structure);
    const ViewGeometry g = ViewGeometryOf(gridState, structure);
    // The positions below fit only a view built for this geometry. Otherwise the function leaves
    // with the texts cleared and both counts at 0.
    if (!g.usable() || viewState.gViewGrid.rowCount() != g.periods + 2 || viewState.gViewGrid.columnCount() != g.days + 2)
        return;
    const QString &name = viewState.gViewName;
    MasterGrid &view = viewState.gViewGrid;
    const MasterGrid &master = gridState.gMasterGrid;
    MasterGrid::UpdateBatch batch(view);

    // The buffered lessons of the class, one cell each, at most one per period row.
    const QStringList buffered = BufferedLessonsOf(scheduler, name);
    viewState.gViewUnplacedCount = static_cast<int>(buffered.size());
    // The column has one cell per period, while the count above covers the whole buffer: 9
    // buffered lessons in a day of 7 periods fill 7 cells and are reported as 9.
    for (int k = 1; k <= std::min<int>(g.periods, viewState.gViewUnplacedCount); ++k)
        view.setText(g.viewRow(k), g.bufferColumn(), buffered.at(k - 1));
    // The day columns.
    for (int m = 1; m < master.columnCount(); ++m) {
        if (master.text(1, m) != name)
            continue;
        // Columns count from 1, hence the shift before dividing. With 8 classes, column 8 gives
        // day 1, column 9 day 2 and column 19 day 3.
        const int day = (m - 1) / g.classes + 1;
        // Day days + 1 would be the buffer column, so a column past the last day must not be
        // written.
        if (day > g.days)
            continue;
        for (int p = 1; p <= g.periods; ++p) {
            const QString &text = master.text(p + 1, m);
            const int row = g.viewRow(p);
            // The marker is shown as an empty cell, so its colour is the only sign that no lesson
            // may stand there, and it does not count as placed.
            if (text == lessoncell::NoLesson) {
                view.setTextAndBackground(row, day, QString(), colours::NoLessonColour);
                continue;
            }
            // Other text counts as placed whether or not it reads as a lesson.
            if (!text.isEmpty())
                ++viewState.gViewPlacedCount;
            // The master's background comes along, so that fixed lessons stay recognisable here
            // and ResetViewColours spares them.
            view.setTextAndBackground(row, day, text, master.background(p + 1, m));
        }
    }
}

void FillTeacherView(TimetableViewState &viewState, const MasterGridState &gridState,
                     const SchoolStructureState &structure)
{
    EndViewSelection(viewState);
    viewState.gViewPlacedCount = 0;
    // Stays 0, because this view leaves the buffer column empty.
    viewState.gViewUnplacedCount = 0;
    ClearTimetableView(viewState, gridState, structure);
    MasterGrid &view = viewState.gViewGrid;
    MasterGrid::UpdateBatch batch(view);
    // Clearing leaves the backgrounds, and ResetViewColours would keep the no-lesson and
    // fixed-lesson colours. Without this loop, cells coloured for a class would show through in
    // the teacher's week.
    for (int r = 1; r < view.rowCount(); ++r)
        for (int c = 1; c < view.columnCount(); ++c)
            view.setBackground(r, c, colours::White);
    const ViewGeometry g = ViewGeometryOf(gridState, structure);
    if (!g.usable() || view.rowCount() != g.periods + 2 || view.columnCount() != g.days + 2)
        return;
    const MasterGrid &master = gridState.gMasterGrid;
    for (int p = 1; p <= g.periods; ++p) {
        for (int m = 1; m < master.columnCount(); ++m) {
            const auto lesson = ReadLessonCell(master.text(p + 1, m));
            // Matches a teacher within the teacher text, so a lesson shared by two teachers
            // appears in the week of both.
            if (!lesson || !NamesTeacher(lesson->teacher, viewState.gViewName))
                continue;
            const int day = (m - 1) / g.classes + 1;
            if (day > g.days)
                continue;
            // The class label takes the place of the teacher in the cell text. SwitchViewForLesson
            // relies on this when it reads the class back from the lesson's teacher part.
            view.setText(g.viewRow(p), day, LessonCellText(lesson->subject, master.text(1, m)));
            // Counts lessons, not filled cells: two classes in the same period of a day raise it
            // by 2, while the cell shows the one from the later column.
            ++viewState.gViewPlacedCount;
        }
    }
}

void FillTimetableView(TimetableViewState &viewState, const MasterGridState &gridState,
                       const SchoolStructureState &structure, const SchedulerState &scheduler)
{
    if (viewState.gViewMode == ViewMode::Class)
        FillClassView(viewState, gridState, structure, scheduler);
    else
        FillTeacherView(viewState, gridState, structure);
}

void ChooseViewEntity(TimetableViewState &viewState, const MasterGridState &gridState,
                      const SchoolStructureState &structure, const SchedulerState &scheduler, const QString &name)
{
    viewState.gViewName = name;
    if (viewState.gViewMode == ViewMode::Teacher) {
        // A name not in the list leaves the index alone, yet the week is still filled for that
        // name.
        if (const int at = viewState.gViewTeacherList.indexOf(name); at >= 0)
            viewState.gViewEntityIndex = at + 1;
    } else if (const int column = firstColumnOfClass(gridState.gMasterGrid, name); column > 0) {
        viewState.gViewEntityIndex = column;
    }
    FillTimetableView(viewState, gridState, structure, scheduler);
}

void StepViewEntity(TimetableViewState &viewState, const MasterGridState &gridState,
                    const SchoolStructureState &structure, const SchedulerState &scheduler, int step)
{
    if (viewState.gViewTeacherList.isEmpty())
        return;
    // A reference into the state, so the steps below move the stored index itself.
    int &index = viewState.gViewEntityIndex;
    if (viewState.gViewMode == ViewMode::Class) {
        const int classes = ViewGeometryOf(gridState, structure).classes;
        if (classes < 1)
            return;
        // With 8 classes, a step forward from 8 gives 1 and a step back from 1 gives 8. An index
        // of 0 becomes 1 going forward and 8 going back.
        if (step > 0)
            index = index >= classes ? 1 : index + 1;
        else
            index = index < 2 ? classes : index - 1;
        // The index is also a column of the first day block, where row 1 names the class.
        viewState.gViewName = gridState.gMasterGrid.text(1, index);
    } else {
        const int size = static_cast<int>(viewState.gViewTeacherList.size());
        if (step > 0)
            index = index < size ? index + 1 : 1;
        else
            index = index < 2 ? size : index - 1;
        viewState.gViewName = viewState.gViewTeacherList.at(index - 1);
    }
    FillTimetableView(viewState, gridState, structure, scheduler);
    // Has to follow the fill, which copies the master grid's backgrounds including any highlights
    // there.
    ResetViewColours(viewState);
}

bool SwitchViewForLesson(TimetableViewState &viewState, const MasterGridState &gridState,
                         const SchoolStructureState &structure, const SchedulerState &scheduler)
{
    // Done before the lesson is looked at, so the selection and highlights go even when the view
    // does not switch.
    EndViewSelection(viewState);
    ResetViewColours(viewState);
    const MasterGrid &view = viewState.gViewGrid;
    const auto lesson = ReadLessonCell(view.text(view.currentRow(), view.currentColumn()));
    // Row 0 and column 0 hold labels and never lead to another view.
    if (!lesson || view.currentRow() < 1 || view.currentColumn() < 1)
        return false;
    if (viewState.gViewMode == ViewMode::Teacher) {
        viewState.gViewName = lesson->teacher; // the class of the lesson
        // The index changes its meaning with the mode: a column of the first day block for
        // classes, a place in gViewTeacherList counted from 1 for teachers. Name, index and mode
        // therefore have to change together.
        if (const int column = firstColumnOfClass(gridState.gMasterGrid, viewState.gViewName); column > 0)
            viewState.gViewEntityIndex = column;
        viewState.gViewMode = ViewMode::Class;
    } else {
        const QStringList names = TeacherPartNames(lesson->teacher);
        viewState.gViewName = names.isEmpty() ? lesson->teacher : names.first();
        if (const int at = viewState.gViewTeacherList.indexOf(viewState.gViewName); at >= 0)
            viewState.gViewEntityIndex = at + 1;
        viewState.gViewMode = ViewMode::Teacher;
    }
    // Runs after the mode is changed, since the mode decides which fill is used.
    FillTimetableView(viewState, gridState, structure, scheduler);
    return true;
}

void ResetViewColours(TimetableViewState &viewState)
{
    MasterGrid &view = viewState.gViewGrid;
    MasterGrid::UpdateBatch batch(view);
    for (int r = 1; r < view.rowCount(); ++r)
        for (int c = 1; c < view.columnCount(); ++c)
            if (!keepsColour(view.background(r, c)))
                view.setBackground(r, c, colours::White);
}

void EndViewSelection(TimetableViewState &view)
{
    // Assigning a fresh value resets every field, so fields added to ViewSelection later are
    // covered too.
    view.gViewSelection = ViewSelection();
}

void OnViewKeyboardMove(TimetableViewState &viewState, const MasterGridState &gridState,
                        const SchoolStructureState &structure)
{
    EndViewSelection(viewState);
    viewState.gViewLastClickedCell.clear();
    // In the teacher view a keyboard move drops the selection and the last clicked cell but marks
    // no cell.
    if (viewState.gViewMode != ViewMode::Class)
        return;
    // Must come before the new highlight is set, because the reset would whiten that as well.
    ResetViewColours(viewState);
    MasterGrid &view = viewState.gViewGrid;
    const int row = view.currentRow();
    const int column = view.currentColumn();
    // The current cell can also lie in the label row or column, which take no highlight.
    if (row >= 1 && column >= 1 && row != ViewGeometryOf(gridState, structure).noonRow())
        view.setBackground(row, column, colours::SelectedLessonColour);
}

QString ViewPlacedText(const TimetableViewState &view)
{
    return viewtext::PlacedHead + QString::number(view.gViewPlacedCount) + viewtext::CountTail;
}

QString ViewUnplacedText(const TimetableViewState &view)
{
    // For a class this includes buffered lessons that found no row in the buffer column.
    return viewtext::UnplacedHead + QString::number(view.gViewUnplacedCount) + viewtext::CountTail;
}

} // namespace kelvor
