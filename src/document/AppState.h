#pragma once

#include "document/LockState.h"
#include "document/MasterGrid.h"
#include "document/ScheduleRecord.h"
#include "document/SchoolStructure.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace kelvor {

// One cell that the last swap evaluation blocked (a BlockedReasonEntry): its position, the
// reason of the first failing check, and whether that check was a scheduling condition (the
// explanation then begins "根据设置的条件,") rather than a clash of teachers.
struct BlockedReason {
    int row = 0;
    int column = 0;
    QString reason;
    bool byCondition = true;

    bool operator==(const BlockedReason &) const = default;
};

// Which week the timetable view 班级课程 shows (gViewMode "班级表" or "教师表").
enum class ViewMode { Class, Teacher };

// The lesson selected by the last handled click in the class view: the view cell, its text,
// the class shown, the cells its evaluation made targets, and what the master grid and the
// buffer were when the click ended. A second click moves only while all of it still holds.
struct ViewSelection {
    bool active = false;
    int row = 0;
    int column = 0;
    QString text;
    QString className;
    QList<QPoint> targets; // view cells (x column, y row) painted SwapTargetColour
    quint64 gridRevision = 0;
    QList<ScheduleRecord> buffer;
};

// The document and the application shell: the open document, its lock and the renames that
// wait for its save.
struct DocumentState {
    QString gDocumentPath;         // the open document; empty when none
    QString gPreviousDocumentPath; // the document open before the last OpenDocument
    bool gDocumentModified = false;
    // The timetable is locked (the file menu item 锁定课表 reads "解锁课表").
    bool gTimetableLocked = false;
    QStringList gSubjectRenameQueue; // old "@" new, in the order made
    QStringList gTeacherRenameQueue;
};

// The session: it outlives a document, and RestoreDocumentState keeps it. Members that must
// survive a refused document belong here.
struct SessionState {
    bool gStartupFinished = false;
    QString gScreenKind;               // "宽屏" or "方屏"
    QStringList gCommandLineArguments; // without the program's own path
    bool gCommandLinePathTaken = false;
    QString gBackupMadeFor; // the document whose backup copy this open has made
};

// Teacher settings.
struct TeacherSettingsState {
    // A teacher rename waits for the teacher window's closing question (the renames themselves
    // wait in gTeacherRenameQueue).
    bool gTeacherNamesChanged = false;
    // How many entries at the head of gTeacherRenameQueue the stored teacher list holds
    // already: the teacher window stores its list as it shows it, earlier renames included.
    int gTeacherRenamesInStoredList = 0;
};

// The school structure (school settings).
struct SchoolStructureState {
    QList<GradeInfo> gGradeTable;
    GradeInfo gMaxDailyPeriods;
    int gDaysPerWeek = 5;
};

// The scheduling conditions.
struct ConditionState {
    bool gConditionsModified = false;  // the condition grids changed since loaded or stored
    bool gConditionCacheValid = false; // the swap engine's condition caches match the document
    int gRecommendedLimitFloor = 0;    // lower bound of the recommended daily limits
};

// The master timetable view and its manual adjustment.
struct MasterGridState {
    MasterGrid gMasterGrid;            // the grid 总课表表格
    bool gHeaderFlipped = false;      // the grid shows ClassRowsLayout
    bool gFlipMenuChecked = false;     // check of the menu item 表头换向
    bool gNoLessonMarkingMode = false;
    QList<QStringList> gGridSnapshot; // [column - 1][row - 2] of the DayColumnsLayout body
    // The snapshot as the window 过滤课程 found it; its closing restores the grid from it.
    QList<QStringList> gGridSnapshotBackup;
    QStringList gFixedCellPositions;  // "rowB,colB,rowA,colA" per fixed cell
    QString gChangedClassList;        // the SwapLog: names each followed by ","
    QString gChangedTeacherList;
    // The grid is zoomed to show the whole week (the menu item 缩放总表以全部显示 reads
    // "总表恢复正常显示").
    bool gGridZoomed = false;
    // Hand adjustment: the cell of the last click on the normal road ("row,column", empty when
    // nothing is selected), the pending selection of the swap engine, its condition caches
    // (only adopted conditions) with the stored list texts they were built from, and the
    // cells its last evaluation blocked.
    QString gLastClickedCell;
    QString gPendingSwapRow;
    QString gPendingSwapColumn;
    QString gPendingSwapText;
    QList<ScheduleRecord> gSubjectConditionCache;
    QList<ScheduleRecord> gClassConditionCache;
    QString gConditionCacheSubjectList;
    QString gConditionCacheClassList;
    QList<BlockedReason> gBlockedReasonList;
};

// The automatic scheduler and its checks.
struct SchedulerState {
    int gPlacedLessonCount = 0;
    int gUnplacedLessonCount = 0;
    QList<ScheduleRecord> gUnplacedLessonBuffer; // one record per teacher
    QList<ScheduleRecord> gFixedRemainderList;
    QList<ScheduleRunRecord> gScheduleRunStore;
    int gRunCounter = 0;
    int gOpenSlotCount = 0;    // the periods to fill: body cells not reading "不排"
    int gFixedLessonCount = 0; // the fixed lessons the last run preparation found
    // The window 人工排固定的课 is open; its button 固定课<=>普通课 turns grid clicks into
    // toggles between fixed and ordinary until the window's close button.
    bool gFixedLessonWindowOpen = false;
    bool gFixedToggleMode = false;
    // What the records of gScheduleRunStore were computed from (a digest of the conditions,
    // assignments, subjects, school structure, fixed lessons and "不排" cells) and the fixed
    // lessons each record's run counted, one per record. A store whose inputs differ from
    // those of the next command is emptied before that command's runs.
    QByteArray gScheduleRunInputs;
    QList<int> gScheduleRunFixedCounts;
};

