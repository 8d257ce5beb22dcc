#pragma once

#include <QString>
#include <QStringList>

namespace kelvor {

struct AssignmentState;
struct DocumentState;
struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
class DocumentGates;
class DocumentHost;
class DocumentSnapshot;
class MasterGrid;
class Prompts;

// Fixed lessons placed by hand while the window 人工排固定的课 is open: the choice of an
// assignment, the highlights of its free periods, placing and taking out its lessons with a
// click, toggling cells between fixed and ordinary, copying a cell's fixed state along a row
// or column, and the two bulk commands. Every function works on the master grid in
// DayColumnsLayout and changes nothing while it is flipped.
//
// gFixedRemainderList keeps, per assignment touched, Number = its weekly periods minus its
// fixed lessons in the grid (as RebuildFixedRemainderList computes it; a "甲、乙" lesson
// counts for both). The last record is the window's choice; bookkeeping records go before it
// (KeepChoiceLast).
// No lesson is lost or doubled: a lesson taken out of the grid goes to the unplaced buffer,
// and a placed one comes from there when the teacher's buffer holds it.

namespace fixedtext {
inline const QString ClashMessage = QStringLiteral("有冲突,本节不能排!");
inline const QString AllPlacedMessage =
    QStringLiteral("本班这门课已经全部排在总课表里,请先点击其中一节普通课把它取出!");
inline const QString CloseQuestion = QStringLiteral("关闭此窗口后将退出人工预排,确定要退出人工预排吗?");
// Status part 2 while fixed lessons are placed: this and the fixed lessons in the grid.
inline const QString FixedCountHead = QStringLiteral("已排节数:");
constexpr int CountPart = 2;
} // namespace fixedtext

// The assignment the window shows: class and subject as chosen, the first teacher of the
// teacher list who teaches them, the weekly periods of that item and the lessons still to fix.
struct FixedChoice {
    bool chosen = false; // a subject has been chosen since the window opened
    QString className;
    QString subject;
    QString teacher;
    int weekly = 0;
    int remaining = 0;

    bool operator==(const FixedChoice &) const = default;
};

// The lists of the window: every class of the school in grid order, and the subjects of
// [科目设置] that are not empty and not part-time.
struct FixedLessonLists {
    QStringList classes;
    QStringList subjects;
};
FixedLessonLists ReadFixedLessonLists(const SchoolStructureState &structure, const DocumentSnapshot &document);

// The window opened: colours reset, the hand pointer, placement mode.
void BeginFixedLessonPlacement(MasterGrid &grid, SchedulerState &scheduler, DocumentHost &host);
// The window closed: placement mode, the default pointer, toolbar button 12 released, the
// colours reset and the general counts in status part 2.
void EndFixedLessonPlacement(MasterGrid &grid, SchedulerState &scheduler, DocumentHost &host);

// ChooseFixedAssignment: finds the teacher and weekly periods, makes the assignment's record
// the last of gFixedRemainderList (appending it when new) and highlights its free periods.
// The second form reads the document at `documentPath`.
FixedChoice ChooseFixedAssignment(const SchoolStructureState &structure, MasterGridState &grid,
                                  SchedulerState &scheduler, const DocumentSnapshot &document,
                                  const QString &className, const QString &subject);
FixedChoice ChooseFixedAssignment(const QString &documentPath, const SchoolStructureState &structure,
                                  MasterGridState &grid, SchedulerState &scheduler, const QString &className,
                                  const QString &subject);

// HighlightFreeSlots: marks reset (WhitenOpenCells), then every free period of the class light
// blue (SwapTargetColour) where the teacher is free in its day block, yellow (BlockedColour)
// where the teacher teaches another class. An empty teacher is busy nowhere.
void HighlightFreeSlots(MasterGridState &grid, const SchoolStructureState &structure, const QString &className,
                        const QString &teacher);
// WhitenOpenCells: every body cell white except fixed cells and "不排" cells.
void WhitenOpenCells(MasterGrid &grid);

// Whether the teacher (a whole name) teaches in another column of the current cell's day
// block in its row.
bool IsTeacherBusyInPeriod(const MasterGridState &grid, const SchoolStructureState &structure,
                           const QString &teacher);

// PlaceChosenLesson: a click on the current cell with the choice. A cell of another class
// first switches the choice to that class (same subject); the chosen lesson in the cell goes
// to the buffer; a free period takes the lesson when the teacher is free there. The choice is
// updated (class, teacher, remaining). Refusals show their messages.
void PlaceChosenLesson(DocumentState &document, const SchoolStructureState &structure, MasterGridState &grid,
                       SchedulerState &scheduler, const AssignmentState &assignments, Prompts &prompts,
                       DocumentHost &host, FixedChoice &choice);

// The toggles of 固定课<=>普通课 mode: an ordinary lesson of the current cell becomes fixed,
// a fixed lesson ordinary; empty and "不排" cells stay as they are.
void FixCurrentLesson(DocumentState &document, const SchoolStructureState &structure, MasterGridState &grid,
                      SchedulerState &scheduler, DocumentHost &host);
void UnfixCurrentLesson(DocumentState &document, const SchoolStructureState &structure, MasterGridState &grid,
                        SchedulerState &scheduler, DocumentHost &host);

// The items of 人工菜单: the current cell's background K (white or FixedLessonColour only) goes
// to the lesson cells of those two colours up the column from row 2, down it to the last
// row, or left / right along the row up to the first cell that already has K. Locked: only
// the lock hint in status part 3.
enum class CopyDirection { Up, Down, Left, Right };
void CopyCellFormat(DocumentState &document, const SchoolStructureState &structure, MasterGridState &grid,
                    SchedulerState &scheduler, DocumentHost &host, CopyDirection direction);

// 取消所有固定课: every fixed lesson becomes ordinary and gFixedRemainderList is emptied.
// Refused while locked; the grid is brought back to DayColumnsLayout first through the layout
// switch of the gates.
void CancelAllFixedLessons(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                           Prompts &prompts, DocumentHost &host, DocumentGates &gates);
// 删除所有固定课: every fixed lesson leaves the grid for the buffer (the clearing of
// 人工排的固定课, with its lock refusal and its return to DayColumnsLayout), and status part 2
// shows the general counts.
void DeleteAllFixedLessons(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                           const AssignmentState &assignments, Prompts &prompts, DocumentHost &host,
                           DocumentGates &gates);

// The fixed lessons in the grid (FixedLessonColour cells holding a lesson).
int FixedLessonsInGrid(const MasterGrid &grid);
// Moves the choice's record back to the end of gFixedRemainderList after bookkeeping
// records were added behind it.
void KeepChoiceLast(SchedulerState &scheduler, const FixedChoice &choice);
// The Number of the choice's record; the choice's own count when it has none.
int RemainingOfChoice(const SchedulerState &scheduler, const FixedChoice &choice);

} // namespace kelvor
