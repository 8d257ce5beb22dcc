#pragma once

#include "assignments/AllocationOpeners.h"

namespace kelvor::test {

// Allocation openers that open nothing and have no desktop; the doubles of the tests
// override what they count or record.
struct QuietOpeners : AllocationOpeners {
    void openTeacherSettings() override {}
    void openSubjectSettings() override {}
    void openAssignmentTutorial() override {}
    void showConditionsWindow() override {}
    void showTeachingNotices(QWidget *, const AllocationTable &, int) override {}
    DesktopShell *desktop() override { return nullptr; }
    QPointer<CourseAllocationWindow> &allocationWindow() override { return window; }
    QPointer<CourseAllocationWindow> window;
};

} // namespace kelvor::test
