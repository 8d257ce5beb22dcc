#pragma once

#include "assignments/AllocationOpeners.h"
#include "attendance/AttendanceViewLink.h"
#include "conditions/ConditionCommands.h"
#include "document/DocumentGates.h"
#include "platform/Printing.h"
#include "setup/SetupWindows.h"
#include "setup/SubjectSettingsWindow.h"
#include "shell/FtpClient.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowLinks.h"
#include "shell/OptionsHost.h"
#include "shell/TutorialDownloadWindow.h"
#include "timetable/swap/GridClickHost.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace kelvor {
class AttendanceConnection;
class AttendanceWindow;
struct AllocationContext;
struct AttendanceContext;
struct ConditionsContext;
struct TimetableExportContext;
class TimetableViewWindow;
enum class ViewMode;
}

namespace kelvor {

class FixedLessonWindow;
class LessonFilterWindow;
class SkinModule;

// Everything the program's windows need of one another, and the commands of the menus and
// the toolbar that live outside the main window (setup, subjects, assignments, options,
// tutorials). The main window stays free of those windows; this builds it with itself as its
// MainWindowLinks and binds those windows to its items. It is the program's one DocumentGates:
// every gate runs on the main window's state, the prompts and the main window.
class ProgramWiring final : public MainWindowLinks,
                            public DocumentGates,
                            public SetupOpeners,
                            public SubjectSettingsLinks,
                            public AllocationOpeners,
                            public ConditionsOpeners,
                            public OptionsHost,
                            public GridClickHost,
                            public AttendanceViewLink {
public:
    struct Services {
        Prompts &prompts;
        DesktopShell &desktop;
        Clock &clock;
        Clipboard &clipboard;
        Printing &printing;
        SkinModule *skin = nullptr;
    };

    // Builds the main window on the state and the services.
    ProgramWiring(AppState &state, Services services);
    ~ProgramWiring() override;

    MainWindow &window() { return window_; }

    // Binds every command this object knows to the main window's items, subsystem by
    // subsystem.
    void bindCommands();

    // MainWindowLinks
    void open(Window which) override;
    bool mayLeaveDocument() override;
    bool settleEditors() override;
    void beforeCommand() override;
    void gridClicked(int row, int column) override;
    void gridRightClicked(int row, int column) override;

    // DocumentGates
    bool requireDocument() override;
    bool requireGradeNames() override;
    // Menu 学校信息.
    void openSchoolSettings() override;
    void flipHeaders() override;
    bool saveTimetable(const std::function<void(DocumentBatch &)> &extraWrites, const QString &failedMessage) override;
    bool saveSchool(const SchoolForm &form) override;
    bool storeTeacherRenames(const QStringList &teachers) override;
    void exportGroupTimetables(const QStringList &teachers) override;
    bool runCommand(const std::function<void()> &command) override;

    SetupContext setupContext(QWidget *parent);
    SubjectSettingsContext subjectSettingsContext();

    // SetupOpeners
    void showSubjectSettingsModal(QWidget *parent) override;
    bool courseAllocationOpen() const override;
    void openSchoolTutorial() override;

    // SubjectSettingsLinks, AllocationOpeners and ConditionsOpeners: menu 教师信息 and 科目信息
    // with their checks, the allocation window without them (下一步 of the subject window) and
    // the conditions window without them (下一步 of the allocation window).
    void openTeacherSettings() override;
    void openSubjectSettings() override;
    void showCourseAllocationWindow() override;
    void openSubjectTutorial() override;
    void showConditionsWindow() override;
    void openAssignmentTutorial() override;
    DesktopShell *desktop() override { return &services_.desktop; }
    QPointer<CourseAllocationWindow> &allocationWindow() override { return allocationWindow_; }
    void showTeachingNotices(QWidget *allocationWindow, const AllocationTable &teacherView,
                             int currentRow) override;
    void openConditionTutorial(QWidget *window) override;
    void placeFixedLessonWindow() override;

    // OptionsHost
    void setMasterGridBodyFont(const QString &family, int pointSize) override;
    bool timetableViewOpen() const override;
    void setTimetableViewFont(const QString &family, int pointSize) override;
    void openLoginSettings(QWidget *over) override;

    // GridClickHost (timetableViewOpen above answers it too)
    DocumentHost &documentHost() override;
    void markingClick() override;
    void popupFillMenu() override;
    bool lessonFilterWindowOpen() const override;
    QString lessonFilterSubject() const override;
    bool fixedLessonWindowOpen() const override;
    bool fixedToggleMode() const override;
    void fixCurrentLesson() override;
    void unfixCurrentLesson() override;
    void placeChosenLesson() override;
    void popupFixedLessonMenu() override;

    // AttendanceViewLink: the attendance windows and the window 班级课程.
    void showTeacherView() override;
    void showTeacher(const QString &name) override;
    void closeTimetableView() override;
    void raiseTimetableView() override;

    void openTutorial(const QString &name);

    // OpenClassTimetable / OpenTeacherTimetable: the window 班级课程, rebuilt for the mode.
    // The master grid's right button and the end of 自动排课 open it without RequireDocument.
    void openTimetableView(ViewMode mode, bool requireDocument);

private:
    // Built first and destroyed last: the windows parented to it go after everything here.
    MainWindow window_;
    Services services_;
    std::unique_ptr<FtpConnection> ftp_;
    std::unique_ptr<FtpDownloadTask> download_;
    std::unique_ptr<TutorialServices> tutorials_;
    // The attendance subsystem's one database connection, kept open between its windows.
    std::unique_ptr<AttendanceConnection> attendance_;
    // The window 考勤及代课安排 while it is open.
    QPointer<AttendanceWindow> attendanceWindow_;
    // AttendanceContext for the attendance windows.
    AttendanceContext attendanceContext();
    // ConditionsContext for the conditions window and its commands.
    ConditionsContext conditionsContext();
    // TimetableExportContext for the timetable workbook.
    TimetableExportContext exportContext();
    // AllocationContext for the allocation and extraction windows.
    AllocationContext allocationContext();
    QPointer<CourseAllocationWindow> allocationWindow_;
    QPointer<TimetableViewWindow> timetableView_;
    // The window 人工排固定的课 while it is open.
    QPointer<FixedLessonWindow> fixedLessons_;
    // The window 过滤课程 while it is open.
    QPointer<LessonFilterWindow> lessonFilter_;
    // The windows 科目信息 opened without blocking, while they are open (the menu can open a
    // second one beside the first).
    QList<QPointer<SubjectSettingsWindow>> subjectSettings_;
    void keepSubjectSettings(SubjectSettingsWindow *opened);
    void showFixedLessonWindow();

    // The editing windows of the document; settleEditorsBut leaves one kind of them to the
    // command: the allocation window (which the command brings to the front or asks itself),
    // or the subject windows (the menu opens another one beside them).
    enum class KeptEditor { None, Allocation, Subjects };
    bool settleEditorsBut(KeptEditor kept);

    // One binder per subsystem; bind() takes a path of shell/MenuPaths.h. bindSettled binds a
    // command that changes the document or rebuilds the grid from it: the open editors are
    // settled first (settleEditors), and a save that did not happen stops it.
    void bind(const QString &path, std::function<void()> command);
    void bindSettled(const QString &path, std::function<void()> command, KeptEditor kept = KeptEditor::None);
    void bindSetupCommands();
    void bindAssignmentCommands();
    void bindConditionCommands();
    void bindSchedulerCommands();
    void bindGridCommands();
    void bindViewCommands();
    void bindOutputCommands();
    void bindAttendanceCommands();
    void bindOptionCommands();
};

} // namespace kelvor
