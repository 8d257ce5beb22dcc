#pragma once

class QWidget;

namespace kelvor {

struct AllocationTable;
class DesktopShell;

// Windows of other subsystems that the allocation windows open. The main window implements
// it with the real windows; every call has a do-nothing default so that a host implements
// only what exists.
class AllocationOpeners {
public:
    virtual ~AllocationOpeners() = default;

    // OpenTeacherSettings and OpenSubjectSettings: the windows that supply a missing teacher
    // list or missing subjects.
    virtual void openTeacherSettings() {}
    virtual void openSubjectSettings() {}

    // OpenAssignmentTutorial: the tutorial video of the teaching assignments (图形按钮1).
    virtual void openAssignmentTutorial() {}

    // ConditionsWindow, modal, opened by the allocation window's 下一步 after it has closed.
    virtual void openConditionsWindow() {}

    // RestoreWordNormalTemplate, run when the allocation window closes: puts the word
    // processor's template back when the notice printing left its backup behind.
    virtual void restoreWordTemplate() {}

    // TeachingNoticeWindow (打印任课通知), modal over the allocation window while it shows
    // TeacherAllocationView: the notices take the teacher (column 0), the weekly total
    // (column 1) and the items (columns 2 on) of every row of `teacherView`; 打印所选 takes
    // the grid's current row.
    virtual void openTeachingNotices(QWidget * /*allocationWindow*/,
                                     const AllocationTable & /*teacherView*/,
                                     int /*currentRow*/) {}

    // The desktop that shows an exported workbook in its folder and opens a template with
    // its program; none by default.
    virtual DesktopShell *desktop() { return nullptr; }
};

} // namespace kelvor
