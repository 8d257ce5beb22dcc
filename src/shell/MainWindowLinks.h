#pragma once

namespace kelvor {

// What the main window asks of the program around it: the windows of other subsystems that
// its DocumentHost calls open, the question before the open document is left, the step before
// each command, and what a click on the master grid does. The main window receives it when it
// is built; the program's wiring answers every call (a forgotten one does not compile), and a
// test without the wiring passes a double whose calls record or do nothing.
class MainWindowLinks {
public:
    virtual ~MainWindowLinks() = default;

    // What DocumentHost opens, named as its calls are: a plain name is the command of the menu
    // item with its checks, a name ending in Window the window itself without them. The Modal
    // ones block the main window.
    enum class Window {
        SchoolSettingsWindow,
        TeacherSettings,
        SubjectSettings,
        SubjectSettingsModalWindow,
        CourseAllocation,
        CourseAllocationModal,
        ClassTimetableWindow,
        FixedLessonsWindow,
    };
    virtual void open(Window which) = 0;

    // Asked before the open document is left (new, open, exit): false keeps it open. Windows
    // with unsaved work of their own settle it here (settleEditors, and the attendance window).
    virtual bool mayLeaveDocument() = 0;

    // Asked before a command that changes the document, rebuilds the grid from it or hands
    // its file on (另存为, 选择当前课表文件): every open editing window of the document
    // (课程分配, 科目设置) settles its unsaved work through its own close question and closes;
    // 是 saves, 否 drops. False when a save did not happen: that window stays open with its
    // edits and the command stops.
    virtual bool settleEditors() = 0;

    // Runs before every command of the menus and the toolbar except the display ones
    // (缩放总表以全部显示, 欢迎页, 总课表, 帮助), before the window closes, and for
    // closeLessonFilter: a window that shows the grid changed (the lesson filter) gives it back.
    virtual void beforeCommand() = 0;

    // A left click on a cell of the grid 总课表表格 (after the grid's current cell moved there)
    // and a right click (the current cell stays), each run by the window as a command.
    virtual void gridClicked(int row, int column) = 0;
    virtual void gridRightClicked(int row, int column) = 0;
};

} // namespace kelvor
