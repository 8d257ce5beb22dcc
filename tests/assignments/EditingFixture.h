/*
 * Supplies the fixture for tests that drive a live allocation window. A test calls open() with
 * document text, which writes the file, loads it into the state, lays out the master grid and
 * creates the window over that state. The remaining helpers go through the window, so they need a
 * successful open() first. User prompts are answered by the scripted prompts, and calls that would
 * open other windows end up as counts in openers.
 */
#pragma once

#include "AssignmentFixture.h"

#include "assignments/AllocationEditing.h"
#include "assignments/AllocationGrid.h"
#include "assignments/AllocationContext.h"
#include "QuietOpeners.h"
#include "assignments/AllocationOpeners.h"
#include "assignments/CourseAllocationWindow.h"
#include "document/AppState.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "support/Controls.h"
#include "support/RecordingHost.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>

namespace kelvor::test {

// The windows of other subsystems, counted.
struct CountingOpeners : QuietOpeners {
    void openTeacherSettings() override { ++teacherSettings; }
    void openSubjectSettings() override { ++subjectSettings; }
    void openAssignmentTutorial() override { ++tutorial; }
    int teacherSettings = 0;
    int subjectSettings = 0;
    int tutorial = 0;
};

// An open allocation window over a school whose master grid can hold lessons.
class EditingTest : public GridLessonsTest {
protected:
    // Runs before the fixture's members are destroyed, so the window goes while the prompts,
    // openers and gates it was opened with still exist.
    void TearDown() override
    {
        // A test that never opened a window has a null pointer here, and deleting null does
        // nothing.
        delete window.data();
        // Without a running event loop, objects handed to deleteLater() would stay behind; this
        // deletes them now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void open(const QString &text)
    {
        path = WriteDocument(u8("学校"), text);
        OpenDocumentIn(state, path);
        BuildDayColumnsGrid(state.document, state.structure, state.grid);
        window = OpenCourseAllocation(AllocationContextOf(state, prompts, host, openers, gates));
        ASSERT_FALSE(window.isNull());
        editing = window->findChild<AllocationEditing *>();
        ASSERT_NE(editing, nullptr);
    }
    AllocationGrid *grid() const { return window->grid(); }
    QString cell(int r, int c) const { return grid()->text(r, c); }
    QStringList row(int r) const
    {
        QStringList texts;
        for (int c = 0; c < grid()->columnCount(); ++c)
            texts << grid()->text(r, c);
        return texts;
    }
    QString label(const char *name) const { return control<QLabel>(*window, u8(name))->text(); }
    void click(const char *name) { control<QAbstractButton>(*window, u8(name))->click(); }
    void menu(const char *item) { control<QAction>(*window->allocationMenu(), u8(item))->trigger(); }
    void at(int r, int c) { grid()->setCurrentCell(r, c); }

    ScriptedPrompts prompts;
    CountingOpeners openers;
    // Declared after prompts because members are initialised in declaration order and gates takes
    // prompts.
    StateGates gates{state, prompts, host};
    QPointer<CourseAllocationWindow> window;
    // Found among the window's children, so it dangles once the window is deleted.
    AllocationEditing *editing = nullptr;
};

} // namespace kelvor::test
