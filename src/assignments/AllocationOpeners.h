#pragma once

#include <QPointer>

class QWidget;

namespace kelvor {

struct AllocationTable;
class CourseAllocationWindow;
class DesktopShell;

// Windows of other subsystems that the allocation windows open. The program's wiring
// implements every call with the real windows (a forgotten one does not compile); tests use
// doubles that record or do nothing.
class AllocationOpeners {
public:
    virtual ~AllocationOpeners() = default;

    // Menu 教师信息 and 科目信息 with their checks: what supplies a missing teacher list or
    // missing subjects.
    virtual void openTeacherSettings() = 0;
    virtual void openSubjectSettings() = 0;

    // OpenAssignmentTutorial: the tutorial video of the teaching assignments (图形按钮1).
    virtual void openAssignmentTutorial() = 0;

    // ConditionsWindow without the checks of 限制条件设置, modal, opened by the allocation
    // window's 下一步 after it has closed.
    virtual void showConditionsWindow() = 0;

    // TeachingNoticeWindow (打印任课通知) without the checks of 打印通知, which the allocation
    // window has passed: modal over the allocation window while it shows
    // TeacherAllocationView: the notices take the teacher (column 0), the weekly total
    // (column 1) and the items (columns 2 on) of every row of `teacherView`; 打印所选 takes
    // the grid's current row.
    virtual void showTeachingNotices(QWidget *allocationWindow, const AllocationTable &teacherView,
                                     int currentRow) = 0;

    // The desktop that shows an exported workbook in its folder and opens a template with
    // its program; nullptr when there is none.
    virtual DesktopShell *desktop() = 0;

    // The allocation window of the program, kept by the owner of the windows so that the
    // commands find the open one without searching the application's windows.
    virtual QPointer<CourseAllocationWindow> &allocationWindow() = 0;
};

} // namespace kelvor
