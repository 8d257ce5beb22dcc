/*
 * Connects the main window's menu entries, grid clicks and requests from other windows to the
 * functions and windows that carry them out. bindCommands stores one closure per menu path in the
 * main window; when it runs, the closure hands over the program state held by window_, the
 * services and this object as the receiver of callbacks. Commands bound with bindSettled first
 * close the open editors and are dropped when one of them stays open. The object also remembers
 * the windows it has opened, because the timetable view, the fixed-lesson window and the lesson
 * filter share the master grid and have to make way for one another.
 */
#include "app/ProgramWiring.h"

#include "attendance/AttendanceDatabase.h"
#include "attendance/AttendanceWindow.h"
#include "assignments/AssignmentExtractionWindow.h"
#include "assignments/CourseAllocationWindow.h"
#include "conditions/ConditionsWindow.h"
#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/SchoolStructure.h"
#include "document/SettingsFile.h"
#include "document/TimetableSave.h"
#include "output/MasterTimetablePrint.h"
#include "output/WebExport.h"
#include "output/TeachingNoticeWindow.h"
#include "output/TimetableExport.h"
#include "scheduler/AutoScheduleCommand.h"
#include "scheduler/ClearingCommands.h"
#include "scheduler/DailyLimits.h"
#include "scheduler/FixedLessonWindow.h"
#include "scheduler/LessonClashes.h"
#include "setup/SchoolSettings.h"
#include "setup/SubjectStore.h"
#include "setup/TeacherRenames.h"
#include "shell/LoginSettingsWindow.h"
#include "shell/MainWindow.h"
#include "shell/MenuPaths.h"
#include "shell/SystemOptionsWindow.h"
#include "shell/Tutorials.h"
#include "timetable/LessonFilterWindow.h"
#include "timetable/MasterTablePaste.h"
#include "timetable/NoLessonMarking.h"
#include "timetable/swap/GridClicks.h"
#include "views/SwapLogLists.h"
#include "views/TimetableView.h"
#include "views/TimetableViewWindow.h"

#include <QCursor>
#include <QMenu>

