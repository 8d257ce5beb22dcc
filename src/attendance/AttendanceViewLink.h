#pragma once

#include <QString>

namespace kelvor {

// The timetable view beside the attendance window, as the attendance commands use it. The
// attendance window reads its lessons from the master grid; the view only shows the absent
// teacher's week. The program's wiring answers it with the window 班级课程.
class AttendanceViewLink {
public:
    // 登记考勤: the teacher view opens without the document check of 打开老师课表, which
    // 登记考勤 has passed (built anew when a view is open).
    virtual void showTeacherView() = 0;
    // The absent teacher was chosen: the open view shows that teacher's week (switching to
    // the teacher view when it shows a class). Nothing when no view is open.
    virtual void showTeacher(const QString &name) = 0;
    // The statistics commands: the view closes when it is open.
    virtual void closeTimetableView() = 0;
    // The attendance window is about to show: the open view comes to the front (a question
    // about the attendance file may have put the main window over it), beneath the window.
    virtual void raiseTimetableView() = 0;

protected:
    ~AttendanceViewLink() = default;
};

} // namespace kelvor
