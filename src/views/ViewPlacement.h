#pragma once

#include <QString>
#include <QStringList>

namespace kelvor {

struct ConditionState;
struct DocumentState;
struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
struct TimetableViewState;
class GridClickHost;
class Prompts;

// Hand placement in the class view: the first click selects a lesson (a day cell through the
// master grid's swap evaluation, a buffered lesson through the view's own checks), a second
// click on a target moves it. Every move writes the master grid and the buffer at once and
// keeps the counts, the status bar and the SwapLog in step.

// OnViewCellClicked: a left click on the view grid's current cell. Nothing in the teacher
// view, on row 0, column 0 or the noon row; the last handled cell clicked again cancels the
// selection (also while locked); a locked timetable handles no other click. A move happens
// only while the selection still matches the class shown, the master grid and the buffer,
// and only onto a cell its evaluation made a target or into an empty buffer cell.
void OnViewCellClicked(DocumentState &document, const SchoolStructureState &structure, ConditionState &constraints,
                       MasterGridState &grid, SchedulerState &scheduler, TimetableViewState &view, Prompts &prompts,
                       GridClickHost &host);

// "已排:" placed "节 未排" unplaced "节": status part 2 after a hand move in the view.
QString ViewMoveCountsText(const SchedulerState &scheduler);

} // namespace kelvor