// The class and teacher timetables (the window 班级课程).
struct TimetableViewState {
    MasterGrid gViewGrid; // the grid 班级个人表格
    ViewMode gViewMode = ViewMode::Class;
    QString gViewName;        // 编辑框1: the class or teacher shown
    int gViewEntityIndex = 1; // the class's column in day 1, or the teacher's place (from 1)
    QStringList gViewTeacherList;
    QStringList gViewClassList; // the ClassLabels of the school, grade by grade
    int gViewPlacedCount = 0;
    int gViewUnplacedCount = 0;
    QList<ScheduleRecord> gViewSubjectRules;
    QString gViewLastClickedCell; // "row,column" of the last handled click; empty after a cancel
    ViewSelection gViewSelection;
};

// Teaching assignments: the allocation window and its editors.
// A move of lessons that an edit of the allocation window made in the master grid or the
// unplaced buffer. The moves are kept until the window's changes are saved; dropping the
// changes undoes them, the latest first.
struct AllocationLessonMove {
    enum class Kind {
        FromCell,       // one lesson left its cell for the buffer under `key` (empty: for 被删除的课)
        WaitingDeleted, // `count` lessons waiting under `key` went to 被删除的课
        DeletedWaiting, // `count` lessons of 被删除的课 went to wait under `key`
    };
    Kind kind = Kind::FromCell;
    QString classLabel;
    QString subject;
    QString key;
    int count = 1;
    // FromCell: the cell in DayColumnsLayout and what it held.
    int row = 0;
    int column = 0;
    QString cellText;
    ColorRef background = colours::White;

    bool operator==(const AllocationLessonMove &) const = default;
};

struct AssignmentState {
    QString gAssignedPairs;   // ClassLabel + subject + "," of every assignment in the grid
    QString gDeletedLessons;  // DeletedLessonList: read with the document and by the allocation window
    QString gSubjectListText; // the subject names, each followed by ","
    int gNextFreeColumn = 2;  // the cell that the next added assignment goes to
    int gNextFreeRow = 1;
    bool gAllocationModified = false;    // the grid holds changes not yet saved
    bool gAllocationChangedGrid = false; // lessons left the master grid; the save saves it too
    bool gClassAllocationViewShown = false;
    QString gOldTeacherName; // column 0 of the row where the cursor last entered column 0
    // The lesson moves of the allocation window's changes not yet saved.
    QList<AllocationLessonMove> gAllocationLessonMoves;
};

// The state of the running program: what the timetabling globals hold, by their names, one
// part per subsystem. One object is made at start-up and handed to the wiring; a test makes a
// fresh one. Every member is named like the globals, "g" and the name; add a new member to its
// subsystem's part under such a name.
//
// Functions take the parts they use. The whole state goes only to the commands that may put
// another document in place of the open one (RequireDocument, which starts a new document
// when none is open, and the document commands themselves) and to what resets or restores
// every part; such a command hands the parts on to the work beneath it. Work that needs one of
// those commands part-way (the document check, the grade names, the school settings, the
// layout switch 表头换向, the timetable save, ...) takes its parts and the role DocumentGates
// (document/DocumentGates.h): the program's wiring implements every gate once on the whole
// state, and a window's context holds a reference to it.
struct AppState {
    DocumentState document;
    SessionState session;
    TeacherSettingsState teachers;
    SchoolStructureState structure;
    ConditionState constraints;
    MasterGridState grid;
    SchedulerState scheduler;
    TimetableViewState view;
    AssignmentState assignments;
};

// True while the timetable is locked.
bool IsTimetableLocked(const DocumentState &document);

// Empties the in-memory timetable before another document is taken up. It leaves the
// document path, the modified flag, the rename queues, the grid and the menu checks alone.
void ResetTimetableMemory(AppState &state);

// Forgets the selected cell and the swap engine's pending selection: the grid was rebuilt or
// reloaded, so what they name is gone.
void ForgetSwapSelection(MasterGridState &grid);

// Drops the subject and teacher renames that wait for a save: they belong to the document
// that was open when they were made, never to one opened later.
void ForgetPendingRenames(DocumentState &document, TeacherSettingsState &teachers);

// Puts the document part of an earlier copy of the state back (path, structure, grid,
// buffers, counts, SwapLog, lock) while keeping the session part of `state`.
void RestoreDocumentState(AppState &state, const AppState &previous);

// "已排:" placed "节 未排:" unplaced "节", part 2 of the status bar.
QString LessonCountsText(const SchedulerState &scheduler);

// The days per week the grid uses: gDaysPerWeek, 5 when it is 0 or less.
int EffectiveDaysPerWeek(const SchoolStructureState &structure);

} // namespace kelvor