namespace kelvor {

// Members are initialised in the order of their declaration, and tutorials_ dereferences ftp_ and
// download_, so both must be declared before it. No menu command is bound here; that takes a
// separate call of bindCommands.
ProgramWiring::ProgramWiring(AppState &state, Services services)
    : window_(state, services.prompts, services.desktop, *this), services_(services), ftp_(std::make_unique<FtpConnection>()),
      download_(std::make_unique<FtpDownloadTask>()),
      tutorials_(std::make_unique<TutorialServices>(
          TutorialServices{services.prompts, services.desktop, *ftp_, *download_})),
      attendance_(std::make_unique<AttendanceConnection>())
{
}

ProgramWiring::~ProgramWiring()
{
    // The attendance window works on the connection that goes with this object.
    delete attendanceWindow_;
    // The view was built with the state, the services and this object as its callbacks. Deleting
    // it in the body ends it while all of those still exist, instead of leaving it to its parent
    // window_ during the destruction of the members.
    delete timetableView_;
}

// A null parent stands for the main window. This object is passed twice because it fills two
// separate callback slots of the context.
SetupContext ProgramWiring::setupContext(QWidget *parent)
{
    AppState &state = window_.state();
    return SetupContext{state.document,
                        state.session,
                        state.teachers,
                        state.structure,
                        state.grid,
                        state.scheduler,
                        services_.prompts,
                        window_,
                        services_.clock,
                        services_.clipboard,
                        *this,
                        *this,
                        parent ? parent : &window_};
}

SubjectSettingsContext ProgramWiring::subjectSettingsContext()
{
    AppState &state = window_.state();
    return SubjectSettingsContext{state.document,    state.structure, state.grid,        state.scheduler,
                                  services_.prompts, window_,         services_.desktop, *this,
                                  *this};
}

// Binds the command as it is: editors that are open stay open, with their unsaved entries, while
// it runs. Use bindSettled for a command that must not run beside them.
void ProgramWiring::bind(const QString &path, std::function<void()> command)
{
    window_.bindCommand(path, std::move(command));
}

// The editors are settled each time the command is chosen, not when it is bound. If the officer
// keeps one open, the command is dropped without a further message from here. With
// KeptEditor::Subjects, for example, an open allocation window is asked to close while the subject
// windows stay as they are.
void ProgramWiring::bindSettled(const QString &path, std::function<void()> command, KeptEditor kept)
{
    bind(path, [this, command = std::move(command), kept] {
        if (settleEditorsBut(kept))
            command();
    });
}

void ProgramWiring::bindCommands()
{
    bindSetupCommands();
    bindAssignmentCommands();
    bindConditionCommands();
    bindSchedulerCommands();
    bindGridCommands();
    bindViewCommands();
    bindOutputCommands();
    bindAttendanceCommands();
    bindOptionCommands();
}

// The school, the teachers and the subjects.
void ProgramWiring::bindSetupCommands()
{
    // The closures here and in the other bind functions capture such local references with &. That
    // stays valid after the function returns, because the closure then refers to the object behind
    // the reference and not to the local name.
    AppState &state = window_.state();
    Prompts &prompts = services_.prompts;
    // School and teachers. The school window without the checks answers
    // DocumentHost::showSchoolSettingsWindow (a new document, OpenSchoolSettings): see open()
    // below.
    bindSettled(menupath::SetupSchool, [this] { openSchoolSettings(); });
    bindSettled(menupath::SetupTeachers, [this] { openTeacherSettings(); });
    bindSettled(menupath::ExtractTeachers, [this] {
        SetupContext context = setupContext(nullptr);
        CopyTeacherSettingsFromDocument(context);
    });

    // Subjects. The menu opens another subject window beside one that is open.
    bindSettled(menupath::SetupSubjects, [this] { openSubjectSettings(); }, KeptEditor::Subjects);
    // The copy may open a subject window of its own. It is recorded like one opened from the menu,
    // so that later commands find it and settle it.
    bindSettled(menupath::ExtractSubjects, [this] {
        keepSubjectSettings(CopySubjectSettingsFromDocument(subjectSettingsContext(), &window_));
    });
    bindSettled(menupath::DeleteSubjectSettings, [this, &state, &prompts] {
        DeleteSubjectSettings(state.document, prompts, *this);
    });
}

// Teaching assignments.
void ProgramWiring::bindAssignmentCommands()
{
    AppState &state = window_.state();
    Prompts &prompts = services_.prompts;
    // An open allocation window comes to the front; the extraction asks it itself.
    bindSettled(
        menupath::SetupAllocation, [this] { OpenCourseAllocation(allocationContext(), &window_); },
        KeptEditor::Allocation);
    bindSettled(
        menupath::ExtractAssignments, [this] { OpenAssignmentExtraction(allocationContext(), &window_); },
        KeptEditor::Allocation);
    bindSettled(menupath::DeleteAssignments,
                [this, &state, &prompts] { DeleteAssignmentSettings(state.document, prompts, *this); });
}

// Scheduling conditions.
void ProgramWiring::bindConditionCommands()
{
    AppState &state = window_.state();
    Prompts &prompts = services_.prompts;
    bindSettled(menupath::SetupConditions, [this] { OpenConditionsWindow(conditionsContext(), &window_); });
    bindSettled(menupath::ExtractConditions, [this] { ImportConditionsFromDocument(conditionsContext(), &window_); });
    bindSettled(menupath::DeleteConditions,
                [this, &state, &prompts] { DeleteConditionSettings(state.document, prompts, *this); });
}

// The scheduler, fixed lessons by hand, clearing and the checks.
void ProgramWiring::bindSchedulerCommands()
{
    AppState &state = window_.state();
    Prompts &prompts = services_.prompts;
    // The scheduler and its checks.
    bindSettled(menupath::TimetableAutoSchedule, [this, &state, &prompts] { StartAutoSchedule(state, prompts, window_); });
    // Both menu entries run the same check. It is bound without settling, so an open editor does
    // not get in its way.
    for (const QString &path : {menupath::TimetableCheckClashes, menupath::CheckClashingLessons})
        bind(path, [this, &state, &prompts] { CheckLessonClashes(state.structure, state.grid, prompts, window_, *this); });
    bindSettled(menupath::TimetableDeletePlaced, [this, &state, &prompts] {
        ClearPlacedLessonsPermanently(state.document, state.grid, state.scheduler, state.assignments, prompts, window_,
                                      *this);
    });
    // Fixed lessons by hand.
    bindSettled(menupath::TimetableFixedLessons, [this, &state, &prompts] { OpenFixedLessonWindow(state, prompts, window_); });
    const std::pair<QString, CopyDirection> copies[] = {
        {menupath::FixedCopyLeft, CopyDirection::Left},
        {menupath::FixedCopyRight, CopyDirection::Right},
        {menupath::FixedCopyUp, CopyDirection::Up},
        {menupath::FixedCopyDown, CopyDirection::Down},
    };
    // The direction is captured by value, since the array and the loop variable are gone by the
    // time the menu entry is chosen.
    for (const auto &[path, direction] : copies)
        bind(path, [this, &state, direction] {
            // Which way to copy is decided when the command runs, not when it is bound: the
            // window, if there is one, does its own copying, and otherwise the function works on
            // the state directly.
            if (fixedLessons_)
                fixedLessons_->copyCellFormat(direction);
            else
                CopyCellFormat(state.document, state.structure, state.grid, state.scheduler, window_, direction);
        });
    bind(menupath::ClearScheduleCache, [this, &state] { ClearScheduleCache(state.scheduler, window_); });
    bindSettled(menupath::ClearAutoPlaced, [this, &state, &prompts] {
        ClearAutoPlacedLessons(state.document, state.grid, state.scheduler, state.assignments, prompts, window_, *this);
    });
    bindSettled(menupath::ClearFixedLessons, [this, &state, &prompts] {
        ClearFixedLessons(state.document, state.grid, state.scheduler, state.assignments, prompts, window_, *this);
    });
    bindSettled(menupath::ClearAllPlaced, [this, &state, &prompts] {
        ClearAllScheduledLessons(state.document, state.grid, state.scheduler, state.assignments, prompts, window_,
                                 *this);
    });
    // Bound without settling, as is the check of the daily limits below: unsaved entries in an
    // open editor stay there and are not asked about.
    bind(menupath::ViewLessonCounts, [this, &state, &prompts] {
        ShowLessonCounts(state.grid, state.scheduler, state.assignments, prompts, window_);
    });
    bind(menupath::CheckDailyLimits, [this, &state, &prompts] {
        CheckDailyLimits(state.document, state.grid, prompts, *this);
    });
}

// The master grid: its clicks, no-lesson marking, the lesson filter and the paste.
void ProgramWiring::bindGridCommands()
{
    AppState &state = window_.state();
    Prompts &prompts = services_.prompts;
    // Clicks in the master grid: gridClicked and gridRightClicked below.

    // No-lesson marking, the lesson filter and the paste of a master table. The filter gives
    // the grid back before any other command of the main window runs.
    bind(menupath::SetupNoLessonMarking, [this, &state, &prompts] {
        ToggleNoLessonMarking(state.document, state.grid, prompts, window_, *this);
    });
    bind(menupath::FillRight, [&state] { FillRight(state.document, state.grid); });
    bind(menupath::FillLeft, [&state] { FillLeft(state.document, state.grid); });
    bindSettled(menupath::DeleteNoLessonMarks, [this, &state, &prompts] {
        DeleteNoLessonSettings(state.document, state.grid, prompts, *this);
    });
    // The filtered grid shows part of the week: no window that rewrites or saves the grid
    // stays open beside it (the settled allocation window takes its assignment editor along).
    bindSettled(menupath::ViewSubjectLessons, [this, &state] {
        // The class timetable, the fixed-lesson window and the filter change what a grid click
        // does: only one of them is open (the placements made stay in the grid).
        if (fixedLessons_)
            fixedLessons_->closeWithoutAsking();
        // Closing the view also sets off the handler connected in openTimetableView, which closes
        // the attendance window after asking about its unsaved rows.
        if (timetableViewOpen())
            timetableView_->close();
        // lessonFilter_ goes along because the other methods find and close the filter through
        // this same member.
        OpenLessonFilter(LessonFilterContext{state.document, state.structure, state.grid, window_, *this, &window_},
                         lessonFilter_);
    });
    bindSettled(menupath::TimetablePasteMaster, [this, &state, &prompts] {
        PasteMasterTable(state.document, state.structure, state.grid, state.scheduler, state.assignments, prompts,
                         window_, services_.clipboard, *this);
    });
}

// The class and teacher timetables.
void ProgramWiring::bindViewCommands()
{
    AppState &state = window_.state();
    Prompts &prompts = services_.prompts;
    // With true the view insists on an open document. The requests from other windows pass false,
    // as in open() and showTeacherView().
    bind(menupath::TimetableOpenClassView, [this] { openTimetableView(ViewMode::Class, true); });
    bind(menupath::TimetableOpenTeacherView, [this] { openTimetableView(ViewMode::Teacher, true); });
    // An open window lists the emptied log at once.
    bind(menupath::TimetableDeleteSwapLog, [this, &state, &prompts] {
        OnDeleteSwapLog(state.document, state.grid, prompts, *this);
        // A view that is only hidden gets the new list too, since the pointer is tested and not
        // the visibility.
        if (timetableView_)
            timetableView_->showSwapLog();
    });
}

// Printouts and exports.
void ProgramWiring::bindOutputCommands()
{
    AppState &state = window_.state();
    Prompts &prompts = services_.prompts;
    // Printouts.
    bind(menupath::PrintMasterTimetable, [this, &state, &prompts] {
        OnPrintMasterTimetable(state.document, state.grid, window_, services_.printing, *this);
    });
    bind(menupath::ExportWebTables, [this, &state, &prompts] {
        OnExportWebPages(state.document, state.structure, state.grid, state.scheduler, prompts, window_,
                         services_.desktop, *this);
    });

    // The timetable workbook (the toolbar's 导出 runs 所有课表).
    bind(menupath::ExportAllTimetables, [this] { OnExportAllTimetables(exportContext()); });
    bind(menupath::ExportChangedTimetables, [this] { OnExportAdjustedTimetables(exportContext()); });
}

// Attendance.
void ProgramWiring::bindAttendanceCommands()
{
    // The password command first settles the attendance window's unsaved rows; leaving the
    // document does too (mayLeaveDocument below).
    bind(menupath::AttendanceRegister, [this] { OnRegisterAttendance(attendanceContext(), &window_); });
    bind(menupath::AttendanceQuery, [this] { OnQueryAttendanceMenu(attendanceContext(), &window_); });
    bind(menupath::FileCancelAttendancePassword, [this] { OnCancelAttendancePasswordMenu(attendanceContext()); });
}

// System options and the tutorial videos.
void ProgramWiring::bindOptionCommands()
{
    Prompts &prompts = services_.prompts;
    bind(menupath::SetupSystemOptions, [this, &prompts] { OpenSystemOptions(&window_, *this, prompts, services_.skin); });
    for (const TutorialTopic &topic : TutorialTopics()) {
        // The closure keeps its own copy of the name, because topic lasts only for this turn of
        // the loop.
        const QString name = topic.name;
        bind(topic.menuPath, [this, name] { openTutorial(name); });
    }
}

// The export gets references taken from a const state, so through these it cannot change the
// document, the structure or the grid by accident.
TimetableExportContext ProgramWiring::exportContext()
{
    const AppState &state = window_.state();
    return TimetableExportContext{state.document, state.structure, state.grid, services_.prompts, window_,
                                  services_.clock, *this};
}

AllocationContext ProgramWiring::allocationContext()
{
    return AllocationContextOf(window_.state(), services_.prompts, window_, *this, *this);
}

// No method here assigns attendanceWindow_. It is passed along with the context so that the
// attendance commands share the window that mayLeaveDocument closes and the destructor deletes.
AttendanceContext ProgramWiring::attendanceContext()
{
    const AppState &state = window_.state();
    return AttendanceContext{state.document, state.structure, state.grid, services_.prompts, window_,
                             services_.clock, services_.desktop, services_.printing, *attendance_, *this,
                             attendanceWindow_, *this};
}

// Requests that arrive here do not go through bindSettled, so no editor is asked to close first.
// The switch has no default, which lets the compiler warn when a new Window value has no case.
void ProgramWiring::open(Window which)
{
    switch (which) {
    case Window::SchoolSettingsWindow: {
        SetupContext context = setupContext(nullptr);
        ShowSchoolSettingsWindow(context);
        return;
    }
    case Window::TeacherSettings:
        openTeacherSettings();
        return;
    case Window::SubjectSettings:
        openSubjectSettings();
        return;
    case Window::SubjectSettingsModalWindow:
        showSubjectSettingsModal(&window_);
        return;
    case Window::CourseAllocation:
        OpenCourseAllocation(allocationContext(), &window_);
        return;
    // The last argument makes this the modal form of the same window.
    case Window::CourseAllocationModal:
        OpenCourseAllocation(allocationContext(), &window_, true);
        return;
    // The view is asked for without insisting on an open document, unlike the menu entry for the
    // same view.
    case Window::ClassTimetableWindow:
        openTimetableView(ViewMode::Class, false);
        return;
    case Window::FixedLessonsWindow:
        showFixedLessonWindow();
        return;
    }
}

// Leaving the document (new, open, exit) first settles the editors and the attendance
// window's unsaved rows; another document closes the fixed-lesson window without its question.
bool ProgramWiring::mayLeaveDocument()
{
    // The editors are asked first, and a refusal there leaves the attendance window unasked.
    // Either refusal returns before the fixed-lesson window is touched, so the officer can carry
    // on with it in the same document.
    if (!settleEditors() || !CloseAttendanceWindowBeforeLeaving(attendanceWindow_))
        return false;
    if (fixedLessons_)
        fixedLessons_->closeWithoutAsking();
    return true;
}

bool ProgramWiring::settleEditors()
{
    return settleEditorsBut(KeptEditor::None);
}

namespace {

// Closes an editor as its close box does: its own question, 是 saves and 否 drops; a save that
// does not happen keeps it open, and close() says so. It comes to the front first, so that the
// officer sees which window asks.
bool settleEditor(QWidget &editor)
{
    editor.raise();
    editor.activateWindow();
    return editor.close();
}

} // namespace

// Asks the allocation window first and then the subject windows in the order they were opened, and
// stops at the first that stays open. Windows closed before that stay closed. With an allocation
// window and two subject windows, a refusal by the first subject window leaves both subject
// windows open, the allocation window gone and the result false.
bool ProgramWiring::settleEditorsBut(KeptEditor kept)
{
    // Keeping the allocation window spares only that one: the subject windows further down are
    // still asked.
    if (kept != KeptEditor::Allocation)
        if (CourseAllocationWindow *open = FindAllocationWindow(allocationWindow_); open && !settleEditor(*open))
            return false;
    // This spares all the subject windows, not just the newest, because the menu may open one
    // beside another.
    if (kept == KeptEditor::Subjects)
        return true;
    // The pointers become null when their windows are destroyed, so the entries of windows long
    // gone are dropped here.
    subjectSettings_.removeAll(nullptr);
    // The null test is still needed inside the loop: a question runs an event loop, and a window
    // further down the list may be destroyed meanwhile. A window that is closed but not yet
    // destroyed is invisible and is not asked again. as_const keeps the loop from detaching the
    // list.
    for (const QPointer<SubjectSettingsWindow> &subjects : std::as_const(subjectSettings_))
        if (subjects && subjects->isVisible() && !settleEditor(*subjects))
            return false;
    return true;
}

// The lesson filter gives the grid its whole week back before any other command runs.
void ProgramWiring::beforeCommand()
{
    CloseLessonFilter(lessonFilter_);
}

// The position is not passed on: the handler gets only the state, the prompts and this object.
void ProgramWiring::gridClicked(int, int)
{
    AppState &state = window_.state();
    OnMasterGridClick(state.document, state.structure, state.constraints, state.grid, state.scheduler,
                      services_.prompts, *this);
}

// In marking mode, or with the fixed-lesson window open, the filter stays as it is. Otherwise it
// has to close before the handler runs, so that the handler meets the whole grid.
void ProgramWiring::gridRightClicked(int row, int column)
{
    AppState &state = window_.state();
    // The class timetable never opens beside the lesson filter.
    if (!state.grid.gNoLessonMarkingMode && !fixedLessonWindowOpen())
        CloseLessonFilter(lessonFilter_);
    OnMasterGridRightClick(state.grid, *this, *this, row, column);
}

bool ProgramWiring::requireDocument()
{
    return RequireDocument(window_.state(), services_.prompts, window_);
}

bool ProgramWiring::requireGradeNames()
{
    return RequireGradeNames(window_.state(), services_.prompts, window_);
}

void ProgramWiring::openSchoolSettings()
{
    OpenSchoolSettings(window_.state(), services_.prompts, window_);
}

void ProgramWiring::flipHeaders()
{
    ToggleHeaderOrientation(window_.state(), services_.prompts, window_);
}

bool ProgramWiring::saveTimetable(const std::function<void(DocumentBatch &)> &extraWrites,
                                  const QString &failedMessage)
{
    return SaveTimetable(window_.state(), services_.prompts, window_, extraWrites, failedMessage);
}

bool ProgramWiring::saveSchool(const SchoolForm &form)
{
    return SaveSchoolSettings(window_.state(), services_.prompts, window_, form);
}

bool ProgramWiring::storeTeacherRenames(const QStringList &teachers)
{
    return StoreTeacherRenames(window_.state(), services_.prompts, window_, teachers);
}

void ProgramWiring::exportGroupTimetables(const QStringList &teachers)
{
    // Each name is followed by a comma, the last one too: A and B become "A,B,". An empty list
    // gives an empty text and not a lone comma.
    const QString list = teachers.isEmpty() ? QString() : teachers.join(u',') + u',';
    // The export goes through runCommand so that it is treated like a menu command, with the
    // filter closed first. The closure refers to the local list, so it has to run before
    // runCommand returns.
    runCommand([&] { ExportTimetablesToSpreadsheet(exportContext(), list, ExportMode::AllClasses); });
}

bool ProgramWiring::runCommand(const std::function<void()> &command)
{
    return window_.runCommand(command);
}

void ProgramWiring::openTutorial(const QString &name)
{
    OpenTutorialVideo(&window_, name, *tutorials_);
}

// A caller without a window of its own passes null and gets the main window as the parent.
void ProgramWiring::showSubjectSettingsModal(QWidget *parent)
{
    ShowSubjectSettingsModal(subjectSettingsContext(), parent ? parent : &window_);
}

bool ProgramWiring::courseAllocationOpen() const
{
    return FindAllocationWindow(allocationWindow_) != nullptr;
}

void ProgramWiring::openSchoolTutorial()
{
    openTutorial(tutorial::SchoolSetup);
}

void ProgramWiring::openTeacherSettings()
{
    SetupContext context = setupContext(nullptr);
    OpenTeacherSettings(context);
}

void ProgramWiring::showCourseAllocationWindow()
{
    ShowCourseAllocation(allocationContext(), &window_);
}

void ProgramWiring::openSubjectTutorial()
{
    openTutorial(tutorial::SubjectSetup);
}

void ProgramWiring::openSubjectSettings()
{
    keepSubjectSettings(OpenSubjectSettings(subjectSettingsContext(), &window_));
}

// Records a window so that settleEditorsBut can ask it later; null means that none was opened. A
// window recorded twice does no harm: after the first question has closed it, it is no longer
// visible and is passed over.
void ProgramWiring::keepSubjectSettings(SubjectSettingsWindow *opened)
{
    subjectSettings_.removeAll(nullptr);
    if (opened)
        subjectSettings_.append(opened);
}

void ProgramWiring::showConditionsWindow()
{
    ShowConditionsWindow(conditionsContext(), &window_);
}

ConditionsContext ProgramWiring::conditionsContext()
{
    AppState &state = window_.state();
    return {state.document, state.structure, state.grid, state.constraints, services_.prompts, *this, *this};
}

void ProgramWiring::openAssignmentTutorial()
{
    openTutorial(tutorial::Assignment);
}

// teacherView belongs to the caller and is used by reference while the notices are printed, so it
// has to stay unchanged until this call returns.
void ProgramWiring::showTeachingNotices(QWidget *allocationWindow,
                                        const AllocationTable &teacherView, int currentRow)
{
    // The term and the school name are read from the document file and not from the state in
    // memory. One snapshot serves both reads, so they come from the same content.
    const DocumentSnapshot document(window_.state().document.gDocumentPath, ProgramDocumentPassword());
    const QString term = document.read(school::TermSection, school::TermKey);
    const TeachingNoticeRequest request{
        currentRow, document.read(school::SchoolNameSection, school::SchoolNameKey),
        services_.clock.now().date()};
    // The print function holds teacherView and term by reference. That works because exec() below
    // returns only once the window is closed; with show() in its place, term would be gone before
    // the first print.
    TeachingNoticeWindow notices(
        request, services_.prompts,
        [this, &teacherView, &term](const NoticeRun &run) {
            PrintTeachingNotices(teacherView, run, term, services_.printing);
        },
        allocationWindow);
    notices.exec();
}

void ProgramWiring::openConditionTutorial(QWidget *)
{
    openTutorial(tutorial::Conditions);
}

// Changes the body cells only, those from row 2 and column 1 on, and leaves the headings as they
// are. A size of 0 or less changes the family and keeps the size each cell already has.
void ProgramWiring::setMasterGridBodyFont(const QString &family, int pointSize)
{
    MasterGrid &grid = window_.state().grid.gMasterGrid;
    // A smaller grid has no body cell. The smallest that passes has 3 rows and 2 columns, with (2,
    // 1) as its only body cell.
    if (grid.rowCount() < 3 || grid.columnCount() < 2)
        return;
    // The batch lives until the function returns and so spans all the font changes: a grid of 40
    // rows and 30 columns takes 38 times 29, which is 1102 calls of setFont.
    MasterGrid::UpdateBatch batch(grid);
    for (int r = 2; r < grid.rowCount(); ++r) {
        for (int c = 1; c < grid.columnCount(); ++c) {
            const int size = pointSize > 0 ? pointSize : grid.cell(r, c).fontSize;
            grid.setFont(r, c, family, size);
        }
    }
}

// The preparation comes first because it can refuse; the windows already open are then left as
// they were. After that the other users of the grid are closed, an older view is removed, and the
// new one is built and connected before it is shown.
void ProgramWiring::openTimetableView(ViewMode mode, bool requireDocument)
{
    AppState &state = window_.state();
    if (!PrepareTimetableView(state.document, state.structure, state.grid, state.view, services_.prompts, *this, mode,
                              requireDocument))
        return;
    // The fixed-lesson window changes what a grid click does and colours the grid the view
    // reads: it closes, as it does for the filter (the placements made stay in the grid).
    if (fixedLessons_)
        fixedLessons_->closeWithoutAsking();
    // One window: opened again, it is built anew for the mode. The attendance window stays
    // beside the new one.
    if (timetableView_) {
        // This has to come before close(): the handler on this signal would otherwise close the
        // attendance window, which is meant to stay open beside the new view.
        QObject::disconnect(timetableView_, &TimetableViewWindow::closing, nullptr, nullptr);
        // Deleting a widget sends it no close event, so close() is called first to let the old
        // view do its own closing work.
        timetableView_->close();
        delete timetableView_;
    }
    // 宋体 is used when the system options name no font for this view.
    const QString family = ReadSetting(settings::SystemOptionsSection, settings::ClassFontKey, QStringLiteral("宋体"));
    const int size = TextToInt(ReadSetting(settings::SystemOptionsSection, settings::ClassFontSizeKey));
    // The context is made afresh for each view. Its two *this arguments fill separate callback
    // slots.
    TimetableViewContext context{state.document,
                                 state.structure,
                                 state.constraints,
                                 state.grid,
                                 state.scheduler,
                                 state.view,
                                 services_.prompts,
                                 *this,
                                 *this,
                                 services_.printing};
    timetableView_ = new TimetableViewWindow(std::move(context), family, size, &window_);
    // 安排代课 opens the attendance window; closing the view closes it too (asking about its
    // unsaved rows).
    QObject::connect(timetableView_, &TimetableViewWindow::substitutesRequested, timetableView_,
                     [this] { OpenAttendanceWindow(attendanceContext(), &window_); });
    // The view is the receiver as well as the sender, so the connection and its hold on this
    // object end together with the view.
    QObject::connect(timetableView_, &TimetableViewWindow::closing, timetableView_,
                     [this] { CloseAttendanceWindowBeforeLeaving(attendanceWindow_); });
    timetableView_->show();
    timetableView_->raise();
    timetableView_->activateWindow();
}

void ProgramWiring::showTeacherView()
{
    openTimetableView(ViewMode::Teacher, false);
}

// Does nothing unless the view is on screen; it does not open one.
void ProgramWiring::showTeacher(const QString &name)
{
    if (timetableViewOpen())
        timetableView_->showTeacher(name);
}

void ProgramWiring::closeTimetableView()
{
    if (timetableView_)
        timetableView_->close();
}

void ProgramWiring::raiseTimetableView()
{
    if (timetableViewOpen())
        timetableView_->raise();
}

// The pointer alone is not enough, since a closed view can still exist while hidden.
bool ProgramWiring::timetableViewOpen() const
{
    return timetableView_ && timetableView_->isVisible();
}

DocumentHost &ProgramWiring::documentHost()
{
    return window_;
}

void ProgramWiring::markingClick()
{
    AppState &state = window_.state();
    MarkNoLessonCell(state.document, state.grid);
}

// The menu is looked up by the text 填充, so the name here and the one in the main window have to
// change together. The assertion catches a mismatch in debug builds only. popup() returns at once,
// without waiting for a choice.
void ProgramWiring::popupFillMenu()
{
    QMenu *fill = window_.menu(QStringLiteral("填充"));
    Q_ASSERT(fill);
    fill->popup(QCursor::pos());
}

bool ProgramWiring::lessonFilterWindowOpen() const
{
    return FindLessonFilterWindow(lessonFilter_) != nullptr;
}

// An empty text is returned when no filter window is open, so a caller need not ask for the window
// first.
QString ProgramWiring::lessonFilterSubject() const
{
    const LessonFilterWindow *filter = FindLessonFilterWindow(lessonFilter_);
    return filter ? filter->chosenItem() : QString();
}

// Keeps to a single window: while one exists, a second request only brings it to the front, and
// the placement work in progress is not lost.
void ProgramWiring::showFixedLessonWindow()
{
    if (fixedLessons_) {
        fixedLessons_->raise();
        fixedLessons_->activateWindow();
        return;
    }
    AppState &state = window_.state();
    Prompts &prompts = services_.prompts;
    fixedLessons_ = new FixedLessonWindow(
        FixedLessonWindow::Context{state.document, state.structure, state.grid, state.scheduler, state.assignments,
                                   prompts, window_, *this},
        &window_);
    // Shown before it is placed, because Qt knows the size of a window's frame only once the
    // window has been shown.
    fixedLessons_->show();
    fixedLessons_->placeBesideMainWindow();
}

void ProgramWiring::placeFixedLessonWindow()
{
    if (fixedLessons_)
        fixedLessons_->placeBesideMainWindow();
}

// Existence is the test here, not visibility as in timetableViewOpen. A fixed-lesson window that
// was merely hidden would count as open until it is destroyed.
bool ProgramWiring::fixedLessonWindowOpen() const
{
    return !fixedLessons_.isNull();
}

// Without a window the answer is false, the same as for a window that is not in this mode.
bool ProgramWiring::fixedToggleMode() const
{
    return fixedLessons_ && fixedLessons_->toggleMode();
}

// This request and the two that follow do nothing without a fixed-lesson window, so the grid's
// click handling may call them at any time.
void ProgramWiring::fixCurrentLesson()
{
    if (fixedLessons_)
        fixedLessons_->fixCurrentLesson();
}

void ProgramWiring::unfixCurrentLesson()
{
    if (fixedLessons_)
        fixedLessons_->unfixCurrentLesson();
}

void ProgramWiring::placeChosenLesson()
{
    if (fixedLessons_)
        fixedLessons_->placeChosenLesson();
}

void ProgramWiring::popupFixedLessonMenu()
{
    window_.menu(QStringLiteral("人工菜单"))->popup(QCursor::pos());
}

// Reaches a hidden view as well. Without a view nothing happens here; openTimetableView reads the
// font from the settings when it builds the next one.
void ProgramWiring::setTimetableViewFont(const QString &family, int pointSize)
{
    if (timetableView_)
        timetableView_->setViewFont(family, pointSize);
}

// The window lives on the stack, which is possible because exec() does not return until it is
// closed.
void ProgramWiring::openLoginSettings(QWidget *over)
{
    LoginSettingsWindow window(services_.prompts, false, over);
    window.exec();
}

} // namespace kelvor
