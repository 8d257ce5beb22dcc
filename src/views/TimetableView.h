#pragma once

#include "document/AppState.h"

#include <QString>
#include <QStringList>

namespace kelvor {

class DocumentSnapshot;
class DocumentGates;
class DocumentHost;
class Prompts;

// The week of one class or teacher in the grid 班级个人表格 (TimetableViewState::gViewGrid), taken
// from the master grid in DayColumnsLayout. Row 0 holds the day names and "缓冲区", column 0
// the period labels; the noon row N = M + 1 lies between the morning and the afternoon.

// The figures every fill and click works with, taken from the master grid each time:
// D = EffectiveDaysPerWeek, P = rows - 2, M = the school's morning periods (at most P) and
// C = the classes of a day block (0 when the grid is not C x D + 1 wide).
struct ViewGeometry {
    int days = 0;
    int periods = 0;
    int morning = 0;
    int classes = 0;

    bool usable() const { return days >= 1 && periods >= 1 && classes >= 1; }
    int noonRow() const { return morning + 1; }
    int bufferColumn() const { return days + 1; }
    // The view row of period p: p in the morning, p + 1 after the noon row.
    int viewRow(int period) const { return period <= morning ? period : period + 1; }
    // The period of a view row; 0 for row 0, the noon row and rows below the last period.
    int periodOfRow(int row) const;
    // The master grid column of the class in day block d.
    int masterColumn(int classIndex, int day) const { return (day - 1) * classes + classIndex; }
};
ViewGeometry ViewGeometryOf(const MasterGridState &gridState, const SchoolStructureState &structure);

// OpenClassTimetable / OpenTeacherTimetable up to the window: the document check of the gates
// (when asked), "请先设置好学校信息" and the school settings when the school has no grade,
// class or period, the master grid back in DayColumnsLayout, then gViewMode. False when the
// window must not open.
bool PrepareTimetableView(const DocumentState &document, const SchoolStructureState &structure,
                          MasterGridState &gridState, TimetableViewState &viewState, Prompts &prompts,
                          DocumentGates &gates, ViewMode mode, bool requireDocument);

// InitTimetableView: builds 班级个人表格 for the mode, picks the class or teacher of the
// master grid's current cell (the first class or teacher without one), reads the teacher list
// and the adopted subject rules (gViewSubjectRules) and fills the view. Font of the lesson cells: family and size.
void InitTimetableView(TimetableViewState &viewState, const MasterGridState &gridState,
                       const SchoolStructureState &structure, const SchedulerState &scheduler,
                       const DocumentSnapshot &document, const QString &fontFamily, int fontSize);

// The class labels (class view) or teacher names (teacher view) of the chooser 组合框1.
QStringList ViewChooserItems(const TimetableViewState &view);

// The buffered lessons of a class as view texts (subject, CR LF CR LF, buffer key), in buffer
// order, each item of exactly four fields as often as its count.
QStringList BufferedLessonsOf(const SchedulerState &scheduler, const QString &className);

// Empties the texts of the day and buffer cells (the noon row keeps its text).
void ClearTimetableView(TimetableViewState &viewState, const MasterGridState &gridState,
                        const SchoolStructureState &structure);
// Fills the class view, or the teacher view, for gViewName; ends any selection.
void FillClassView(TimetableViewState &viewState, const MasterGridState &gridState,
                   const SchoolStructureState &structure, const SchedulerState &scheduler);
void FillTeacherView(TimetableViewState &viewState, const MasterGridState &gridState,
                     const SchoolStructureState &structure);
// Fills the view of the mode shown.
void FillTimetableView(TimetableViewState &viewState, const MasterGridState &gridState,
                       const SchoolStructureState &structure, const SchedulerState &scheduler);

// OnViewEntityChosen: the class or teacher chosen in 组合框1.
void ChooseViewEntity(TimetableViewState &viewState, const MasterGridState &gridState,
                      const SchoolStructureState &structure, const SchedulerState &scheduler, const QString &name);
// 下一班 / 后一位 (step 1) and 上一班 / 前一位 (step -1), wrapping round. Nothing without
// teachers.
void StepViewEntity(TimetableViewState &viewState, const MasterGridState &gridState,
                    const SchoolStructureState &structure, const SchedulerState &scheduler, int step);
// The right button: ResetViewColours, then the week of the teacher (class view) or of the
// class (teacher view) of the lesson in the view's current cell. True when the view switched.
bool SwitchViewForLesson(TimetableViewState &viewState, const MasterGridState &gridState,
                         const SchoolStructureState &structure, const SchedulerState &scheduler);

// Whitens every cell below row 0 and right of column 0 except grey and olive cells.
void ResetViewColours(TimetableViewState &viewState);
// Forgets the selection of the class view.
void EndViewSelection(TimetableViewState &view);
// The view's current cell moved by the keyboard: the selection ends, the colours reset and
// the cell turns green unless it is the noon row (class view only).
void OnViewKeyboardMove(TimetableViewState &viewState, const MasterGridState &gridState,
                        const SchoolStructureState &structure);

// "已排 " n " 节" and "未排 " n " 节" of 标签1 and 标签2.
QString ViewPlacedText(const TimetableViewState &view);
QString ViewUnplacedText(const TimetableViewState &view);

} // namespace kelvor
