#pragma once

#include <QStringList>
#include <optional>

class QWidget;

namespace kelvor {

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
    // GroupPopupWindow over the edit-assignment window: the members of the teacher group the
    // officer picks, in stored order; nothing when no group was picked.
    virtual std::optional<QStringList> pickTeacherGroup(QWidget * /*editor*/) { return std::nullopt; }

    // ConditionsWindow, modal, opened by the allocation window's 下一步 after it has closed.
    virtual void openConditionsWindow() {}

    // RestoreWordNormalTemplate, run when the allocation window closes: puts the word
    // processor's template back when the notice printing left its backup behind.
    virtual void restoreWordTemplate() {}
};

} // namespace kelvor
