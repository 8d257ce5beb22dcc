#pragma once

#include <QString>

namespace kelvor {

// What commands need of the main window and of windows built elsewhere, in three roles. A
// command that needs one role only can take that role; DocumentHost gathers all three. The
// main window implements every call (a forgotten one does not compile); tests use a
// recording double whose calls record or do nothing.

// The main window's frame: caption, pages, menu and toolbar marks, status bar, busy
// pointer, the end of the program.
class WindowFrame {
public:
    virtual ~WindowFrame() = default;

    // Caption of the main window.
    virtual QString windowCaption() const = 0;
    virtual void setWindowCaption(const QString &) = 0;

    // Pages of the tab control 选择夹1: 0 the welcome page, 1 the master grid.
    virtual int currentPage() const = 0;
    virtual void showPage(int) = 0;

    // The lock state; the file menu item 锁定课表 reads "锁定课表" or "解锁课表" after it.
    virtual void showTimetableLocked(bool locked) = 0;

    // Parts 0 to 4 of the status bar 状态条1.
    virtual void setStatusText(int, const QString &) = 0;

    // Check marks of menu items (by caption) and pressed toolbar buttons (by index 0 to 26).
    virtual void setMenuChecked(const QString &, bool) = 0;
    virtual void setToolbarPressed(int, bool) = 0;

    // The busy mouse pointer while a long command runs.
    virtual void setBusy(bool) = 0;

    // Height of the main window, from which the grid's row height is computed.
    virtual int mainWindowHeight() const = 0;

    // Ends the program at once.
    virtual void endProgram() = 0;
};

// The master grid's control and the toolbar as the grid commands and the scheduler use them.
class GridControl {
public:
    virtual ~GridControl() = default;

    // Size of the grid control (the row height and the zoom are fitted into it).
    virtual int gridHeight() const = 0;
    virtual int gridWidth() const = 0;
    // The zoom state; the caption and the icon of the menu item 缩放总表以全部显示 follow it.
    virtual void showGridZoomed(bool zoomed) = 0;
    // The grid 总课表表格 and the toolbar 工具条1 as a whole, disabled while the scheduler runs.
    virtual void setGridEnabled(bool) = 0;
    virtual void setToolbarEnabled(bool) = 0;
    // The mouse pointer over the grid.
    enum class GridPointer { Normal, NoLessonMarking, FixedLessonPlacement };
    virtual void setGridPointer(GridPointer) = 0;
    // Closes the window 过滤课程 through its own closing, which gives the grid its whole week
    // back; nothing when it is not open.
    virtual void closeLessonFilter() = 0;
};

// Commands and windows of other subsystems that a command opens when something is missing or
// asked for. One name per behaviour: open… runs the command of the menu item with all its
// checks (RequireDocument, then the set-up it needs, each refusal with its message and the
// window that supplies it); show… opens the window itself without any check, for a caller
// that has passed them already.
class WindowOpeners {
public:
    virtual ~WindowOpeners() = default;

    // The school settings window, modal, and the set-up sequence it leads to (the first step
    // of setting up a document).
    virtual void showSchoolSettingsWindow() = 0;
    // Menu 教师信息 and 科目信息, modeless.
    virtual void openTeacherSettings() = 0;
    virtual void openSubjectSettings() = 0;
    // The subject settings window, modal.
    virtual void showSubjectSettingsModal() = 0;
    // Menu 分配课程; the Modal one runs the window until it closes.
    virtual void openCourseAllocation() = 0;
    virtual void openCourseAllocationModal() = 0;
    // The timetable view in class mode (as 打开班级课表 opens it).
    virtual void showClassTimetableWindow() = 0;
    // The window 人工排固定的课, modeless.
    virtual void showFixedLessonWindow() = 0;
};

class DocumentHost : public WindowFrame, public GridControl, public WindowOpeners {};

} // namespace kelvor
