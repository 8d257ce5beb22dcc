#pragma once

#include <QStringList>
#include <functional>

namespace kelvor {

class DocumentBatch;
struct SchoolForm;

// The gates a window or a command passes part-way: the steps that may start another document,
// open the school settings or touch every part of the program's state, so that the work
// beneath them can take only the parts it uses. The program's wiring implements every gate on
// the one state, the prompts and the main window (a gate it forgets does not compile); a
// window's context holds a reference to it. Tests use a double whose gates run the same
// commands on the test's own state, or record and do nothing.
class DocumentGates {
public:
    virtual ~DocumentGates() = default;

    // RequireDocument: true when a document is open; without one the no-document message and
    // a new document are offered, and false (the caller stops, also when one was created).
    virtual bool requireDocument() = 0;
    // RequireGradeNames: true when the open document names its grades; otherwise
    // "请先设置好学校信息", the school settings open and false.
    virtual bool requireGradeNames() = 0;
    // OpenSchoolSettings (menu 学校信息): RequireDocument, then the school window and the set-up
    // sequence it leads to.
    virtual void openSchoolSettings() = 0;

    // The layout switch 表头换向 (ToggleHeaderOrientation): flips the master grid between its
    // two layouts; without grade names it opens the school settings instead and the grid
    // stays as it is. BringGridToDayColumns (GridLayouts.h) goes through it.
    virtual void flipHeaders() = 0;

    // SaveTimetable: the master grid, the buffer and the SwapLog into the open document; false
    // when nothing was saved. extraWrites go into the same rewrite ahead of the renames (the
    // allocation save's assignments), and failedMessage, when not empty, names everything a
    // failed write left unsaved.
    virtual bool saveTimetable(const std::function<void(DocumentBatch &)> &extraWrites,
                               const QString &failedMessage) = 0;
    // SaveSchoolSettings: saves the week first when asked and loads the document again; false
    // when the school was not saved.
    virtual bool saveSchool(const SchoolForm &form) = 0;
    // StoreTeacherRenames: saves the timetable with the teacher list given; false when it was
    // not saved.
    virtual bool storeTeacherRenames(const QStringList &teachers) = 0;

    // The timetable workbook of every class and of the teachers named, run as a command of the
    // main window (导出 of the window 过滤课程 in group mode).
    virtual void exportGroupTimetables(const QStringList &teachers) = 0;

    // Runs `command` as a command of the main window (MainWindow::runCommand): not while another
    // command runs, in which case it returns false without running it.
    virtual bool runCommand(const std::function<void()> &command) = 0;
};

} // namespace kelvor
