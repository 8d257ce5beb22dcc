#pragma once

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

    // ConditionsWindow, modal, opened by the allocation window's 下一步 after it has closed.
    virtual void openConditionsWindow() {}

    // RestoreWordNormalTemplate, run when the allocation window closes: puts the word
    // processor's template back when the notice printing left its backup behind.
    virtual void restoreWordTemplate() {}
};

} // namespace kelvor
