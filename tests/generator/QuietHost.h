/*
 * Implements DocumentHost with empty bodies and fixed answers, so that code which reports to its
 * host or queries it can run with no window behind it. It holds no state: what a setter receives
 * is dropped, and the getters answer the same before and after it. A test that has to observe a
 * call derives from it and overrides that method.
 */
#pragma once

#include "document/DocumentHost.h"

namespace kelvor::test {

// A main window that shows nothing and opens nothing, for benchmarks of commands and as the
// base of the tests' recording host.
class QuietHost : public DocumentHost {
public:
    void showSchoolSettingsWindow() override {}
    QString windowCaption() const override { return {}; }
    void setWindowCaption(const QString &) override {}
    // Stays 0 even after showPage(3), so code that switches pages and reads the page back sees no
    // change.
    int currentPage() const override { return 0; }
    void showPage(int) override {}
    void showTimetableLocked(bool) override {}
    void setStatusText(int, const QString &) override {}
    void setMenuChecked(const QString &, bool) override {}
    void setToolbarPressed(int, bool) override {}
    void setBusy(bool) override {}
    int mainWindowHeight() const override { return 0; }
    int gridHeight() const override { return 0; }
    void endProgram() override {}
    int gridWidth() const override { return 0; }
    void showGridZoomed(bool) override {}
    void setGridEnabled(bool) override {}
    void setToolbarEnabled(bool) override {}
    void setGridPointer(GridPointer) override {}
    void closeLessonFilter() override {}
    void openTeacherSettings() override {}
    void openSubjectSettings() override {}
    void showSubjectSettingsModal() override {}
    void openCourseAllocation() override {}
    void openCourseAllocationModal() override {}
    void showClassTimetableWindow() override {}
    void showFixedLessonWindow() override {}
};

} // namespace kelvor::test
